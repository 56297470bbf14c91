/*
 * Packs the renderer's four-byte pixels into a three-byte picture, emptying the output first so a
 * failed read leaves no old picture.
 */
#include "platform/device/frame_capture.h"

#include "platform/render/graphics.h"

namespace device {

bool GraphicsFrameCapture::Capture(render::RgbImage& out) {
    out = {};
    if (!graphics_ || !graphics_->ReadFrame(rgba_)) return false;
    const std::size_t pixels = std::size_t(render::kLogicalWidth) * render::kLogicalHeight;
    out.width = render::kLogicalWidth;
    out.height = render::kLogicalHeight;
    out.rgb.resize(pixels * 3);
    const unsigned char* src = rgba_.data();
    uint8_t* dst = out.rgb.data();
    // Drops each fourth byte: pixel 2 moves from offset 8 to 6.
    for (std::size_t i = 0; i < pixels; ++i, src += 4, dst += 3) dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
    return true;
}

}  // namespace device
