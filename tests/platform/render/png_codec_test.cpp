// The photo PNG reader and writer: the writer's form survives a round trip with its text, and the
// reader refuses hostile files before it allocates for them.
#include "platform/render/png_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "support/png_files.h"

namespace render {
namespace {

using testing_support::Gradient;
using testing_support::WithClaimedSize;

// The gradient's sides differ, 37 by 21, so swapped sides would fail the size checks. The newlines
// in the text check that it comes back byte for byte.
TEST(PngCodec, RoundTripKeepsPixelsAndTexts) {
    const RgbImage img = Gradient(37, 21);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeRgbPng(img, {{"dressup-outfit", "line 1\nline 2\n"}, {"Software", "dressup"}}, png));
    PngHeader header;
    RgbImage back;
    std::string error;
    ASSERT_TRUE(DecodeRgbPng(png.data(), png.size(), {}, header, back, &error)) << error;
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 21);
    EXPECT_EQ(back.rgb, img.rgb);
    std::string_view code;
    ASSERT_TRUE(FindPngText(header.texts, "dressup-outfit", code));
    EXPECT_EQ(code, "line 1\nline 2\n");
    // The header alone gives the texts without the pixels.
    PngHeader quick;
    // A fresh header is used, so the two texts counted here cannot be left over from the full
    // decode above.
    ASSERT_TRUE(ReadPngHeader(png.data(), png.size(), {}, quick, &error));
    EXPECT_EQ(quick.texts.size(), 2u);
}

// A few rows at a time (as a page encodes a photo between frames) gives the one-go file byte for
// byte, whatever the slice; a picture the encoder refuses fails on the first step.
TEST(PngCodec, RowsAtATimeGiveTheSameFile) {
    const RgbImage img = Gradient(45, 131);
    const std::vector<PngText> texts{{"dressup-outfit", "1001,2002"}};
    std::vector<uint8_t> whole;
    ASSERT_TRUE(EncodeRgbPng(img, texts, whole));
    for (const int rows : {1, 7, 64, 131, 1000, 0}) {
        SCOPED_TRACE(rows);
        PngRowEncoder encoder(img, texts);
        int steps = 1;
        while (!encoder.Step(rows)) ++steps;
        EXPECT_FALSE(encoder.failed());
        EXPECT_EQ(encoder.bytes(), whole);
        EXPECT_EQ(steps, (131 + std::max(rows, 1) - 1) / std::max(rows, 1));
        EXPECT_TRUE(encoder.Step(rows)) << "done stays done";
    }
    RgbImage broken = img;
    broken.rgb.pop_back();
    PngRowEncoder refused(broken, texts);
    EXPECT_TRUE(refused.Step(10));
    EXPECT_TRUE(refused.failed());
    EXPECT_TRUE(refused.bytes().empty());
}

// The encoder accepts a repeated key and the header still reads; it is the lookup that refuses,
// rather than choosing between "a" and "b".
TEST(PngCodec, ATextTwiceIsNotFound) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeRgbPng(Gradient(4, 4), {{"k", "a"}, {"k", "b"}}, png));
    PngHeader header;
    ASSERT_TRUE(ReadPngHeader(png.data(), png.size(), {}, header, nullptr));
    std::string_view text;
    EXPECT_FALSE(FindPngText(header.texts, "k", text));
}

struct Hostile {
    const char* name;
    std::vector<uint8_t> bytes;
};

// A small well-formed file with one text. The tests damage it or tighten a limit around it, so the
// refusal comes from that one change.
std::vector<uint8_t> Valid(int w = 16, int h = 16, std::string text = "code") {
    return testing_support::PngWithTexts({{"dressup-outfit", std::move(text)}}, w, h);
}

