/*
 * Checks the texture file format and the pixel forms around it: encoding and reading back,
 * converting between straight and premultiplied alpha, refusing damaged files, and decoding PNGs
 * as a fallback. Most tests encode a small generated picture, sometimes patch the header at fixed
 * byte offsets, and then read it through one helper that collects the error text. Expected pixels
 * are written out by hand where rounding matters.
 */
#include "platform/render/texture_file.h"

#include <gtest/gtest.h>
#include <lz4.h>
#include <stb_image_write.h>

#include <cstring>
#include <functional>

namespace render {
namespace {

// Pixel n gets alpha 7n modulo 256, and each colour is capped at that alpha, so the pixels are
// valid premultiplied ones. Pixel 10 has alpha 70 and colours 10, 60 and 70, the last cut down
// from 110.
TexImage Pattern(int w, int h, float px = 0.5f, float py = 0.5f) {
    TexImage img{.width = w, .height = h, .pivotX = px, .pivotY = py, .rgba = {}};
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        const uint8_t a = uint8_t((i / 4) * 7);
        img.rgba[i + 3] = a;
        for (int c = 0; c < 3; ++c)
            img.rgba[i + size_t(c)] = uint8_t(std::min<unsigned>(a, unsigned(i / 4 + c * 50) % 256));
    }
    return img;
}

// Patches a header field in place, low byte first. The payload is not touched, so header and
// payload can be made to disagree.
void Set32(std::string& f, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + size_t(i)] = char((v >> (8 * i)) & 0xff);
}
void Set16(std::string& f, size_t at, uint16_t v) {
    f[at] = char(v & 0xff);
    f[at + 1] = char(v >> 8);
}

bool Read(const std::string& f, TexImage& out, std::string& error) {
    return ReadTexFile(f.data(), f.size(), out, &error);
}

TEST(TextureFile, RoundTripKeepsPixelsSizeAndPivot) {
    for (int level : {0, 9}) {
        // 37 x 21 is 777 pixels, enough for the alpha to wrap round several times, and the unequal
        // sides would show width and height swapped.
        const TexImage in = Pattern(37, 21, 0.25f, 0.9f);
        const std::string file = EncodeTexFile(in, level);
        ASSERT_EQ(file.compare(0, 4, "DTEX"), 0);
        TexImage out;
        std::string error;
        ASSERT_TRUE(Read(file, out, error)) << error;
        EXPECT_EQ(out.width, 37);
        EXPECT_EQ(out.height, 21);
        EXPECT_FLOAT_EQ(out.pivotX, 0.25f);
        EXPECT_FLOAT_EQ(out.pivotY, 0.9f);
        EXPECT_EQ(out.rgba, in.rgba) << "level " << level;
    }
}

TEST(TextureFile, ReusedImageKeepsItsBufferForSmallerPictures) {
    TexImage out;
    std::string error;
    ASSERT_TRUE(Read(EncodeTexFile(Pattern(64, 64)), out, error)) << error;
    const uint8_t* buffer = out.rgba.data();
    const TexImage small = Pattern(10, 5);
    ASSERT_TRUE(Read(EncodeTexFile(small), out, error)) << error;
    // The first picture takes 64 * 64 * 4 = 16384 bytes and the second only 200, so the same
    // address means the vector was shrunk in place and not replaced. Loading many pictures through
    // one TexImage relies on this.
    EXPECT_EQ(out.rgba.data(), buffer);
    EXPECT_EQ(out.rgba, small.rgba);
}

