#pragma once
// The .tex sprite file: a 32-byte header and LZ4 block data of RGBA8 rows.
//
//   offset size field
//        0    4 magic "DTEX"
//        4    2 version (1), little endian like every field below
//        6    2 flags: bit 0 premultiplied alpha (else straight), bit 1 LZ4 block compressed (else
//                 raw rows), bit 2 edges bled (straight pixels only: every fully transparent texel
//                 next to a visible one carries that neighbour's colour), bit 3 opaque (every alpha
//                 is 255), bit 4 invisible (every alpha is 0). Bits 2 to 4 are promises the writer
//                 checked; a file without them is read the same, only more slowly.
//        8    4 width in pixels  (1..16384)
//       12    4 height in pixels (1..16384)
//       16    4 pivot x, float32, 0 = left edge, 1 = right edge
//       20    4 pivot y, float32, 0 = bottom edge, 1 = top edge
//       24    4 raw size: width * height * 4
//       28    4 payload size: bytes after the header (compressed size, or raw size if not compressed)
//       32      payload: rows top first, 4 bytes a pixel in the order R, G, B, A
//
// The pixels reach the renderer in the form it draws (premultiplied where it has the premultiplied
// blend, straight with bled edges where it has not): a file already in that form is uploaded as
// decoded, with no pass over its pixels. The content build writes edge-bled straight pixels.
//
// Everything is checked before a byte is decoded, so a truncated or corrupt file is refused with a
// message and never read past its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace render {

inline constexpr char kTexMagic[4] = {'D', 'T', 'E', 'X'};
inline constexpr uint16_t kTexVersion = 1;
inline constexpr size_t kTexHeaderSize = 32;
inline constexpr int kTexMaxSide = 16384;
// The most pixel memory one sprite may take (4096 x 4096 RGBA8). A file is measured against this,
// and against its own size, before a byte is allocated for its pixels.
inline constexpr uint64_t kMaxImageBytes = uint64_t(64) << 20;
// One LZ4 block byte can stand for at most 255 decoded bytes, so a payload that claims more is a lie.
inline constexpr uint64_t kLz4MaxExpansion = 255;

// The largest sprite side the game loads and dressup-check passes, .tex or PNG: the size up to
// which tests/platform/render/software_fill_test.cpp shows every turned, scaled and edge-crossing
// placement drawn on the software renderer (SDL 2.26.5's own triangle fill reads out of bounds
// for some from about 900 pixels up), and 64 MiB of pixels, already a lot for a phone.
inline constexpr int kMaxSpriteSide = 4096;

// Refuses a sprite larger than kMaxSpriteSide on either side, with a message saying so.
bool CheckSpriteSize(int width, int height, std::string* error);

enum TexFlags : uint16_t {
    kTexPremultiplied = 1u << 0,
    kTexLz4 = 1u << 1,
    kTexEdgeBled = 1u << 2,
    kTexOpaque = 1u << 3,
    kTexInvisible = 1u << 4,
};
// The flags that describe the pixels rather than their storage.
inline constexpr uint16_t kTexFormFlags = kTexPremultiplied | kTexEdgeBled | kTexOpaque | kTexInvisible;

struct TexHeader {
    int width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    uint16_t flags = 0;
    uint32_t rawSize = 0;
    uint32_t payloadSize = 0;
};

// RGBA8, top row first, width * height * 4 bytes, in the form `form` says (kTexFormFlags bits;
// premultiplied unless told otherwise).
struct TexImage {
    int width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    std::vector<uint8_t> rgba;
    uint16_t form = kTexPremultiplied;

    bool premultiplied() const { return form & kTexPremultiplied; }
    bool opaque() const { return form & kTexOpaque; }
    bool invisible() const { return form & kTexInvisible; }
};

// Checks the header and that the payload fits the buffer; does not decode.
bool ReadTexHeader(const void* bytes, size_t size, TexHeader& out, std::string* error);

// Decodes the pixels of a file whose header was read into `dst` (at least header.rawSize bytes),
// e.g. straight into a locked streaming texture, in the form the file stores them.
bool DecodeTexPixels(const void* bytes, size_t size, const TexHeader& header, uint8_t* dst,
                     std::string* error);

// Header + pixels into `out`, in the file's form (out.form). `out.rgba` keeps its capacity, so a
// loader that reuses one TexImage for a batch of sprites allocates only when a picture is bigger
// than any before it.
bool ReadTexFile(const void* bytes, size_t size, TexImage& out, std::string* error);

// Writes the image in its form (image.form). compressionLevel 0 uses the fast LZ4 compressor;
// 1..12 use LZ4 HC at that level (smaller files, same decode speed, slower to write).
std::string EncodeTexFile(const TexImage& image, int compressionLevel = 0);

// Sides within 1..kTexMaxSide and pixel memory within kMaxImageBytes.
bool CheckImageLimits(uint64_t width, uint64_t height, std::string* error);

// PNG, and nothing else whatever the bytes hold, into premultiplied RGBA8, pivot left at the centre.
// The header's size passes CheckImageLimits before the pixels are decoded.
bool DecodePng(const void* bytes, size_t size, TexImage& out, std::string* error);

// Straight RGBA8 -> premultiplied, in place, rounding to nearest.
void PremultiplyRgba(uint8_t* rgba, size_t pixelCount);

// Converts `image` into the form a renderer draws, in one pass when it is not in that form already
// (none when it is), and notes on the way whether it is opaque or invisible:
//  - premultiplied: straight pixels are premultiplied;
//  - straight: premultiplied pixels are divided by their alpha, and each fully transparent texel
//    next to a visible one takes that neighbour's colour, so that filtering pulls no black into
//    an edge (no dark fringe).
void ConvertTexForm(TexImage& image, bool premultiplied);

}  // namespace render
