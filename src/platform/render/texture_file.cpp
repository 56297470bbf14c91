/*
 * Turns sprite files, either .tex or PNG, into RGBA8 pixels in memory, and writes .tex files back
 * out. A .tex goes through ReadTexHeader, which validates each field against the others and the
 * file size, and then DecodeTexPixels, which relies on those checks; ReadTexFile runs the two in
 * that order. DecodePng reaches the same TexImage by way of stb and shares the size limits.
 * ConvertTexForm then moves an image between premultiplied and edge-bled straight alpha, and the
 * `form` bits must be kept in step with the pixels throughout. Failures return false with an
 * optional message.
 */
#include "platform/render/texture_file.h"

#include <lz4.h>
#include <lz4hc.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/render/little_endian.h"
#include "platform/render/png_codec.h"

namespace render {
namespace {

using le::Get16;
using le::Get32;
using le::Put16;
using le::Put32;

// Goes through the integer so that the byte order is settled by Get32; memcpy moves the bits
// without breaking the aliasing rules or needing `p` to be aligned.
float GetF32(const uint8_t* p) {
    const uint32_t bits = Get32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
void PutF32(std::string& s, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Put32(s, bits);
}

// Returns false so that a check can refuse and report in one statement. A null `error` is allowed
// and drops the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// A payload of n bytes cannot decode to more than kLz4MaxExpansion * n (plus the last literals).
bool CheckPayloadCanHold(const TexHeader& h, std::string* error) {
    if (!(h.flags & kTexLz4)) return true;
    // A 100-byte payload may claim up to 100 * 255 + 64 = 25564 bytes, so one claiming 80 x 80 x 4
    // = 25600 is refused before memory is set aside for it. The product needs 64 bits, as a large
    // payload size times 255 does not fit in 32.
    if (uint64_t(h.rawSize) <= uint64_t(h.payloadSize) * kLz4MaxExpansion + 64) return true;
    return Fail(error, "texture payload of " + std::to_string(h.payloadSize) + " bytes cannot hold " +
                           std::to_string(h.rawSize) + " bytes of pixels");
}

}  // namespace

bool CheckImageLimits(uint64_t width, uint64_t height, std::string* error) {
    if (width < 1 || height < 1 || width > uint64_t(kTexMaxSide) || height > uint64_t(kTexMaxSide))
        return Fail(error, "picture size " + std::to_string(width) + " x " + std::to_string(height) +
                               " is outside 1.." + std::to_string(kTexMaxSide));
    // The side check has to come first: with both sides at most 16384 the product is at most 2^30,
    // so it cannot wrap. 4096 x 4096 lands exactly on the limit and passes.
    if (width * height * 4 > kMaxImageBytes)
        return Fail(error, "picture size " + std::to_string(width) + " x " + std::to_string(height) +
                               " needs " + std::to_string(width * height * 4 >> 20) + " MB, more than the " +
                               std::to_string(kMaxImageBytes >> 20) + " MB a sprite may take");
    return true;
}

// Tests the upper bound alone. Zero and negative sides are left to CheckImageLimits, which both
// callers here run first.
bool CheckSpriteSize(int width, int height, std::string* error) {
    if (width <= kMaxSpriteSide && height <= kMaxSpriteSide) return true;
    return Fail(error, "sprite is " + std::to_string(width) + " x " + std::to_string(height) +
                           ", larger than the largest the game draws (" + std::to_string(kMaxSpriteSide) +
                           " x " + std::to_string(kMaxSpriteSide) + ")");
}

bool ReadTexHeader(const void* bytes, size_t size, TexHeader& out, std::string* error) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    if (!p || size < kTexHeaderSize)
        return Fail(error, "texture file truncated: " + std::to_string(size) +
                               " bytes, the header alone is " + std::to_string(kTexHeaderSize));
    if (std::memcmp(p, kTexMagic, 4) != 0) return Fail(error, "not a texture file: magic is not \"DTEX\"");
    const uint16_t version = Get16(p + 4);
    if (version != kTexVersion)
        return Fail(error, "texture file version " + std::to_string(version) +
                               " is not supported (expected " + std::to_string(kTexVersion) + ")");
    // Filled locally and copied to `out` after the last check, so a refused file leaves the
    // caller's header as it was.
    TexHeader h;
    h.flags = Get16(p + 6);
    const uint32_t w = Get32(p + 8), ht = Get32(p + 12);
    h.pivotX = GetF32(p + 16);
    h.pivotY = GetF32(p + 20);
    h.rawSize = Get32(p + 24);
    h.payloadSize = Get32(p + 28);
    // The known bits add up to 31, so any flag from bit 5 up, such as 32, is refused rather than
    // ignored. A new flag has to join kTexFormFlags or this mask before files may carry it.
    if (h.flags & ~uint16_t(kTexFormFlags | kTexLz4))
        return Fail(error, "texture file has unknown flags " + std::to_string(h.flags));
    if ((h.flags & kTexPremultiplied) && (h.flags & kTexEdgeBled))
        return Fail(error, "texture file claims premultiplied pixels with bled edges (flags " +
                               std::to_string(h.flags) + "); bled edges are a form of straight pixels");
    if ((h.flags & kTexOpaque) && (h.flags & kTexInvisible))
        return Fail(error, "texture file claims to be both opaque and invisible (flags " +
                               std::to_string(h.flags) + ")");
    // Compared while still unsigned: a side of 0xFFFFFFFF cast to int first would be -1 and slip
    // under an upper bound.
    if (w < 1 || ht < 1 || w > uint32_t(kTexMaxSide) || ht > uint32_t(kTexMaxSide))
        return Fail(error, "texture size " + std::to_string(w) + " x " + std::to_string(ht) +
                               " is outside 1.." + std::to_string(kTexMaxSide));
    if (!CheckImageLimits(w, ht, error)) return false;
    if (!CheckSpriteSize(int(w), int(ht), error)) return false;
    // Ties the pixel size to the dimensions, so a buffer of rawSize bytes holds every row; 100 x
    // 50 must say 20000.
    if (uint64_t(w) * ht * 4 != h.rawSize)
        return Fail(error, "texture raw size " + std::to_string(h.rawSize) + " does not match " +
                               std::to_string(w) + " x " + std::to_string(ht) + " x 4");
    if (!(h.pivotX == h.pivotX) || !(h.pivotY == h.pivotY))  // NaN check without <cmath> fast-math traps
        return Fail(error, "texture pivot is not a number");
    // The match is exact, so bytes left over after the payload are refused as well as a short
    // file; the message adds "(truncated)" just for the short one.
    if (uint64_t(h.payloadSize) + kTexHeaderSize != size)
        return Fail(error, "texture file is " + std::to_string(size) + " bytes but its header promises " +
                               std::to_string(uint64_t(h.payloadSize) + kTexHeaderSize) +
                               (uint64_t(h.payloadSize) + kTexHeaderSize > size ? " (truncated)" : ""));
    if (!(h.flags & kTexLz4) && h.payloadSize != h.rawSize)
        return Fail(error, "uncompressed texture payload is " + std::to_string(h.payloadSize) +
                               " bytes, expected " + std::to_string(h.rawSize));
    if (!CheckPayloadCanHold(h, error)) return false;
    h.width = int(w);
    h.height = int(ht);
    out = h;
    return true;
}

// `h` must come from a successful ReadTexHeader on these same bytes, and `dst` must have room for
// h.rawSize. After a failure `dst` may already be partly written.
bool DecodeTexPixels(const void* bytes, size_t size, const TexHeader& h, uint8_t* dst, std::string* error) {
    const auto* payload = static_cast<const uint8_t*>(bytes) + kTexHeaderSize;
    if (size < kTexHeaderSize + h.payloadSize) return Fail(error, "texture file truncated");
    if (h.flags & kTexLz4) {
        // The safe decoder never writes past rawSize nor reads past payloadSize; an exact size match
        // also catches a stream that ends early.
        const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(payload),
                                          reinterpret_cast<char*>(dst), int(h.payloadSize), int(h.rawSize));
        if (n < 0) return Fail(error, "texture pixel data is corrupt (LZ4 stream invalid)");
        if (uint32_t(n) != h.rawSize)
            return Fail(error, "texture pixel data is corrupt: decodes to " + std::to_string(n) +
                                   " bytes, expected " + std::to_string(h.rawSize));
    } else {
        // Copying rawSize bytes stays inside the payload because ReadTexHeader demands that the
        // two sizes agree when the LZ4 flag is off.
        std::memcpy(dst, payload, h.rawSize);
    }
    return true;
}

