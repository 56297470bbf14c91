// libFuzzer target for the outfit code a photo carries: any bytes as the code's text, and the same
// bytes as a whole photo file through the PNG reader. Whatever the code reader accepts must read
// back to itself through the writer (it takes only the writer's form), and the PNG reader must never
// hand out a picture bigger than its limits. Not part of the test binary (tests/CMakeLists.txt leaves
// tests/fuzz/ out). `./dev fuzz outfit_code SECONDS` builds and runs it; campaigns want
// -rss_limit_mb=4096:
//
// (A file may claim the largest picture the limits let through, about 30 MB of pixels; the
// sanitizer keeps such blocks mapped for a while, so the default 2 GB budget runs out.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "photo/outfit_code.h"
#include "platform/render/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const photo::CodeResult r = photo::DecodeOutfitCode(text);
    if (r.error == photo::CodeError::None && photo::EncodeOutfitCode(r.outfit) != text) std::abort();
    if (r.error != photo::CodeError::None && !r.outfit.values[1].empty()) std::abort();

    const render::PngLimits limits;
    render::PngHeader header;
    render::RgbImage picture;
    if (render::DecodeRgbPng(data, size, limits, header, picture, nullptr)) {
        if (picture.width <= 0 || picture.height <= 0 || picture.width > limits.maxSide ||
            picture.height > limits.maxSide ||
            picture.rgb.size() != std::size_t(picture.width) * std::size_t(picture.height) * 3)
            std::abort();
        for (const render::PngText& t : header.texts)
            if (t.text.size() > limits.maxChunkBytes) std::abort();
    }
    return 0;
}
