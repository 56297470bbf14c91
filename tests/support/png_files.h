#pragma once
// PNG files for tests of the photo readers: a small picture in the game's photo form, and the
// damage a hostile file would carry.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/png_codec.h"

namespace testing_support {

inline render::RgbImage Gradient(int w, int h) {
    render::RgbImage img{w, h, std::vector<uint8_t>(std::size_t(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.rgb.data() + (std::size_t(y) * w + x) * 3;
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x ^ y);
        }
    return img;
}

// A picture with these text chunks.
inline std::vector<uint8_t> PngWithTexts(const std::vector<render::PngText>& texts, int w = 16, int h = 16) {
    std::vector<uint8_t> png;
    render::EncodeRgbPng(Gradient(w, h), texts, png);
    return png;
}

inline uint32_t PngCrc(const uint8_t* p, std::size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Rewrites the IHDR's width and height (and its CRC), as a hostile file would claim them.
inline std::vector<uint8_t> WithClaimedSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    auto put = [](uint8_t* p, uint32_t v) {
        p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
    };
    uint8_t* ihdr = png.data() + 8;  // length(4) "IHDR"(4) data(13) crc(4)
    put(ihdr + 8, w);
    put(ihdr + 12, h);
    put(ihdr + 21, PngCrc(ihdr + 4, 17));
    return png;
}

// `png` with a chunk of `type` after the IHDR whose header claims `length` bytes, of which the file
// holds only `held` (zeros): the shape of a file that makes a reader allocate what it is told.
inline std::vector<uint8_t> WithClaimingChunk(std::vector<uint8_t> png, const char* type, uint32_t length,
                                              std::size_t held) {
    std::vector<uint8_t> chunk{uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8),
                               uint8_t(length)};
    chunk.insert(chunk.end(), type, type + 4);
    chunk.resize(chunk.size() + held);
    png.insert(png.begin() + 8 + 25, chunk.begin(), chunk.end());  // after the signature and the IHDR
    return png;
}

}  // namespace testing_support
