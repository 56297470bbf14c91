/*
 * Reads the renderer's frame into an image, which stays empty when there is no renderer or reading
 * fails.
 */
#include "platform/device/frame_capture.h"

#include "platform/render/graphics.h"

namespace device {

bool GraphicsFrameCapture::Capture(render::RgbImage& out) {
    out = {};
    if (!graphics_ || !graphics_->ReadFrameRgb(out.rgb)) return false;
    out.width = render::kLogicalWidth;
    out.height = render::kLogicalHeight;
    return true;
}

}  // namespace device