TEST(TextureFile, StraightRawPayloadIsReadAsStoredAndPremultipliedForARendererThatWantsIt) {
    std::string file = EncodeTexFile(Pattern(2, 1));
    // Keeps the encoder's header and drops its payload. The header still gives 2 x 1 pixels and a
    // raw size of 8, so only the flags and the payload size need to change to suit the raw bytes.
    file.resize(kTexHeaderSize);
    Set16(file, 6, 0);  // neither premultiplied nor compressed
    Set32(file, 28, 8);
    const uint8_t raw[8] = {255, 128, 0, 128, 200, 100, 50, 0};
    file.append(reinterpret_cast<const char*>(raw), 8);
    TexImage out;
    std::string error;
    ASSERT_TRUE(Read(file, out, error)) << error;
    EXPECT_EQ(out.form, 0);
    EXPECT_EQ(out.rgba, std::vector<uint8_t>(raw, raw + 8));
    ConvertTexForm(out, true);
    // Each colour becomes colour * alpha / 255, rounded: 128 * 128 / 255 is 64.25 and gives 64.
    // The second pixel has alpha 0, so its colours drop to 0.
    const std::vector<uint8_t> expected = {128, 64, 0, 128, 0, 0, 0, 0};
    EXPECT_EQ(out.rgba, expected);
    EXPECT_TRUE(out.premultiplied());
    EXPECT_FALSE(out.opaque());
    // One pixel of alpha 128 is enough to rule out both flags: opaque needs every alpha at 255,
    // invisible every alpha at 0.
    EXPECT_FALSE(out.invisible());
}

// A 3 x 1 strip: one visible texel between two transparent ones.
TexImage Strip(uint16_t form, std::vector<uint8_t> rgba) {
    return TexImage{
        .width = 3, .height = 1, .pivotX = 0.5f, .pivotY = 0.5f, .rgba = std::move(rgba), .form = form};
}

struct FormCase {
    const char* name;
    TexImage in;
    bool premultiplied;  // the form asked for
    std::vector<uint8_t> rgba;
    // Compared as a whole, so a flag left over from the old form fails as surely as one that was
    // not set.
    uint16_t form;
};

