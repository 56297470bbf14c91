#include "ima_adpcm.h"

#include <algorithm>
#include <cstdlib>

namespace webpack {
namespace {

constexpr int kStep[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kIndexShift[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// 512 bytes a channel a block: the size most encoders write, and a fresh predictor often enough
// that an error never carries far.
constexpr int kBlockBytesPerChannel = 512;
constexpr size_t kLookahead = 64;  // samples a block's starting step is chosen on

struct Channel {
    int sample = 0, index = 0;

    // The decoder's step, exactly: the encoder must track the same predictor the player will.
    static int Decode(int sample, int index, int nibble) {
        const int step = kStep[index];
        int delta = step >> 3;
        if (nibble & 4) delta += step;
        if (nibble & 2) delta += step >> 1;
        if (nibble & 1) delta += step >> 2;
        if (nibble & 8) delta = -delta;
        return std::clamp(sample + delta, -32768, 32767);
    }

    // Of the 16 codes, the one whose decoded sample lands nearest (a greedy choice per sample, a
    // little better than the textbook's bit-by-bit quantiser on the pack's synthesised tones).
    int Encode(int target) {
        int best = 0, bestError = 1 << 30;
        for (int n = 0; n < 16; ++n) {
            const int e = std::abs(Decode(sample, index, n) - target);
            if (e < bestError) bestError = e, best = n;
        }
        sample = Decode(sample, index, best);
        index = std::clamp(index + kIndexShift[best & 7], 0, 88);
        return best;
    }
};

void Put16(std::string& s, uint32_t v) {
    s += char(v & 0xff);
    s += char((v >> 8) & 0xff);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}

}  // namespace

std::string EncodeImaAdpcmWav(const std::vector<int16_t>& samples, int channels, int rate) {
    channels = std::clamp(channels, 1, 2);
    const size_t frames = samples.size() / size_t(channels);
    const int blockAlign = kBlockBytesPerChannel * channels;
    // The header holds each channel's first sample; each byte after it two more.
    const int framesPerBlock = (blockAlign - 4 * channels) * 8 / (4 * channels) + 1;
    const size_t blocks = (frames + size_t(framesPerBlock) - 1) / size_t(framesPerBlock);

    std::string data;
    data.reserve(blocks * size_t(blockAlign));
    Channel state[2];
    auto at = [&](size_t frame, int c) -> int {
        return frame < frames ? samples[frame * size_t(channels) + size_t(c)] : 0;  // pad with silence
    };
    for (size_t b = 0; b < blocks; ++b) {
        const size_t first = b * size_t(framesPerBlock);
        for (int c = 0; c < channels; ++c) {
            state[c].sample = at(first, c);
            // Each block's header may restart the step anywhere: the one that follows the block's
            // opening best, so an attack after a quiet stretch is not smeared while the step grows.
            int bestIndex = state[c].index;
            double bestError = -1;
            for (int index = 0; index <= 88; ++index) {
                Channel trial{state[c].sample, index};
                double error = 0;
                for (size_t f = first + 1; f < first + 1 + kLookahead && f < first + size_t(framesPerBlock);
                     ++f) {
                    const int target = at(f, c);
                    trial.Encode(target);
                    error += double(trial.sample - target) * double(trial.sample - target);
                }
                if (bestError < 0 || error < bestError) bestError = error, bestIndex = index;
            }
            state[c].index = bestIndex;
            Put16(data, uint16_t(int16_t(state[c].sample)));
            data += char(state[c].index);
            data += '\0';
        }
        // Then groups of 8 samples a channel (4 bytes), low nibble first, channels taking turns.
        for (size_t f = first + 1; f < first + size_t(framesPerBlock); f += 8)
            for (int c = 0; c < channels; ++c)
                for (int k = 0; k < 8; k += 2) {
                    const int lo = state[c].Encode(at(f + size_t(k), c));
                    const int hi = state[c].Encode(at(f + size_t(k) + 1, c));
                    data += char(lo | hi << 4);
                }
    }

    std::string wav = "RIFF";
    const uint32_t fmtSize = 20, factSize = 4;
    Put32(wav, uint32_t(4 + 8 + fmtSize + 8 + factSize + 8 + data.size()));
    wav += "WAVEfmt ";
    Put32(wav, fmtSize);
    Put16(wav, 0x11);
    Put16(wav, uint32_t(channels));
    Put32(wav, uint32_t(rate));
    Put32(wav, uint32_t(uint64_t(rate) * uint64_t(blockAlign) / uint64_t(framesPerBlock)));
    Put16(wav, uint32_t(blockAlign));
    Put16(wav, 4);  // bits a sample
    Put16(wav, 2);  // extra bytes: the frames a block
    Put16(wav, uint32_t(framesPerBlock));
    wav += "fact";
    Put32(wav, factSize);
    Put32(wav, uint32_t(frames));
    wav += "data";
    Put32(wav, uint32_t(data.size()));
    wav += data;
    return wav;
}

}  // namespace webpack