bool ReadTexFile(const void* bytes, size_t size, TexImage& out, std::string* error) {
    TexHeader h;
    if (!ReadTexHeader(bytes, size, h, error)) return false;
    // From here a failed decode leaves `out` with new pixel storage but its old size and form, so
    // the caller must not use it after false.
    out.rgba.resize(h.rawSize);
    if (!DecodeTexPixels(bytes, size, h, out.rgba.data(), error)) return false;
    out.width = h.width;
    out.height = h.height;
    out.pivotX = h.pivotX;
    out.pivotY = h.pivotY;
    // Drops kTexLz4, which described the file's payload and no longer applies to the decoded
    // pixels.
    out.form = h.flags & kTexFormFlags;
    return true;
}

// image.rgba must hold at least width * height * 4 bytes, since the length is computed from the
// sides and not from the vector. The form flags are written as given, without checking them
// against the pixels.
std::string EncodeTexFile(const TexImage& image, int compressionLevel) {
    const size_t raw = size_t(image.width) * size_t(image.height) * 4;
    std::string out;
    out.reserve(kTexHeaderSize + size_t(LZ4_compressBound(int(raw))));
    out.append(kTexMagic, 4);
    Put16(out, kTexVersion);
    Put16(out, uint16_t((image.form & kTexFormFlags) | kTexLz4));
    Put32(out, uint32_t(image.width));
    Put32(out, uint32_t(image.height));
    PutF32(out, image.pivotX);
    PutF32(out, image.pivotY);
    Put32(out, uint32_t(raw));
    Put32(out, 0);  // payload size, patched below
    const size_t payloadAt = out.size();
    // Grown to LZ4's worst case so that even incompressible pixels fit, then trimmed to the real
    // length once it is known.
    out.resize(payloadAt + size_t(LZ4_compressBound(int(raw))));
    const char* src = reinterpret_cast<const char*>(image.rgba.data());
    char* dst = out.data() + payloadAt;
    const int cap = int(out.size() - payloadAt);
    const int n = compressionLevel <= 0 ? LZ4_compress_default(src, dst, int(raw), cap)
                                        : LZ4_compress_HC(src, dst, int(raw), cap, compressionLevel);
    out.resize(payloadAt + size_t(n));
    // Offset 28 is the payload size field, written low byte first to match Get32: 300 becomes 2C
    // 01 00 00. Moving any header field means changing this offset and those in ReadTexHeader
    // together.
    for (int i = 0; i < 4; ++i) out[28 + i] = char((uint32_t(n) >> (8 * i)) & 0xff);
    return out;
}

