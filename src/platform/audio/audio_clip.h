#pragma once
// A sound clip from the content pack: "Audio/item_get" reads Audio/item_get.wav (16-bit PCM WAV, as
// docs/content-pack.md gives them), through SDL_RWops like every other pack file.
//
// Clips are shared through the resource cache, so UnloadUnusedAssets frees those no source holds.
// A missing or broken file gives a null handle and one message naming the file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace render {
class Resources;
}

namespace audio {

struct AudioClip {
    std::string name;            // the path it was loaded by
    float length = 0;            // seconds
    Mix_Chunk* chunk = nullptr;  // the mixer's copy; null without a sound device
    // Set while the clip's file is still on its way (render::Resources::Arriving) when it was asked
    // for: the file, read at the clip's first play (PlayableClip). Until then its length is 0.
    std::string arriving;

    AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();
};

using AudioClipHandle = std::shared_ptr<AudioClip>;

// Reads a whole WAV file as the game does (SDL's WAV reader, no device needed): its length in
// seconds, or false with SDL's reason. The pack checker calls this too, so a clip it passes plays.
bool ReadWavLength(const std::string& bytes, float& seconds, std::string* error);

// A whole WAV file decoded by the same reader, for tools that convert clips: its samples as
// 16-bit, interleaved, with the channel count and rate. False (with why) for a file that does not
// read or does not decode to 16-bit mono or stereo (8-bit and float PCM, say).
struct WavSamples {
    std::vector<int16_t> samples;
    int channels = 0, rate = 0;
};
bool ReadWavSamples(const std::string& bytes, WavSamples& out, std::string* error);

AudioClipHandle LoadClip(render::Resources& resources, std::string_view path);
// A clip whose file was on its way when it was loaded, read now that it is needed; false while the
// file has still not arrived (asked again at the next play) or when it cannot be read (said once).
bool PlayableClip(AudioClip& clip, render::Resources& resources);

}  // namespace audio
