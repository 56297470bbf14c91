#pragma once
// IMA ADPCM in a WAV file (format 0x11, as SDL's WAV reader decodes it): 4 bits a sample, a quarter
// of 16-bit PCM. The browser's copy of the pack carries its clips this way, so the download is
// smaller and the game still reads them with the same WAV loader as the desktop's PCM clips.
#include <cstdint>
#include <string>
#include <vector>

namespace webpack {

// `samples` interleaved 16-bit PCM, `channels` 1 or 2. Returns the whole WAV file: RIFF header,
// fmt, fact (the exact frame count, so the last block's padding is not played) and data.
std::string EncodeImaAdpcmWav(const std::vector<int16_t>& samples, int channels, int rate);

}  // namespace webpack
