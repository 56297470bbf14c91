// The frame's place in a window drawn by a GPU renderer: letterboxed in the middle of the window's
// drawable, while the frame is being drawn as much as between frames (the frame is the renderer's
// target then, and the renderer's own output size is the frame's).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "../ui/ui_test_world.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"

namespace {

// A window on a GPU renderer (asked by name: the offscreen driver makes GL contexts with Mesa's
// EGL, kept even on a CPU rasteriser); null where there is none.
std::unique_ptr<render::Graphics> GpuWindow(int width, int height, std::string& why) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    render::GraphicsOptions o;
    o.windowWidth = width;
    o.windowHeight = height;
    o.vsync = false;
    auto g = render::Graphics::Create(o, &why);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (!g) return nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(g->renderer(), &info);
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) {
        why = std::string("no GL renderer here (") + info.name + ")";
        return nullptr;
    }
    return g;
}

TEST(GraphicsWindow, TheFrameIsLetterboxedInTheWindowOnAGpuRenderer) {
    std::string error;
    // The frame 360 x 640 at half scale, 130 pixels of letterbox above and below.
    auto g = GpuWindow(360, 900, error);
    if (!g) GTEST_SKIP() << error;

    auto expectMapping = [&](const char* when) {
        const engine::Vec2 top = g->WindowToLogical(0, 130), middle = g->WindowToLogical(180, 450);
        EXPECT_NEAR(top.x, 0, 1) << when;
        EXPECT_NEAR(top.y, 0, 1) << when;
        EXPECT_NEAR(middle.x, render::kLogicalWidth / 2.0, 1) << when;
        EXPECT_NEAR(middle.y, render::kLogicalHeight / 2.0, 1) << when;
    };
    expectMapping("between frames");
    g->BeginFrame({1, 1, 1, 1});
    expectMapping("while the frame is drawn");
    g->EndFrame();
    expectMapping("after the present");
}

// A frame the window shows larger than 720 x 1280 (a phone's canvas at pixel ratio 3: 1170 device
// pixels across) is drawn at that size, its text rasterised at that scale; a smaller window keeps
// the logical frame. Screenshots and photos read 720 x 1280 either way, the label where it was.
TEST(GraphicsWindow, AFrameShownLargerIsDrawnAtTheWindowsOwnResolution) {
    const std::filesystem::path pack =
        std::filesystem::temp_directory_path() / ("dressup_hidpi_" + std::to_string(getpid()));
    std::filesystem::create_directories(pack / "Fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               pack / "Fonts" / "DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    struct Case {
        int width, height;
        float scale;
    };
    float logicalGlyphHeight = 0;
    for (const Case c :
         {Case{450, 800, 1}, Case{720, 1280, 1}, Case{1170, 2532, 1.625f}, Case{1440, 2560, 2}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::string why;
        auto g = GpuWindow(c.width, c.height, why);
        if (!g) GTEST_SKIP() << why;
        {
            render::Resources resources(pack, g.get());
            ui::test::UiWorld ui(engine::WorldServices{.resources = &resources});
            render::RenderSystem system(ui.world, g.get());
            ui.world.SetPresenter(&system);
            engine::GameObject* page = ui.world.CreateObject("Page", &ui.canvasGo->transform());
            page->AddComponent<ui::RectTransform>()->SetStretch();
            page->AddComponent<ui::Image>()->raycastTarget = false;  // white, so ink shows dark
            auto* label = ui.Box("Label", 100, 1000, 400, 100)->AddComponent<ui::Text>();
            label->text = "Dress";
            label->fontSize = 60;
            label->color = {0, 0, 0, 1};
            ui.world.Step();
            EXPECT_NEAR(g->frameScale(), c.scale, 0.002f);
            const float glyphHeight = label->glyphPixels().y;
            if (c.scale == 1) logicalGlyphHeight = glyphHeight;
            ASSERT_GT(logicalGlyphHeight, 0);
            EXPECT_NEAR(glyphHeight, logicalGlyphHeight * c.scale, 2)
                << "the text is not rasterised at the frame's scale";
            std::vector<unsigned char> frame;
            ASSERT_TRUE(g->ReadFrame(frame));
            ASSERT_EQ(frame.size(), std::size_t(render::kLogicalWidth) * render::kLogicalHeight * 4);
            int inkInside = 0, inkOutside = 0;
            for (int y = 0; y < render::kLogicalHeight; ++y)
                for (int x = 0; x < render::kLogicalWidth; ++x) {
                    const unsigned char* p = &frame[(std::size_t(y) * render::kLogicalWidth + x) * 4];
                    if (p[0] + p[1] + p[2] >= 3 * 128) continue;
                    const bool inBox = x >= 100 && x < 500 && y >= 1280 - 1100 && y < 1280 - 1000;
                    (inBox ? inkInside : inkOutside)++;
                }
            EXPECT_GT(inkInside, 500) << "the label is missing from the frame read back";
            EXPECT_EQ(inkOutside, 0) << "the frame read back is not the logical frame";
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(pack, ec);
}

}  // namespace
