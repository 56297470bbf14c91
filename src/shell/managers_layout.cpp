#include "shell/managers_layout.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/device/localization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "services/ad_manager.h"
#include "shell/popup_layout.h"
#include "shell/sound_manager.h"

namespace shell {

namespace {

// Keys of the toast texts in Locales/strings.csv.
void FillToastTexts(services::AdManager& ads, const ui::Localization& loc) {
    ads.networkErrorMessage = std::string(loc.Get("NetworkError"));
    ads.adFailedMessage = std::string(loc.Get("AdFailed"));
    ads.characterSlotMaxMessage = std::string(loc.Get("SlotMax"));
    ads.useSkipAdMessage = std::string(loc.Get("TicketUsed"));
    ads.getTicketFreeMessage = std::string(loc.Get("TicketGift"));
    ads.saveFailedMessage = std::string(loc.Get("SaveFailed"));
    ads.storeReadOnlyMessage = std::string(loc.Get("StoreReadOnly"));
}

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
    out.ads->adSdk = services.ads;
    out.ads->reachability = services.reachability;
    std::shared_ptr<const ui::Localization> loc = services.localization;
    if (!loc && world.hasResources()) loc = LoadLocalization(world.resources());
    if (loc) FillToastTexts(*out.ads, *loc);

    engine::GameObject* soundObject = world.CreateObject("SoundManager");
    out.sound = soundObject->AddComponent<SoundManager>();
    out.sound->efxSource = Source(world, soundObject, "EfxSource", false, 1.0f);
    // Music sits under the effects so that an item-get chime reads over it.
    out.sound->musicSource = Source(world, soundObject, "MusicSource", true, 0.55f);
    if (world.hasResources()) {
        render::Resources& res = world.resources();
        out.sound->titleSound = audio::LoadClip(res, "Audio/title_music");
        out.sound->titleSfxSound = audio::LoadClip(res, "Audio/title_sfx");
        out.sound->playSound = audio::LoadClip(res, "Audio/ingame_music");
        out.sound->cameraSound = audio::LoadClip(res, "Audio/camera_shutter");
        out.sound->itemGetSound = audio::LoadClip(res, "Audio/item_get");
    }
    return out;
}

}  // namespace shell
