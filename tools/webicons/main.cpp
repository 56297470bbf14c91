// dressup-webicons FRAME CX CY SIDE OUT SIZE [OUT SIZE ...]: the browser build's app icons, cut
// from a frame the game drew (the title, played headless on the browser's pack): the square of
// SIDE frame pixels about (CX, CY), scaled to each SIZE and written as PNG to its OUT.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#include <stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "platform/render/graphics.h"

namespace {

bool Number(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 1 << 16) return false;
    out = int(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int cx = 0, cy = 0, side = 0;
    if (argc < 7 || argc % 2 != 1 || !Number(argv[2], cx) || !Number(argv[3], cy) || !Number(argv[4], side) ||
        side == 0) {
        std::fprintf(stderr, "usage: dressup-webicons FRAME CX CY SIDE OUT SIZE [OUT SIZE ...]\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* frame = stbi_load(argv[1], &w, &h, &n, 4);
    if (!frame) {
        std::fprintf(stderr, "dressup-webicons: %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    const int x0 = cx - side / 2, y0 = cy - side / 2;
    if (x0 < 0 || y0 < 0 || x0 + side > w || y0 + side > h) {
        std::fprintf(stderr, "dressup-webicons: the square of %d about (%d, %d) leaves the %d x %d frame\n",
                     side, cx, cy, w, h);
        stbi_image_free(frame);
        return 1;
    }
    std::vector<unsigned char> square(std::size_t(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side * 4; ++x)
            square[std::size_t(y) * side * 4 + x] = frame[(std::size_t(y0 + y) * w + x0) * 4 + x];
    stbi_image_free(frame);
    int rc = 0;
    for (int i = 5; i + 1 < argc; i += 2) {
        int size = 0;
        if (!Number(argv[i + 1], size) || size == 0) {
            std::fprintf(stderr, "dressup-webicons: '%s' is not a size in pixels\n", argv[i + 1]);
            return 2;
        }
        std::vector<unsigned char> icon(std::size_t(size) * size * 4);
        if (!stbir_resize_uint8_srgb(square.data(), side, side, 0, icon.data(), size, size, 0, 4, 3, 0) ||
            !render::WritePng(argv[i], icon.data(), size, size)) {
            std::fprintf(stderr, "dressup-webicons: cannot write %s\n", argv[i]);
            rc = 1;
        }
    }
    return rc;
}
