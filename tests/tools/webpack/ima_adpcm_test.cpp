// The browser's clips in IMA ADPCM: the game's own WAV reader must give back every sample (no
// more: a padded last block played would click at every turn of a looped tune) and the sound
// close to the PCM it came from.
#include "webpack/ima_adpcm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace {

struct Case {
    const char* name;
    int channels;
    size_t frames;
};

class ImaAdpcmTest : public ::testing::TestWithParam<Case> {};

// A chord with a slow sweep, the kind of tone the pack's tunes are made of.
std::vector<int16_t> Tone(size_t frames, int channels) {
    std::vector<int16_t> s(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const double t = double(i) / 44100;
            const double v = 0.4 * std::sin(2 * M_PI * (440 + 80 * c) * t) +
                             0.2 * std::sin(2 * M_PI * (660 + 200 * t) * t);
            s[i * size_t(channels) + size_t(c)] = int16_t(v * 32767);
        }
    return s;
}

TEST_P(ImaAdpcmTest, ComesBackWholeAndClose) {
    const Case& c = GetParam();
    const std::vector<int16_t> pcm = Tone(c.frames, c.channels);
    const std::string wav = webpack::EncodeImaAdpcmWav(pcm, c.channels, 44100);
    EXPECT_LT(wav.size(), pcm.size() * 2 / 3 + 2048) << "no smaller than the PCM";

    audio::WavSamples back;
    std::string error;
    ASSERT_TRUE(audio::ReadWavSamples(wav, back, &error)) << error;
    EXPECT_EQ(back.channels, c.channels);
    EXPECT_EQ(back.rate, 44100);
    ASSERT_EQ(back.samples.size(), pcm.size()) << "every sample, and no padding";

    float seconds = 0;
    ASSERT_TRUE(audio::ReadWavLength(wav, seconds, nullptr));
    EXPECT_NEAR(seconds, double(c.frames) / 44100, 1e-4);

    if (c.frames < 1017) return;  // too short to say anything about the sound
    double signal = 0, noise = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
        signal += double(pcm[i]) * pcm[i];
        noise += (double(pcm[i]) - back.samples[i]) * (double(pcm[i]) - back.samples[i]);
    }
    EXPECT_GT(10 * std::log10(signal / noise), 30.0) << "dB";
}

// Block edges: a block holds 1017 frames (512 bytes a channel).
INSTANTIATE_TEST_SUITE_P(Clips, ImaAdpcmTest,
                         ::testing::Values(Case{"MonoOneBlock", 1, 1017}, Case{"MonoBlockAndOne", 1, 1018},
                                           Case{"MonoShortLastBlock", 1, 1017 * 3 + 500},
                                           Case{"MonoTwoFrames", 1, 2}, Case{"StereoOneBlock", 2, 1017},
                                           Case{"StereoShortLastBlock", 2, 1017 * 2 + 7},
                                           Case{"MonoOneSecond", 1, 44100}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
