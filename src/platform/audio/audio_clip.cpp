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

namespace {
uint32_t Le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + size_t(i)]);
    return v;
}
// A compressed clip's last block is padded to the block size; its fact chunk says how many
// samples are real. SDL ignores that chunk unless told, and a looped tune would then click on a
// few milliseconds of silence at every turn.
void HonourFactChunk() {
    static const bool set = SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    (void)set;
}

}  // namespace

// Every chunk of the RIFF file must fit inside the file: SDL allocates what a chunk header claims
// before it reads, so a 100-byte file claiming a 4 GB data chunk would take 4 GB.
bool CheckWavChunks(const std::string& bytes, std::string* error) {
    const auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (bytes.size() > size_t(INT32_MAX)) return fail("file too large");
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return fail("Could not find RIFF or WAVE identifiers (not a Waveform file)");
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint64_t size = Le32(bytes, at + 4);
        const uint64_t left = bytes.size() - (at + 8);
        if (size > left)
            return fail("chunk \"" + bytes.substr(at, 4) + "\" claims " + std::to_string(size) +
                        " bytes, the file has " + std::to_string(left) + " left");
        at += 8 + size_t(size) + (size & 1);  // chunks are padded to even sizes
    }
    return true;
}

bool ReadWavLength(const std::string& bytes, float& seconds, std::string* error) {
    if (!CheckWavChunks(bytes, error)) return false;
    HonourFactChunk();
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
