// libFuzzer target for the sound clip reader: any bytes as a pack's ".wav", read by the same
// function the game and the pack checker use. A clip that reads has a finite, non-negative length.
// Built by `./dev fuzz wav_clip`.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string file(reinterpret_cast<const char*>(bytes), size);
    float seconds = -1;
    std::string error;
    if (!audio::ReadWavLength(file, seconds, &error)) return 0;
    if (!std::isfinite(seconds) || seconds < 0) std::abort();
    return 0;
}
