// The photo PNG reader and writer: the writer's form survives a round trip with its text, and the
// reader refuses hostile files before it allocates for them.
#include "platform/render/png_codec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace render {
namespace {

RgbImage Gradient(int w, int h) {
    RgbImage img{w, h, std::vector<uint8_t>(std::size_t(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.rgb.data() + (std::size_t(y) * w + x) * 3;
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x ^ y);
        }
    return img;
}

uint32_t Crc(const uint8_t* p, std::size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}
void Put32(uint8_t* p, uint32_t v) { p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v); }

// Rewrites the IHDR's width and height (and its CRC), as a hostile file would claim them.
std::vector<uint8_t> WithSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    uint8_t* ihdr = png.data() + 8;  // length(4) "IHDR"(4) data(13) crc(4)
    Put32(ihdr + 8, w);
    Put32(ihdr + 12, h);
    Put32(ihdr + 21, Crc(ihdr + 4, 17));
    return png;
}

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
    ASSERT_TRUE(ReadPngHeader(png.data(), png.size(), {}, quick, &error));
    EXPECT_EQ(quick.texts.size(), 2u);
}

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

std::vector<uint8_t> Valid(int w = 16, int h = 16, std::string text = "code") {
    std::vector<uint8_t> png;
    EncodeRgbPng(Gradient(w, h), {{"dressup-outfit", std::move(text)}}, png);
    return png;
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
        {"HugeSides", WithSize(good, 100000, 100000)},
        {"TooManyPixels", WithSize(good, 4096, 4096)},
        {"ZeroWidth", WithSize(good, 0, 16)},
    };
    PngLimits limits;
    limits.maxPixels = 2048u * 2048u;
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        PngHeader header;
        RgbImage img;
        std::string error;
        EXPECT_FALSE(DecodeRgbPng(c.bytes.data(), c.bytes.size(), limits, header, img, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(img.empty());
    }
}

TEST(PngCodec, ATextChunkPastTheLimitIsRefused) {
    const std::vector<uint8_t> png = Valid(8, 8, std::string(200 * 1024, 'x'));
    PngHeader header;
    std::string error;
    EXPECT_FALSE(ReadPngHeader(png.data(), png.size(), {}, header, &error));
    EXPECT_NE(error.find("text chunk"), std::string::npos) << error;
}

TEST(PngCodec, AFileOverTheSizeLimitIsNotRead) {
    const std::vector<uint8_t> png = Valid();
    PngLimits limits;
    limits.maxFileBytes = png.size() - 1;
    PngHeader header;
    std::string error;
    EXPECT_FALSE(ReadPngHeader(png.data(), png.size(), limits, header, &error));
    EXPECT_NE(error.find("larger"), std::string::npos);
}

}  // namespace
}  // namespace render
