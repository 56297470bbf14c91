/*
 * Takes snapshots of the splash, the title and the sound manager, looking each one up anew on
 * every call, so no pointer is kept between dumps. Inside a found splash or sound manager, a
 * missing image, source or clip becomes an empty string, null or 0, so the set of keys stays the
 * same.
 */
#include "shell/front_dump.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/skeleton/skin.h"
#include "platform/ui/image.h"
#include "shell/sound_manager.h"
#include "shell/splash.h"
#include "shell/title.h"

namespace shell {

namespace {
nlohmann::json Rgba(engine::Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

nlohmann::json DumpSplash(engine::World& world) {
    Splash* s = world.FindObjectOfType<Splash>();
    if (!s) return nullptr;
    // Every element is a pair that starts with a string, so the list becomes a JSON object and not
    // an array.
    nlohmann::json j{{"frame", s->seq()},
                     {"logoScale", s->logoScale()},
                     {"logoColor", Rgba(s->logoColor())},
                     {"cameraColor", Rgba(s->backgroundColor())},
                     {"fading", s->fading()},
                     {"time", s->time()}};
    j["sprite"] = s->SplashImage && s->SplashImage->sprite ? s->SplashImage->sprite->name : "";
    j["splashPlays"] = s->SplashAudio ? s->SplashAudio->playCount() : 0;
    return j;
}

nlohmann::json DumpTitle(engine::World& world) {
    Title* t = world.FindObjectOfType<Title>();
    if (!t) return nullptr;
    // Made an object explicitly because a default json is null: a title without a valid skeleton
    // view gives {}, while no title gives null.
    nlohmann::json j = nlohmann::json::object();
    skeleton::SkeletonGraphic* view = t->skeletonView;
    if (view && view->valid()) {
        // With nothing on track 0 the animation is null and the loop key is left out.
        if (skeleton::TrackEntry* e = view->state().GetCurrent(0)) {
            j["animation"] = std::string(e->AnimationName());
            j["loop"] = e->loop;
        } else {
            j["animation"] = nullptr;
        }
        const skeleton::Skin* skin = view->skeleton().GetSkin();
        j["skin"] = skin ? skin->Name() : "";
    }
    return j;
}

nlohmann::json DumpSound() {
    SoundManager* s = SoundManager::instance;
    if (!s) return nullptr;
    nlohmann::json j;
    // Gives null both for a missing source and for a source without a clip. Both branches are
    // wrapped in json because the conditional needs one common type.
    auto clipName = [](const audio::AudioSource* src) {
        return src && src->clip ? nlohmann::json(src->clip->name) : nlohmann::json(nullptr);
    };
    j["music"] = clipName(s->musicSource);
    j["musicPlaying"] = s->musicSource && s->musicSource->isPlaying();
    j["musicPlays"] = s->musicSource ? s->musicSource->playCount() : 0;
    j["effect"] = clipName(s->efxSource);
    j["effectPlays"] = s->efxSource ? s->efxSource->playCount() : 0;
    return j;
}

}  // namespace shell
