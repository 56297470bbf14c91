/*
 * Makes the surviving service on first need and hooks it to the table, so that a selection is
 * stored and then passed on to the listeners. SharedLocalization looks for an existing service
 * first, so a table handed in after that is ignored.
 */
#include "shell/locale_service.h"

#include "platform/device/localization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "shell/popup_layout.h"

namespace shell {

LocaleService::~LocaleService() {
    // Clears the pointer only if it is still this service; a later Create may have put another one
    // there.
    if (instance == this) instance = nullptr;
}

void LocaleService::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The table may outlive the world (start-up owns it): leave no hook into a service that is gone.
    if (localization) localization->onSelected = nullptr;
}

LocaleService* LocaleService::Of(const engine::World& world) {
    return world.FindObjectOfType<LocaleService>(true);
}

LocaleService* LocaleService::Create(engine::World& world, std::shared_ptr<ui::Localization> table) {
    engine::GameObject* go = world.CreateObject("LocaleService");
    world.DontDestroyOnLoad(go);
    auto* service = go->AddComponent<LocaleService>();
    service->localization = std::move(table);
    instance = service;
    ui::Localization* loc = service->localization.get();
    // Even without a table the service stays, so later SharedLocalization calls return the same
    // null and do not try to load again.
    if (!loc) return service;
    if (world.hasPrefs()) {
        const std::string stored = world.prefs().GetString(kPrefKey, "");
        // Done before onSelected is set below, so restoring the choice neither writes it back nor
        // calls this service's listeners.
        if (!stored.empty()) loc->Select(stored);  // an unknown code changes nothing
    }
    loc->onSelected = [ref = engine::Ref<LocaleService>(service)](const std::string& code) {
        LocaleService* s = ref.get();
        if (!s) return;
        if (s->world().hasPrefs()) s->world().prefs().SetString(kPrefKey, code);
        s->onLocaleChanged.Invoke(code);
    };
    return service;
}

std::shared_ptr<ui::Localization> SharedLocalization(engine::World& world,
                                                     std::shared_ptr<ui::Localization> table) {
    if (LocaleService* s = LocaleService::Of(world)) return s->localization;
    if (!table && world.hasResources()) table = LoadLocalization(world.resources());
    return LocaleService::Create(world, std::move(table))->localization;
}

}  // namespace shell
