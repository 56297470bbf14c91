/*
 * Start launches Fill, which copies the locale names into the dropdown in table order, so an
 * option's index serves directly as a locale index. A pick then goes through LocaleSelected to the
 * table held by LocaleService::instance, and ClickDropdown refits the caption.
 */
#include "shell/locale_dropdown.h"

#include <string>
#include <vector>

#include "platform/device/localization.h"
#include "platform/engine/world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "shell/locale_service.h"

namespace shell {

void LocaleDropdown::Start() { StartRoutine(Fill()); }

engine::Routine LocaleDropdown::Fill() {
    // The shared table counts as ready once start-up tried to load it, whether or not it could.
    while (!LocaleService::Of(world())) co_await engine::NextFrame{};
    LocaleService* service = LocaleService::Of(world());
    const ui::Localization* loc = service ? service->localization.get() : nullptr;
    ui::Dropdown* d = dropdown.get();
    // A service can exist with a null table; the routine then ends with the dropdown's options and
    // listeners untouched.
    if (!loc || !d) co_return;

    std::vector<std::string> names;
    for (const ui::Locale& l : loc->locales()) names.push_back(l.name);
    d->ClearOptions();
    d->AddOptions(names);
    d->SetValueWithoutNotify(loc->selectedIndex());
    ClickDropdown();
    d->onValueChanged.AddListener([self = engine::Ref<LocaleDropdown>(this)](int index) {
        // Static, so it runs even when this component is gone; only the caption step needs the
        // live object.
        LocaleSelected(index);
        if (LocaleDropdown* me = self.get()) me->ClickDropdown();  // the caption now shows another name
    });
}

void LocaleDropdown::LocaleSelected(int index) {
    if (LocaleService* s = LocaleService::instance; s && s->localization) s->localization->SelectIndex(index);
}

void LocaleDropdown::ClickDropdown() {
    if (ui::Text* t = textLabel.get()) t->fontSize = FontSizeFor(t->text);
}

}  // namespace shell
