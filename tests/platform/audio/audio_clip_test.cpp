// Sound clips from hostile pack files: every one is refused with the file and why, before SDL
// allocates what a chunk header claims.
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <filesystem>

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

// The header-only case passes its length, 16, because the literal holds zero bytes and would
// otherwise end at the first one. With 28 zeros added it is 44 bytes long.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileWavFile,
    ::testing::Values(HostileWav{"DataChunkClaimingFourGigabytes", WithDataClaiming(0xFFFFFD50u),
                                 "chunk \"data\" claims 4294966608 bytes"},
                      HostileWav{"Mp3NamedWav", "ID3\x03 some mp3 frames", "not a Waveform file"},
                      HostileWav{"HeaderOnly", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0'),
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

}  // namespace
