// libFuzzer target for the game's PNG sprite decoder: any bytes as a ".png" in the pack. Only a PNG
// decodes (never another format stb_image knows), within the size limits, into premultiplied pixels.
// Built by `./dev fuzz png_decode`.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/render/texture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    render::TexImage image;
    std::string error;
    if (!render::DecodePng(bytes, size, image, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (size < 8 || std::memcmp(bytes, "\x89PNG", 4) != 0) std::abort();
    if (!render::CheckImageLimits(uint64_t(image.width), uint64_t(image.height), nullptr)) std::abort();
    if (image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) std::abort();
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (image.rgba[i + size_t(c)] > image.rgba[i + 3]) std::abort();
    return 0;
}
