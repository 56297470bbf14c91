#pragma once
// Draws a UI world into the software frame (render::Graphics::CreateSurface) with a temporary
// content pack that holds the real DejaVu font, and reads pixels back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "ui_test_world.h"

namespace ui::test {

inline constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class UiFrame : public testing::Test {
  protected:
    UiFrame() {
        static int serial = 0;
        pack = std::filesystem::temp_directory_path() /
               ("dressup_ui_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(pack / "Fonts");
        std::filesystem::copy_file(kSystemFont, pack / "Fonts" / "DejaVuSans.ttf");
        std::string err;
        graphics = render::Graphics::CreateSurface(&err);
        EXPECT_TRUE(graphics) << err;
        resources = std::make_unique<render::Resources>(pack, graphics.get());
        ui = std::make_unique<UiWorld>(engine::WorldServices{.resources = resources.get()});
        system = std::make_unique<render::RenderSystem>(ui->world, graphics.get());
        ui->world.SetPresenter(system.get());
        // A white page behind everything, so ink shows as dark pixels.
        engine::GameObject* page = ui->world.CreateObject("Page", &ui->canvasGo->transform());
        page->AddComponent<RectTransform>()->SetStretch();
        page->AddComponent<Image>()->raycastTarget = false;
    }
    ~UiFrame() override {
        // Textures before the renderer that made them; the render system before its world.
        system.reset();
        ui.reset();
        resources.reset();
        graphics.reset();
        std::error_code ec;
        std::filesystem::remove_all(pack, ec);
    }

    void Draw() {
        ui->world.Step();
        ASSERT_TRUE(graphics->ReadFrame(frame));
    }
    const unsigned char* Px(int x, int y) const {
        return &frame[(std::size_t(y) * render::kLogicalWidth + x) * 4];
    }
    bool Dark(int x, int y) const {
        const unsigned char* p = Px(x, y);
        return p[0] + p[1] + p[2] < 3 * 128;
    }
    // Bounding box (screen pixels) of the dark pixels inside a screen rectangle; empty if none.
    struct Box {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, count = 0;
        bool empty() const { return count == 0; }
        int width() const { return x1 - x0 + 1; }
        int height() const { return y1 - y0 + 1; }
    };
    Box Ink(int x0 = 0, int y0 = 0, int x1 = render::kLogicalWidth, int y1 = render::kLogicalHeight) const {
        Box b;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Dark(x, y)) {
                    b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
                    ++b.count;
                }
        return b;
    }

    std::filesystem::path pack;
    std::unique_ptr<render::Graphics> graphics;
    std::unique_ptr<render::Resources> resources;
    std::unique_ptr<UiWorld> ui;
    std::unique_ptr<render::RenderSystem> system;
    std::vector<unsigned char> frame;
};

}  // namespace ui::test
