#pragma once
// Capturing the frame the world cameras have drawn, for photo mode. Call it from a post-render step:
// the world is drawn by then and the UI is not yet, so the picture shows the scene without the
// screen's buttons (engine/world.h has the order of a frame).
#include "platform/render/png_codec.h"

namespace render {
class Graphics;
}

namespace device {

class FrameCapture {
  public:
    virtual ~FrameCapture() = default;
    // The frame so far, 24-bit RGB at the logical frame's size. False (and `out` empty) when there
    // is nothing to read.
    virtual bool Capture(render::RgbImage& out) = 0;
};

// Reads the renderer's logical frame (720 x 1280).
class GraphicsFrameCapture final : public FrameCapture {
  public:
    explicit GraphicsFrameCapture(const render::Graphics* graphics) : graphics_(graphics) {}
    bool Capture(render::RgbImage& out) override;

  private:
    const render::Graphics* graphics_;
};

// Tests: hands out `picture`, or fails when it is empty; counts the calls.
class FixedFrameCapture final : public FrameCapture {
  public:
    render::RgbImage picture;
    int captures = 0;
    bool Capture(render::RgbImage& out) override {
        ++captures;
        out = picture;
        return !out.empty();
    }
};

}  // namespace device
