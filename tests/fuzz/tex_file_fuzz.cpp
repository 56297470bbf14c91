// libFuzzer target for the .tex sprite reader: any bytes as a pack's texture file. Whatever is
// refused says why; whatever is read holds exactly width * height * 4 bytes within the stated limits
// (a read never allocates more than the limit) and writes back to the same pixels. Built by `./dev fuzz
// tex_file`.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/render/texture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    render::TexImage image;
    std::string error;
    if (!render::ReadTexFile(bytes, size, image, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!render::CheckImageLimits(uint64_t(image.width), uint64_t(image.height), nullptr)) std::abort();
    if (image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) std::abort();
    // What was read writes back and reads again to the same pixels.
    render::TexImage again;
    const std::string file = render::EncodeTexFile(image);
    if (!render::ReadTexFile(file.data(), file.size(), again, &error) || again.rgba != image.rgba)
        std::abort();
    return 0;
}