// Must run once on straight pixels; a second run would darken translucent texels again. Alpha
// itself is unchanged, and texels with alpha 0 end up black.
void PremultiplyRgba(uint8_t* rgba, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        const unsigned a = rgba[3];
        if (a == 255) continue;
        // x * a / 255 rounded, without a division.
        for (int c = 0; c < 3; ++c) {
            // For colour 200 at alpha 128, t is 25728, and (25728 + 100) >> 8 gives 100, the
            // rounded value of 100.39.
            const unsigned t = rgba[c] * a + 128;
            rgba[c] = uint8_t((t + (t >> 8)) >> 8);
        }
    }
}

namespace {

// The alpha classes seen by a pass over the pixels.
struct AlphaSeen {
    // Both start true and a texel can only clear them, so after one or more texels at most one is
    // left, as ReadTexHeader requires of a file.
    bool allOpaque = true, allClear = true;
    void Note(uint8_t a) {
        allOpaque = allOpaque && a == 255;
        allClear = allClear && a == 0;
    }
    uint16_t Flags() const { return uint16_t((allOpaque ? kTexOpaque : 0) | (allClear ? kTexInvisible : 0)); }
};

// Divides by alpha with a table instead of divides, then gives each fully transparent texel next
// to a visible one that neighbour's colour: straight alpha under bilinear filtering would otherwise
// pull the transparent texels' black into the edge. One pass over the pixels plus one over the
// visible ones.
void UnpremultiplyAndBleed(TexImage& img, AlphaSeen& seen) {
    static const auto kInverse = [] {
        std::array<uint32_t, 256> t{};
        // 255 / a in 16.16 fixed point, so alpha 128 gives 130560. Entry 0 stays 0 and is not
        // used, because clear texels are skipped below.
        for (int a = 1; a < 256; ++a) t[size_t(a)] = uint32_t((255u << 16) / unsigned(a));
        return t;
    }();
    const int w = img.width, h = img.height;
    uint8_t* p = img.rgba.data();
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
        uint8_t* px = p + i * 4;
        const uint8_t a = px[3];
        seen.Note(a);
        if (a == 0 || a == 255) continue;
        // Colour 100 at alpha 128 comes back as 199. The largest product, 255 times the entry for
        // alpha 1, still fits in 32 bits. The clamp catches colour brighter than its alpha: 200 at
        // alpha 100 would give 510.
        for (int k = 0; k < 3; ++k)
            px[k] = uint8_t(std::min<uint32_t>(255, (px[k] * kInverse[a] + 0x8000) >> 16));
    }
    if (seen.allOpaque || seen.allClear) return;  // no edges to bleed across
    auto spread = [](const uint8_t* from, uint8_t* to) {
        // Black doubles as "not filled yet", so the first visible neighbour with a colour wins: a
        // clear texel between red on its left and blue on its right turns red. Its alpha stays 0,
        // so the scan skips it as a source and colour travels just one texel.
        if (to[3] == 0 && (to[0] | to[1] | to[2]) == 0) to[0] = from[0], to[1] = from[1], to[2] = from[2];
    };
    for (int y = 0; y < h; ++y) {
        uint8_t* row = p + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            const uint8_t* px = row + x * 4;
            if (px[3] == 0) continue;
            // The border tests keep the spread inside the picture; without them the first texel of
            // a row would colour the last one of the row above.
            if (x > 0) spread(px, row + (x - 1) * 4);
            if (x + 1 < w) spread(px, row + (x + 1) * 4);
            if (y > 0) spread(px, row - size_t(w) * 4 + size_t(x) * 4);
            if (y + 1 < h) spread(px, row + size_t(w) * 4 + size_t(x) * 4);
        }
    }
}

}  // namespace