TEST(TextureFile, ConvertTexFormGivesTheRendererItsFormInOnePassOrNone) {
    // Going to straight divides by alpha and rounds to nearest: at alpha 128, 100 gives 199.2, so
    // 199, and 50 gives 99.6, so 100. The transparent neighbours then take that colour and keep
    // alpha 0. The cases that must be left alone use colours that bleeding or clearing would
    // change, so a needless pass shows. With every alpha at 0 there is no colour to spread, yet
    // the result still counts as bled.
    const FormCase cases[] = {
        {"premultiplied to straight divides and bleeds the edge",
         Strip(kTexPremultiplied, {0, 0, 0, 0, 100, 50, 0, 128, 0, 0, 0, 0}),
         false,
         {199, 100, 0, 0, 199, 100, 0, 128, 199, 100, 0, 0},
         kTexEdgeBled},
        {"straight without bled edges is bled",
         Strip(0, {9, 9, 9, 0, 200, 100, 0, 255, 0, 0, 0, 0}),
         false,
         {200, 100, 0, 0, 200, 100, 0, 255, 200, 100, 0, 0},
         kTexEdgeBled},
        {"bled straight pixels are left as they are",
         Strip(kTexEdgeBled, {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 0}),
         false,
         {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 0},
         kTexEdgeBled},
        {"premultiplied pixels for a premultiplying renderer are left as they are",
         Strip(kTexPremultiplied, {1, 2, 3, 9, 4, 5, 6, 7, 8, 8, 8, 8}),
         true,
         {1, 2, 3, 9, 4, 5, 6, 7, 8, 8, 8, 8},
         kTexPremultiplied},
        {"bled straight to premultiplied clears the bled colours",
         Strip(kTexEdgeBled, {199, 100, 0, 0, 200, 100, 0, 255, 199, 100, 0, 0}),
         true,
         {0, 0, 0, 0, 200, 100, 0, 255, 0, 0, 0, 0},
         kTexPremultiplied},
        {"every alpha 255 is marked opaque",
         Strip(kTexPremultiplied, {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255}),
         false,
         {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255},
         kTexEdgeBled | kTexOpaque},
        {"every alpha 0 is marked invisible",
         Strip(kTexPremultiplied, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         false,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         kTexEdgeBled | kTexInvisible},
    };
    for (const FormCase& c : cases) {
        TexImage img = c.in;
        ConvertTexForm(img, c.premultiplied);
        EXPECT_EQ(img.rgba, c.rgba) << c.name;
        EXPECT_EQ(img.form, c.form) << c.name;
    }
}

TEST(TextureFile, FormFlagsSurviveTheFileAndContradictionsAreRefused) {
    TexImage img = Strip(kTexPremultiplied, {0, 0, 0, 0, 100, 50, 0, 128, 0, 0, 0, 0});
    ConvertTexForm(img, false);
    const std::string file = EncodeTexFile(img);
    TexImage out;
    std::string error;
    ASSERT_TRUE(Read(file, out, error)) << error;
    EXPECT_EQ(out.form, img.form);
    EXPECT_EQ(out.rgba, img.rgba);

    std::string bad = file;
    // Premultiplied pixels of alpha 0 have no colour, so they cannot also carry bled edges. The
    // LZ4 flag stays set to keep describing the payload, which leaves the pair of form flags as
    // the only contradiction.
    Set16(bad, 6, kTexLz4 | kTexPremultiplied | kTexEdgeBled);
    EXPECT_FALSE(Read(bad, out, error));
    EXPECT_NE(error.find("bled edges"), std::string::npos) << error;
    // Overwrites the whole flag field, so the first contradiction is gone and only the second can
    // be reported.
    Set16(bad, 6, kTexLz4 | kTexOpaque | kTexInvisible);
    EXPECT_FALSE(Read(bad, out, error));
    EXPECT_NE(error.find("opaque and invisible"), std::string::npos) << error;
}

TEST(TextureFile, DecodeIntoCallerBufferMatchesReadTexFile) {
    const TexImage in = Pattern(16, 9);
    const std::string file = EncodeTexFile(in);
    TexHeader h;
    std::string error;
    ASSERT_TRUE(ReadTexHeader(file.data(), file.size(), h, &error)) << error;
    // The header has to be read first, since its raw size (16 * 9 * 4 = 576) sets how big the
    // caller's buffer must be. The 16 extra bytes of 0xAB stand behind the picture to show a write
    // past its end.
    std::vector<uint8_t> dst(h.rawSize + 16, 0xAB);
    ASSERT_TRUE(DecodeTexPixels(file.data(), file.size(), h, dst.data(), &error)) << error;
    EXPECT_TRUE(std::equal(in.rgba.begin(), in.rgba.end(), dst.begin()));
    EXPECT_EQ(dst[h.rawSize], 0xAB) << "wrote past the picture";
}

struct Corruption {
    const char* name;
    std::function<void(std::string&)> apply;
    const char* message;  // expected in the error text
};

TEST(TextureFile, RefusesCorruptFilesWithAClearError) {
    const std::string good = EncodeTexFile(Pattern(20, 20));
    // Each case damages a fresh copy of a 20 x 20 file whose raw size is 1600. A side of 100000
    // breaks the format's own limit, while kMaxSpriteSide + 1 breaks only the game's, with its own
    // message. NaN needs its own case because comparisons with it are false, so a test for too
    // small or too large lets it by. The payload size 0xFFFFFFF0 would wrap to a small number if
    // the header size were added in 32 bits.
    const Corruption cases[] = {
        {"empty", [](std::string& f) { f.clear(); }, "truncated"},
        {"half a header", [](std::string& f) { f.resize(17); }, "truncated"},
        {"wrong magic", [](std::string& f) { f[0] = 'P'; }, "magic"},
        {"future version", [](std::string& f) { Set16(f, 4, 2); }, "version 2"},
        {"unknown flag", [](std::string& f) { Set16(f, 6, 0x83); }, "unknown flags"},
        {"zero width", [](std::string& f) { Set32(f, 8, 0); }, "outside"},
        {"huge height", [](std::string& f) { Set32(f, 12, 100000); }, "outside"},
        {"larger than the game draws", [](std::string& f) { Set32(f, 8, kMaxSpriteSide + 1); },
         "largest the game draws"},
        {"raw size off by one", [](std::string& f) { Set32(f, 24, 20 * 20 * 4 + 1); }, "raw size"},
        {"nan pivot", [](std::string& f) { Set32(f, 16, 0x7fc00000); }, "pivot"},
        {"payload cut short", [](std::string& f) { f.resize(f.size() - 5); }, "truncated"},
        {"trailing bytes", [](std::string& f) { f += "xx"; }, "promises"},
        {"payload size beyond the file", [](std::string& f) { Set32(f, 28, 0xFFFFFFF0u); }, "truncated"},
        {"garbage stream",
         [](std::string& f) { std::memset(f.data() + kTexHeaderSize, 0xFF, f.size() - kTexHeaderSize); },
         "corrupt"},
        {"stream that decodes short",
         [](std::string& f) {
             // A valid LZ4 block of fewer pixels than the header promises.
             std::string small(400, 'a');
             // LZ4_compressBound gives the worst-case size, so the compression has room to
             // succeed.
             std::string block(size_t(LZ4_compressBound(400)), '\0');
             const int n = LZ4_compress_default(small.data(), block.data(), 400, int(block.size()));
             f.resize(kTexHeaderSize);
             f.append(block.data(), size_t(n));
             // The payload size is made to match the new block, so the length checks pass and only
             // the decoded count, 400 bytes instead of 1600, is wrong.
             Set32(f, 28, uint32_t(n));
         },
         "corrupt"},
        {"raw payload of the wrong size",
         [](std::string& f) {
             // Without the LZ4 flag the payload counts as raw and must be exactly 1600 bytes; the
             // compressed stream left in place is not.
             Set16(f, 6, kTexPremultiplied);
             Set32(f, 28, uint32_t(f.size() - kTexHeaderSize));
         },
         "uncompressed"},
    };
    for (const Corruption& c : cases) {
        std::string file = good;
        c.apply(file);
        TexImage out;
        std::string error;
        EXPECT_FALSE(Read(file, out, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        // The error pointer may be null, and each refusal has to work without writing through it.
        EXPECT_FALSE(ReadTexFile(file.data(), file.size(), out, nullptr))
            << c.name << " without an error string";
    }
}

// The write callback for stb_image_write, with the target string as context. It appends, so the
// PNG comes out whole even if it arrives in pieces.
void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

TEST(TextureFile, PngFallbackPremultipliesStraightAlpha) {
    const uint8_t straight[] = {255, 128, 0, 128, 10, 20, 30, 255, 90, 90, 90, 0, 255, 255, 255, 1};
    std::string png;
    ASSERT_TRUE(stbi_write_png_to_func(AppendBytes, &png, 2, 2, 4, straight, 8));
    TexImage out;
    std::string error;
    ASSERT_TRUE(DecodePng(png.data(), png.size(), out, &error)) << error;
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.height, 2);
    // Opaque pixels pass unchanged, alpha 0 clears the colours, and white at alpha 1 becomes 1, so
    // no colour ends up above its alpha.
    const std::vector<uint8_t> expected = {128, 64, 0, 128, 10, 20, 30, 255, 0, 0, 0, 0, 1, 1, 1, 1};
    EXPECT_EQ(out.rgba, expected);
}

TEST(TextureFile, PngLargerThanTheGameDrawsIsRefusedBeforeItsPixelsAreDecoded) {
    // One row is enough to pass the limit on width, and keeps the picture to 4097 * 4 = 16388
    // bytes.
    std::vector<uint8_t> row(size_t(kMaxSpriteSide + 1) * 4, 255);
    std::string png;
    ASSERT_TRUE(
        stbi_write_png_to_func(AppendBytes, &png, kMaxSpriteSide + 1, 1, 4, row.data(), int(row.size())));
    TexImage out;
    std::string error;
    EXPECT_FALSE(DecodePng(png.data(), png.size(), out, &error));
    EXPECT_NE(error.find("4097 x 1, larger than the largest the game draws"), std::string::npos) << error;
}

TEST(TextureFile, PngFallbackRefusesGarbage) {
    // Starts with the genuine eight-byte PNG signature, so a check of the signature alone would
    // accept it; the decoder has to fail on what follows.
    const std::string junk = "\x89PNG\r\n\x1a\nnot really";
    TexImage out;
    std::string error;
    EXPECT_FALSE(DecodePng(junk.data(), junk.size(), out, &error));
    EXPECT_NE(error.find("does not decode"), std::string::npos) << error;
}

}  // namespace
}  // namespace render
