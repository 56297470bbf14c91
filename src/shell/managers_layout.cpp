/*
 * Builds the objects that outlive the first screen and wires them to the platform services passed
 * in. BuildManagers creates each object, adds its component and then fills the component's public
 * fields, so the order is always create, add, assign. The ad manager's toast texts are copied out
 * of the shared locale table once at build time and again by a listener on each language change.
 * The caller gets plain pointers in a Managers struct, while the components stay on their objects
 * in the world.
 */
#include "shell/managers_layout.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/device/localization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "services/ad_manager.h"
#include "services/in_app_update.h"
#include "services/services_bootstrap.h"
#include "shell/locale_service.h"
#include "shell/popup_layout.h"
#include "shell/safe_area.h"
#include "shell/sound_manager.h"
#include "shell/touch_effect.h"

namespace shell {

namespace {

// Keys of the toast texts in Locales/strings.csv.
void FillToastTexts(services::AdManager& ads, const ui::Localization& loc) {
    // Each text is copied into a string, so a later language change does not reach it until this
    // function runs again.
    ads.networkErrorMessage = std::string(loc.Get("NetworkError"));
    ads.adFailedMessage = std::string(loc.Get("AdFailed"));
    ads.characterSlotMaxMessage = std::string(loc.Get("SlotMax"));
    ads.useSkipAdMessage = std::string(loc.Get("TicketUsed"));
    ads.getTicketFreeMessage = std::string(loc.Get("TicketGift"));
    ads.saveFailedMessage = std::string(loc.Get("SaveFailed"));
    ads.storeReadOnlyMessage = std::string(loc.Get("StoreReadOnly"));
    ads.stickerMaxMessage = std::string(loc.Get("StickerMax"));
    ads.photoNotSavedMessage = std::string(loc.Get("PhotoNotSaved"));
    ads.saveFailedInUseMessage = std::string(loc.Get("SaveFailedInUse"));
    ads.dropOnSelectMessage = std::string(loc.Get("DropOnSelect"));
    ads.savedMessage = std::string(loc.Get("Saved"));
    ads.rewardNotEarnedMessage = std::string(loc.Get("RewardNotEarned"));
    ads.ticketAdLimitMessage = std::string(loc.Get("TicketAdLimit"));
}

// Gives each source its own child object under `parent`, which must not be null, so loop and
// volume are set separately for effects and music.
audio::AudioSource* Source(engine::World& world, engine::GameObject* parent, const char* name, bool loop,
                           float volume) {
    engine::GameObject* go = world.CreateObject(name, &parent->transform());
    auto* source = go->AddComponent<audio::AudioSource>();
    source->loop = loop;
    source->volume = volume;
    return source;
}

}  // namespace

Managers BuildManagers(engine::World& world, const ShellServices& services) {
    Managers out;

    engine::GameObject* adObject = world.CreateObject("AdManager");
    out.ads = adObject->AddComponent<services::AdManager>();
    // These fields are set after AddComponent has returned, so code that runs inside that call
    // cannot rely on them yet.
    out.ads->adSdk = services.ads;
    out.ads->reachability = services.reachability;
    // Objects without a SafeArea are left where they are.
    out.ads->placeBelowBanner = [](engine::GameObject& go) {
        if (auto* safe = go.GetComponent<SafeArea>()) safe->SetPosition();
    };
    // The run's one table: the toasts follow every change of language.
    std::shared_ptr<const ui::Localization> loc = SharedLocalization(world, services.localization);
    // Without a table the messages keep the values the ad manager was created with.
    if (loc) FillToastTexts(*out.ads, *loc);
    if (LocaleService* locales = LocaleService::Of(world))
        locales->onLocaleChanged.AddListener(
            [ads = engine::Ref<services::AdManager>(out.ads), loc](const std::string&) {
                // The listener may outlive the ad manager, hence the checked reference; its
                // captured `loc` keeps the table alive.
                if (services::AdManager* a = ads.get(); a && loc) FillToastTexts(*a, *loc);
            });

    engine::GameObject* soundObject = world.CreateObject("SoundManager");
    out.sound = soundObject->AddComponent<SoundManager>();
    out.sound->efxSource = Source(world, soundObject, "EfxSource", false, 1.0f);
    // Music sits under the effects so that an item-get chime reads over it.
    out.sound->musicSource = Source(world, soundObject, "MusicSource", true, 0.55f);
    // In a world without resources both sources still exist, but the five clips stay unassigned.
    if (world.hasResources()) {
        render::Resources& res = world.resources();
        out.sound->titleSound = audio::LoadClip(res, "Audio/title_music");
        out.sound->titleSfxSound = audio::LoadClip(res, "Audio/title_sfx");
        out.sound->playSound = audio::LoadClip(res, "Audio/ingame_music");
        out.sound->cameraSound = audio::LoadClip(res, "Audio/camera_shutter");
        out.sound->itemGetSound = audio::LoadClip(res, "Audio/item_get");
    }

    out.touch = BuildTouchLayer(world);
    // The name is copied now, while the first screen is building, so later scene changes do not
    // alter it.
    out.touch->quietScene = world.activeScene() ? world.activeScene()->name() : std::string();

    // The services start-up: one surviving object, so the update flow and the dependency check run
    // once per run whatever screens follow.
    engine::GameObject* servicesObject = world.CreateObject("Services");
    out.bootstrap = servicesObject->AddComponent<services::ServicesBootstrap>();
    out.bootstrap->sdk = services.servicesSdk;
    out.update = servicesObject->AddComponent<services::InAppUpdate>();
    out.update->updateService = services.updates;
    return out;
}

}  // namespace shell
