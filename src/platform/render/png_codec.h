#pragma once
// Photos as PNG files, through libpng: 24-bit RGB pictures with text chunks, written by the game and
// read back from files a player hands it (a photo dropped on the window).
//
// The reader treats every file as hostile. It refuses before it allocates anything big: the file
// size, the picture's sides and pixel count, every ancillary chunk's size and the number of chunks
// are capped (PngLimits), and only the form the writer makes is accepted (8-bit RGB, not
// interlaced). A broken file gives false and a message, never a crash or a read past its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// 8 bits per channel, three channels, rows top first, no padding.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    bool empty() const { return width <= 0 || height <= 0; }
};

// A tEXt chunk: a Latin-1 keyword of 1 to 79 characters and its text.
struct PngText {
    std::string key;
    std::string text;
};

struct PngLimits {
    std::size_t maxFileBytes = 32u << 20;
    int maxSide = 4096;
    std::size_t maxPixels = 10u << 20;      // a tall phone screen (1440 x 3200 is 4.6 M) with room to spare
    std::size_t maxChunkBytes = 64u << 10;  // any ancillary chunk (text included)
    unsigned maxAncillaryChunks = 64;
};

// Encodes `image` with `texts` placed before the pixel data, so a reader finds them without
// decoding the picture. zlib level 1..9; the default is the measured balance of size and time for
// a 720 x 1280 photo. False (and `out` empty) when libpng refuses.
bool EncodeRgbPng(const RgbImage& image, const std::vector<PngText>& texts, std::vector<uint8_t>& out,
                  int compressionLevel = 6);

// The same encoding a few rows at a time, for a thread that must not stop for the whole of it
// (a page's only thread, between frames): the bytes are EncodeRgbPng's. `image` and `texts` must
// outlive the encoder.
class PngRowEncoder {
  public:
    PngRowEncoder(const RgbImage& image, const std::vector<PngText>& texts, int compressionLevel = 6);
    ~PngRowEncoder();
    PngRowEncoder(const PngRowEncoder&) = delete;
    PngRowEncoder& operator=(const PngRowEncoder&) = delete;
    // Encodes up to `rows` more rows (at least one); true once the file is whole or has failed.
    bool Step(int rows);
    bool failed() const { return failed_; }
    // The file, once Step has returned true without failing.
    std::vector<uint8_t>& bytes() { return out_; }

  private:
    struct State;
    State* s_;
    std::vector<uint8_t> out_;
    bool failed_ = false, done_ = false;
};

// What a file says before its pixels: its size and the text chunks ahead of the picture data.
struct PngHeader {
    int width = 0, height = 0;
    std::vector<PngText> texts;
};

// Reads the header and the texts, checking the writer's form and `limits`; does not decode pixels.
bool ReadPngHeader(const void* bytes, std::size_t size, const PngLimits& limits, PngHeader& out,
                   std::string* error);
// The header and the picture.
bool DecodeRgbPng(const void* bytes, std::size_t size, const PngLimits& limits, PngHeader& header,
                  RgbImage& image, std::string* error);

// Every chunk of a PNG lies inside the file (its data and CRC before the end), and no IDAT is empty:
// a decoder allocates what a chunk header claims before it reads the chunk (libpng a text or
// palette chunk of 2 GiB despite its chunk limit, stb_image its picture buffer), and no encoder
// writes either. False, with the chunk and its claim, for a file that breaks this.
bool CheckPngChunksFit(const void* bytes, std::size_t size, std::string* error);

// Finds the text of `key` among `texts`; empty view and false when it is absent or appears twice.
bool FindPngText(const std::vector<PngText>& texts, std::string_view key, std::string_view& text);

}  // namespace render