TEST(PngCodec, HostileFilesAreRefusedWithAReason) {
    const std::vector<uint8_t> good = Valid();
    std::vector<uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x5A;  // inside the picture data: its CRC no longer holds
    const std::string text = "just some text, not a picture";
    const Hostile cases[] = {
        {"Empty", {}},
        {"NotAPng", std::vector<uint8_t>(text.begin(), text.end())},
        {"SignatureOnly", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"Truncated", std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2))},
        {"DamagedPixels", flipped},
        {"HugeSides", WithClaimedSize(good, 100000, 100000)},
        {"TooManyPixels", WithClaimedSize(good, 4096, 4096)},
        {"ZeroWidth", WithClaimedSize(good, 0, 16)},
    };
    PngLimits limits;
    // This allows 4,194,304 pixels. The 4096 x 4096 case claims 16,777,216, four times as many,
    // though the file itself is still the small one.
    limits.maxPixels = 2048u * 2048u;
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        PngHeader header;
        // The header, image and error are new for each case, so an earlier case cannot supply the
        // message, and an empty image shows that the refused decode left no pixels behind.
        RgbImage img;
        std::string error;
        EXPECT_FALSE(DecodeRgbPng(c.bytes.data(), c.bytes.size(), limits, header, img, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(img.empty());
    }
}

// Chunks libpng reads inside png_read_info and allocates at the size their header claims; a chunk
// that claims more than the file holds is refused before libpng sees the file.
TEST(PngCodec, AChunkThatClaimsMoreThanTheFileIsRefusedBeforeDecoding) {
    struct Claim {
        const char* type;
        uint32_t length;
        std::size_t held;  // bytes after the chunk's header
        const char* said;
    };
    const Claim claims[] = {
        {"tEXt", 0x7fffffffu, 200, "chunk \"tEXt\" claims 2147483647 bytes, the file has 200 left"},
        {"zTXt", 0x7fffffffu, 200, "chunk \"zTXt\" claims 2147483647 bytes"},
        {"iTXt", 0x7fffffffu, 200, "chunk \"iTXt\" claims 2147483647 bytes"},
        {"sPLT", 0x7fffffffu, 200, "chunk \"sPLT\" claims 2147483647 bytes"},
        {"IDAT", 0xfffffff0u, 200, "chunk \"IDAT\" claims 4294967280 bytes"},
        {"tEXt", 100, 103, "claims 100 bytes"},  // one byte short of its data and CRC
        {"IDAT", 0, 4, "an empty IDAT chunk"},
    };
    const std::vector<uint8_t> good = Valid();
    for (const Claim& c : claims) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.length));
        const std::vector<uint8_t> png =
            testing_support::WithClaimingChunk({good.begin(), good.begin() + 33}, c.type, c.length, c.held);
        PngHeader header;
        RgbImage img;
        std::string error;
        EXPECT_FALSE(ReadPngHeader(png.data(), png.size(), {}, header, &error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_FALSE(DecodeRgbPng(png.data(), png.size(), {}, header, img, &error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
    // A photo the game wrote passes the same check.
    EXPECT_TRUE(CheckPngChunksFit(good.data(), good.size(), nullptr));
}

TEST(PngCodec, ATextChunkPastTheLimitIsRefused) {
    // 200 * 1024 is 204,800 bytes of text beside only 8 x 8 pixels. The default limits refuse it
    // while reading the header, before any pixel is decoded.
    const std::vector<uint8_t> png = Valid(8, 8, std::string(200 * 1024, 'x'));
    PngHeader header;
    std::string error;
    EXPECT_FALSE(ReadPngHeader(png.data(), png.size(), {}, header, &error));
    EXPECT_NE(error.find("text chunk"), std::string::npos) << error;
}

TEST(PngCodec, AFileOverTheSizeLimitIsNotRead) {
    const std::vector<uint8_t> png = Valid();
    PngLimits limits;
    // One byte less than the file's length, so an otherwise valid file is refused for its size
    // alone.
    limits.maxFileBytes = png.size() - 1;
    PngHeader header;
    std::string error;
    EXPECT_FALSE(ReadPngHeader(png.data(), png.size(), limits, header, &error));
    EXPECT_NE(error.find("larger"), std::string::npos);
}

}  // namespace
}  // namespace render
