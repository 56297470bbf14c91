#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "platform/audio/audio_device.h"
#include "platform/render/resources.h"

namespace audio {

AudioClip::~AudioClip() {
    if (chunk) Mix_FreeChunk(chunk);
}

bool ReadWavLength(const std::string& bytes, float& seconds, std::string* error) {
    if (bytes.size() > size_t(INT32_MAX)) {
        if (error) *error = "file too large";
        return false;
    }
    SDL_AudioSpec wav;
    Uint8* pcm = nullptr;
    Uint32 size = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &pcm, &size)) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const int frameBytes = int(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    seconds = frameBytes > 0 && wav.freq > 0 ? float(size) / float(frameBytes) / float(wav.freq) : 0;
    SDL_FreeWAV(pcm);
    return true;
}

AudioClipHandle LoadClip(render::Resources& resources, std::string_view path) {
    const std::string key = "audio:" + std::string(path);
    return resources.Cached<AudioClip>(key, [&]() -> AudioClipHandle {
        const std::string file = std::string(path) + ".wav";
        std::string bytes;
        if (!resources.ReadFile(file, bytes)) {
            std::fprintf(stderr, "dressup: %s: missing sound clip\n", (resources.root() / file).c_str());
            return nullptr;
        }
        // The length comes from SDL's own reader, which needs no device.
        float length = 0;
        std::string error;
        if (!ReadWavLength(bytes, length, &error)) {
            std::fprintf(stderr, "dressup: %s: not a WAV clip the game can play: %s\n",
                         (resources.root() / file).c_str(), error.c_str());
            return nullptr;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(path);
        clip->length = length;
        if (AudioDeviceOpen()) {
            clip->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
            if (!clip->chunk)
                std::fprintf(stderr, "dressup: %s: the mixer refused the clip: %s\n",
                             (resources.root() / file).c_str(), Mix_GetError());
        }
        return clip;
    });
}

}  // namespace audio
