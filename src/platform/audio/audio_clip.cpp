#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>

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

namespace {
// SDL's reader over the whole file, once its chunks are known to fit: the clip as SDL decodes it.
struct LoadedWav {
    SDL_AudioSpec format{};
    Uint8* pcm = nullptr;
    Uint32 size = 0;
    LoadedWav() = default;
    LoadedWav(const LoadedWav&) = delete;
    LoadedWav& operator=(const LoadedWav&) = delete;
    ~LoadedWav() { SDL_FreeWAV(pcm); }
};
bool LoadWav(const std::string& bytes, LoadedWav& wav, std::string* error) {
    if (!CheckWavChunks(bytes, error)) return false;
    HonourFactChunk();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav.format, &wav.pcm, &wav.size)) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}
}  // namespace

bool ReadWavLength(const std::string& bytes, float& seconds, std::string* error) {
    LoadedWav wav;
    if (!LoadWav(bytes, wav, error)) return false;
    const int frameBytes = int(SDL_AUDIO_BITSIZE(wav.format.format) / 8) * wav.format.channels;
    seconds = frameBytes > 0 && wav.format.freq > 0
                  ? float(wav.size) / float(frameBytes) / float(wav.format.freq)
                  : 0;
    return true;
}

bool ReadWavSamples(const std::string& bytes, WavSamples& out, std::string* error) {
    LoadedWav wav;
    if (!LoadWav(bytes, wav, error)) return false;
    if (wav.format.format != AUDIO_S16LSB || (wav.format.channels != 1 && wav.format.channels != 2)) {
        if (error) *error = "not 16-bit mono or stereo";
        return false;
    }
    out.samples.resize(wav.size / 2);
    std::memcpy(out.samples.data(), wav.pcm, out.samples.size() * 2);
    out.channels = wav.format.channels;
    out.rate = wav.format.freq;
    return true;
}

namespace {
// The clip's length and the mixer's copy from the file's bytes; false (with the message) when they
// are not a clip the game can play.
bool Fill(AudioClip& clip, const render::Resources& resources, const std::string& file,
          const std::string& bytes) {
    // The length comes from SDL's own reader, which needs no device.
    float length = 0;
    std::string error;
    if (!ReadWavLength(bytes, length, &error)) {
        std::fprintf(stderr, "dressup: %s: not a WAV clip the game can play: %s\n",
                     (resources.root() / file).c_str(), error.c_str());
        return false;
    }
    clip.length = length;
    if (AudioDeviceOpen()) {
        clip.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (!clip.chunk)
            std::fprintf(stderr, "dressup: %s: the mixer refused the clip: %s\n",
                         (resources.root() / file).c_str(), Mix_GetError());
    }
    return true;
}
}  // namespace

AudioClipHandle LoadClip(render::Resources& resources, std::string_view path) {
    const std::string key = "audio:" + std::string(path);
    return resources.Cached<AudioClip>(key, [&]() -> AudioClipHandle {
        const std::string file = std::string(path) + ".wav";
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(path);
        std::string bytes;
        bool absent = false;
        if (!resources.ReadFile(file, bytes, &absent)) {
            if (absent && resources.Arriving(file)) {
                clip->arriving = file;
                return clip;
            }
            std::fprintf(stderr, "dressup: %s: missing sound clip\n", (resources.root() / file).c_str());
            return nullptr;
        }
        if (!Fill(*clip, resources, file, bytes)) return nullptr;
        return clip;
    });
}

bool PlayableClip(AudioClip& clip, render::Resources& resources) {
    if (clip.arriving.empty()) return true;
    std::string bytes;
    bool absent = false;
    if (!resources.ReadFile(clip.arriving, bytes, &absent)) {
        if (absent && resources.Arriving(clip.arriving)) return false;
        std::fprintf(stderr, "dressup: %s: missing sound clip\n", (resources.root() / clip.arriving).c_str());
        clip.arriving.clear();
        return false;
    }
    const std::string file = std::move(clip.arriving);
    clip.arriving.clear();
    return Fill(clip, resources, file, bytes);
}

}  // namespace audio