void ConvertTexForm(TexImage& img, bool premultiplied) {
    // Straight pixels count as ready only with the bled flag set. On this return the form is left
    // alone, so missing opaque or invisible flags are not worked out.
    if (img.premultiplied() == premultiplied && (premultiplied || (img.form & kTexEdgeBled))) return;
    AlphaSeen seen;
    const size_t n = size_t(img.width) * size_t(img.height);
    if (premultiplied) {
        for (size_t i = 0; i < n; ++i) seen.Note(img.rgba[i * 4 + 3]);
        PremultiplyRgba(img.rgba.data(), n);
        // Replaces the form instead of adding to it: a leftover kTexEdgeBled beside
        // kTexPremultiplied would make ReadTexHeader refuse the file once written.
        img.form = uint16_t(kTexPremultiplied | seen.Flags());
    } else if (img.premultiplied()) {
        UnpremultiplyAndBleed(img, seen);
        img.form = uint16_t(kTexEdgeBled | seen.Flags());
    } else {
        // Straight without bled edges: premultiplying first clears the colour of invisible
        // texels, which the bleed takes as "nothing here yet".
        PremultiplyRgba(img.rgba.data(), n);
        // Translucent colours are rounded twice on this path, so 200 at alpha 128 becomes 100 and
        // then 199.
        UnpremultiplyAndBleed(img, seen);
        img.form = uint16_t(kTexEdgeBled | seen.Flags());
    }
}

bool DecodePng(const void* bytes, size_t size, TexImage& out, std::string* error) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!bytes || size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return Fail(error, "not a PNG file (no PNG signature)");
    // stb takes the length as an int, so a larger size would not survive the casts below.
    if (size > size_t(INT32_MAX)) return Fail(error, "PNG file too large");
    const auto* in = static_cast<const stbi_uc*>(bytes);
    // stb grows its buffer to what an IDAT header claims before it reads the chunk, and copies from an
    // empty first IDAT into a null buffer.
    if (std::string why; !CheckPngChunksFit(in, size, &why))
        return Fail(error, "PNG does not decode: " + why);
    int w = 0, h = 0, channels = 0;
    // Reads the dimensions alone, so the size limits can refuse a huge picture before stb
    // allocates its pixels.
    if (!stbi_info_from_memory(in, int(size), &w, &h, &channels))
        return Fail(error, std::string("PNG header does not decode: ") + stbi_failure_reason());
    if (!CheckImageLimits(uint64_t(w), uint64_t(h), error) || !CheckSpriteSize(w, h, error)) return false;
    // The final 4 asks for RGBA whatever the file stores; `channels` still receives the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(in, int(size), &w, &h, &channels, 4);
    if (!pixels) return Fail(error, std::string("PNG does not decode: ") + stbi_failure_reason());
    out.width = w;
    out.height = h;
    out.pivotX = out.pivotY = 0.5f;
    // Opaque and invisible are not looked for here, so their flags stay unset even where they
    // would hold.
    out.form = kTexPremultiplied;
    out.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    PremultiplyRgba(out.rgba.data(), size_t(w) * size_t(h));
    return true;
}

}  // namespace render
