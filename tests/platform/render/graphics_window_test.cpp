// The frame's place in a window drawn by a GPU renderer: letterboxed in the middle of the window's
// drawable, while the frame is being drawn as much as between frames (the frame is the renderer's
// target then, and the renderer's own output size is the frame's).
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/graphics.h"

namespace {

TEST(GraphicsWindow, TheFrameIsLetterboxedInTheWindowOnAGpuRenderer) {
    // The offscreen driver makes GL contexts with Mesa's EGL; asked by name, the renderer is kept
    // even on a CPU rasteriser.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    render::GraphicsOptions o;
    o.windowWidth = 360;
    o.windowHeight = 900;  // frame 360 x 640 at half scale, 130 pixels of letterbox above and below
    o.vsync = false;
    std::string error;
    auto g = render::Graphics::Create(o, &error);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (!g) GTEST_SKIP() << "no window here: " << error;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(g->renderer(), &info);
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) GTEST_SKIP() << "no GL renderer here (" << info.name << ")";

    auto expectMapping = [&](const char* when) {
        const engine::Vec2 top = g->WindowToLogical(0, 130), middle = g->WindowToLogical(180, 450);
        EXPECT_NEAR(top.x, 0, 1) << when;
        EXPECT_NEAR(top.y, 0, 1) << when;
        EXPECT_NEAR(middle.x, render::kLogicalWidth / 2, 1) << when;
        EXPECT_NEAR(middle.y, render::kLogicalHeight / 2, 1) << when;
    };
    expectMapping("between frames");
    g->BeginFrame({1, 1, 1, 1});
    expectMapping("while the frame is drawn");
    g->EndFrame();
    expectMapping("after the present");
}

}  // namespace
