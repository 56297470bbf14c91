#include "platform/device/rounded_panel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/render/read_square.h"
#include "platform/render/software_fill.h"

namespace device {
namespace {

struct PanelCase {
    const char* name;
    ui::Rect rect;
    float radius;
    engine::Color color;
};

// The panels the ad pages, the banner and the toasts draw: a big card, a pill, a circle, small
// badges at fractional places, translucent and opaque.
const PanelCase kPanels[] = {
    {"Card", {40.f, 30.f, 300.f, 330.f}, 40, {1.f, 0.95f, 0.97f, 1}},
    {"TranslucentDisc", {120.5f, 80.25f, 150, 150}, 75, {1, 1, 1, 0.85f}},
    {"Pill", {10.3f, 300.6f, 320.2f, 48}, 24, {0.98f, 0.82f, 0.3f, 1}},
    {"SmallBadge", {201.7f, 13.1f, 88.4f, 40.9f}, 10, {0.36f, 0.56f, 0.98f, 0.6f}},
    {"SquareCorners", {5, 5, 60, 30}, 0, {0.2f, 0.1f, 0.3f, 0.5f}},
    // Edges meeting exactly on a pixel centre: SDL blends that pixel once per triangle.
    {"PillOnWholePixels", {248, 30, 120, 48}, 24, {0.36f, 0.56f, 0.98f, 1}},
    {"TranslucentPillOnWholePixels", {10, 100, 200, 52}, 26, {0.9f, 0.3f, 0.5f, 0.7f}},
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class StillPanels : public ::testing::TestWithParam<PanelCase> {};

// A panel kept as a picture after it was drawn twice, and the same panel filled by SDL's own
// software renderer triangle by triangle (a target texture set): the same pixels, exactly, over a
// background of every colour and alpha.
TEST_P(StillPanels, GiveSdlsPixels) {
    const PanelCase& c = GetParam();
    std::string error;
    auto g = render::Graphics::CreateSurface(&error);
    ASSERT_NE(g, nullptr) << error;
    SDL_Renderer* r = g->renderer();
    auto background = [&] {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        for (int y = 0; y < 400; ++y) {
            SDL_SetRenderDrawColor(r, Uint8(y * 3), Uint8(y * 7), Uint8(y * 11), Uint8(255 - y));
            EXPECT_EQ(render::FillRect(r, SDL_FRect{0, float(y), 400, 1}), 0);
        }
    };
    auto draw = [&](bool game) {
        SDL_Texture* target = game ? nullptr
                                   : SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                                       render::kLogicalWidth, render::kLogicalHeight);
        SDL_SetRenderTarget(r, target);
        background();
        FillRoundedRect(*g, c.rect, c.radius, c.color);
        auto px = render::ReadSquare(r, 400);
        SDL_SetRenderTarget(r, nullptr);
        if (target) SDL_DestroyTexture(target);
        return px;
    };
    const std::size_t keptBefore = render::StillMeshes().meshes;
    draw(true);                      // seen once: filled by SDL as it is
    const auto second = draw(true);  // seen again: kept
    EXPECT_EQ(render::StillMeshes().meshes, keptBefore + 1) << "not kept as a picture";
    const auto kept = draw(true);
    const auto sdls = draw(false);
    for (const auto* game : {&second, &kept}) {
        int differ = 0, firstAt = -1;
        for (std::size_t i = 0; i < game->size(); ++i)
            if ((*game)[i] != sdls[i] && differ++ == 0) firstAt = int(i);
        EXPECT_EQ(differ, 0) << "first at (" << firstAt % 400 << ", " << firstAt / 400 << "): " << std::hex
                             << (firstAt >= 0 ? (*game)[std::size_t(firstAt)] : 0) << " against "
                             << (firstAt >= 0 ? sdls[std::size_t(firstAt)] : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, StillPanels, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace device
