#pragma once
// Plays clips on a mixer channel of its own: a sound effect source or a music source.
//
// Play starts the clip from its beginning, cutting whatever the source played before; a looping
// source plays until stopped. The source keeps its own time on the world's clock, so `time()` and
// `isPlaying()` answer the same with or without a sound device and under a test's manual clock.
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace audio {

class AudioSource : public engine::Cloneable<AudioSource> {
  public:
    AudioClipHandle clip;
    bool loop = false;
    float volume = 1;  // 0 to 1

    AudioSource() = default;
    // A copy gets a channel of its own when it first plays.
    AudioSource(const AudioSource& o) : Cloneable(o), clip(o.clip), loop(o.loop), volume(o.volume) {}
    ~AudioSource() override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds since the clip last started (wrapping when it loops).
    float time() const { return time_; }
    // How many times Play started a clip; for tests.
    int playCount() const { return playCount_; }

    void Update() override;
    void OnDisable() override { Stop(); }
    const char* TypeName() const override { return "AudioSource"; }

  private:
    int channel_ = -1;
    bool playing_ = false;
    float time_ = 0;
    int playCount_ = 0;
};

}  // namespace audio
