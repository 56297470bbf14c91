// Sound clips from hostile pack files: every one is refused with the file and why, before SDL
// allocates what a chunk header claims.
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/resources.h"
#include "support/sprite_files.h"

namespace {

// Overwrites bytes 40 to 43, the data chunk's size field, low byte first as WAV stores it:
// 0xFFFFFD50 is written as 50 FD FF FF. The sound behind the header stays tiny, so the claim is
// far larger than the file.
std::string WithDataClaiming(uint32_t bytes) {
    std::string wav = enginetest::TinyWav(8);
    for (int i = 0; i < 4; ++i) wav[40 + size_t(i)] = char((bytes >> (8 * i)) & 0xff);
    return wav;
}

TEST(WavClip, PlayableClipGivesItsLength) {
    float seconds = 0;
    std::string error;
    // 8000 samples lasting one second means that the helper writes 8000 samples per second.
    ASSERT_TRUE(audio::ReadWavLength(enginetest::TinyWav(8000), seconds, &error)) << error;
    EXPECT_FLOAT_EQ(seconds, 1.0f);
}

struct HostileWav {
    const char* name;
    std::string bytes;
    // Part of the expected error, searched for inside the whole message.
    const char* said;
};

class HostileWavFile : public ::testing::TestWithParam<HostileWav> {};

TEST_P(HostileWavFile, IsRefusedWithWhy) {
    float seconds = 0;
    std::string error;
    EXPECT_FALSE(audio::ReadWavLength(GetParam().bytes, seconds, &error));
    EXPECT_NE(error.find(GetParam().said), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileWavFile,
    ::testing::Values(HostileWav{"DataChunkClaimingFourGigabytes", WithDataClaiming(0xFFFFFD50u),
                                 "chunk \"data\" claims 4294966608 bytes"},
                      HostileWav{"Mp3NamedWav", "ID3\x03 some mp3 frames", "not a Waveform file"},
                      HostileWav{"HeaderOnly",
                                 std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0'),
                                 "Missing data chunk"},
                      HostileWav{"Empty", "", "not a Waveform file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavClip, FolderWhereAClipShouldBeIsAMissingClipNotACrash) {
    enginetest::ScratchDir dir;
    // The folder takes the very name the loader will look for, as it adds ".wav" to the clip's
    // name.
    std::filesystem::create_directories(dir.path() / "Audio/item_get.wav");
    render::Resources res(dir.path(), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio::LoadClip(res, "Audio/item_get"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Audio/item_get.wav: is a folder, not a file"), std::string::npos) << said;
}

// A pack that arrives in parts: a clip whose file is still on its way loads as waiting for it, and
// is read at its first play; a file that is not on its way is missing as always.
TEST(WavClip, AClipStillOnItsWayIsReadAtItsFirstPlay) {
    enginetest::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "Audio");
    render::Resources res(dir.path(), nullptr);
    bool here = false;
    res.SetArriving([&](std::string_view file) { return !here && file == "Audio/music.wav"; });
    testing::internal::CaptureStderr();
    const audio::AudioClipHandle music = audio::LoadClip(res, "Audio/music");
    const audio::AudioClipHandle gone = audio::LoadClip(res, "Audio/gone");
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->arriving, "Audio/music.wav");
    EXPECT_EQ(music->length, 0);
    EXPECT_EQ(gone, nullptr);
    EXPECT_NE(said.find("Audio/gone.wav: missing sound clip"), std::string::npos) << said;
    EXPECT_EQ(said.find("music"), std::string::npos) << "a clip on its way was called missing: " << said;

    EXPECT_FALSE(audio::PlayableClip(*music, res)) << "played before its file arrived";
    EXPECT_EQ(music->arriving, "Audio/music.wav") << "gave up waiting while the file was still on its way";
    {
        std::ofstream f(dir.path() / "Audio/music.wav", std::ios::binary);
        const std::string wav = enginetest::TinyWav(8000);
        f.write(wav.data(), std::streamsize(wav.size()));
    }
    here = true;
    EXPECT_TRUE(audio::PlayableClip(*music, res));
    EXPECT_TRUE(music->arriving.empty());
    EXPECT_FLOAT_EQ(music->length, 1.0f);
    EXPECT_EQ(audio::LoadClip(res, "Audio/music"), music) << "the cache holds the same clip";
}

}  // namespace
