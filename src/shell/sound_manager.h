#pragma once
// SoundManager: the run's one audio component, with a source for sound effects and one for music,
// the game's clips, and two operations that play a clip only when the player's setting allows it
// (DataManager::soundOn / musicOn; only 1 counts as on).
//
// Made by the first screen, it survives screen changes and is reached through `instance`; a later
// duplicate removes its own object. The layout gives it its two sources (music looping) and clips.
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace audio {
class AudioSource;
}
namespace data {
class DataManager;
}

namespace shell {

class SoundManager : public engine::Component {
  public:
    audio::AudioSource* efxSource = nullptr;
    audio::AudioSource* musicSource = nullptr;
    inline static SoundManager* instance = nullptr;
    // A pitch range for effects, kept for the layouts; no operation applies it.
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    audio::AudioClipHandle titleSound;     // title music
    audio::AudioClipHandle titleSfxSound;  // played once when the title screen starts
    audio::AudioClipHandle playSound;      // in-game music, and whenever music is switched back on
    audio::AudioClipHandle cameraSound;    // photo capture
    audio::AudioClipHandle itemGetSound;   // item received

    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "SoundManager"; }

    // With sound on: the clip on the effects source, cutting the previous effect.
    void PlaySound(const audio::AudioClipHandle& clip);
    // With music on: the clip on the music source from its beginning, even when it was playing.
    void PlayMusic(const audio::AudioClipHandle& clip);

  private:
    // The player's settings, taken on first use.
    const data::DataManager* Data();
    engine::Ref<const data::DataManager> dm_;
};

}  // namespace shell
