/*
 * Claims the shared instance on waking, then lets a clip through only when the matching setting is
 * 1 and its source exists.
 */
#include "shell/sound_manager.h"

#include "data/data_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace shell {

void SoundManager::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        world().Destroy(gameObject());
        return;
    }
    world().DontDestroyOnLoad(gameObject());
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving manager.
    if (instance == this) instance = nullptr;
}

const data::DataManager* SoundManager::Data() {
    // Looked up again on each call while null, so this component may wake before the data manager.
    if (!dm_) dm_ = data::DataManager::instance;
    return dm_.get();
}

void SoundManager::PlaySound(const audio::AudioClipHandle& clip) {
    const data::DataManager* dm = Data();
    if (!dm || dm->soundOn != 1 || !efxSource) return;
    efxSource->clip = clip;
    efxSource->Play();
}

void SoundManager::PlayMusic(const audio::AudioClipHandle& clip) {
    const data::DataManager* dm = Data();
    if (!dm || dm->musicOn != 1 || !musicSource) return;
    musicSource->Stop();
    musicSource->clip = clip;
    musicSource->Play();
}

}  // namespace shell
