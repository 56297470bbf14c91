/*
 * Draws small worlds on an off-screen surface and reads single pixels back to check what ended up
 * where. Each test writes solid-colour sprite files, places them with Picture and steps the world,
 * which draws the frame through the render system set as its presenter. The pixels show camera
 * placement, sorting order and the point at which post-render callbacks run. The last test checks
 * instead that a collider takes its area from the sprite. Files have to be written before the
 * sprite is loaded, and the world has to be stepped before a pixel is read.
 */
#include "platform/render/render_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_probe.h"
#include "support/sprite_files.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using enginetest::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Fills the whole frame, as a UI canvas over the world would.
class GreenOverlay : public render::Renderer {
  public:
    // Puts this renderer in the overlay pass, which comes after the post-render callbacks, instead
    // of among the world's sprites.
    bool overlay() const override { return true; }
    void Draw(render::DrawContext& ctx) override {
        SDL_SetRenderDrawColor(ctx.graphics.renderer(), 0, 255, 0, 255);
        SDL_RenderFillRect(ctx.graphics.renderer(), nullptr);
    }
};

// The order of the members is the order of dependence: resources use the graphics, the world uses
// the resources, and the system uses the world and the graphics. Destruction runs the other way,
// so each goes before what it was given.
class RenderSystemTest : public ::testing::Test {
  protected:
    enginetest::ScratchDir dir;
    std::unique_ptr<render::Graphics> graphics = render::Graphics::CreateSurface();
    render::Resources resources{dir.path(), graphics.get()};
    engine::World world{engine::WorldServices{.resources = &resources}};
    render::RenderSystem system{world, graphics.get()};
    render::Camera* camera = nullptr;

    void SetUp() override {
        ASSERT_NE(graphics, nullptr);
        // Without a presenter Step would not draw, and the tests never call the render system
        // themselves.
        world.SetPresenter(&system);
        camera = world.CreateObject("Main Camera")->AddComponent<render::Camera>();
        // Opaque black, the value the tests expect wherever no sprite covers the background.
        camera->backgroundColor = {0, 0, 0, 1};
    }
    render::SpriteRenderer* Picture(const char* name, Vec2 at, const char* path, int order = 0) {
        GameObject* go = world.CreateObject(name);
        go->transform().localPosition = {at.x, at.y, 0};
        auto* sr = go->AddComponent<render::SpriteRenderer>();
        sr->sprite = resources.LoadSprite(path);
        sr->sortingOrder = order;
        return sr;
    }
    // The frame is rows from the top with four bytes per pixel, so (360, 640) starts at byte (640
    // * 720 + 360) * 4 = 1,844,640.
    static Rgba PixelOf(const std::vector<unsigned char>& frame, int x, int y) {
        const unsigned char* p = &frame[(size_t(y) * render::kLogicalWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba Pixel(int x, int y) const {
        std::vector<unsigned char> frame;
        EXPECT_TRUE(graphics->ReadFrame(frame));
        return PixelOf(frame, x, y);
    }
};

TEST_F(RenderSystemTest, SpriteIsDrawnWhereTheCameraPutsIt) {
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/red", 100, 100, kRed));
    Picture("Red", {1, 0}, "Sprites/red");  // 1 x 1 units centred on (1, 0): pixels 410..510, 590..690
    world.Step();
    EXPECT_EQ(Pixel(460, 640), kRed);
    // Five pixels in from the top left corner at (410, 590); the next check is the same at the
    // bottom right.
    EXPECT_EQ(Pixel(415, 595), kRed);
    EXPECT_EQ(Pixel(505, 685), kRed);
    // Six pixels left of the sprite, then six below it. The last point is the world's origin,
    // which would be red if the object's position were ignored.
    EXPECT_EQ(Pixel(404, 640), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(460, 696), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(360, 640), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderSystemTest, HigherSortingOrderDrawsOnTop) {
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/red", 100, 100, kRed));
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/blue", 100, 100, kBlue));
    // Blue covers x 310 to 410 and red 360 to 460. Pixel 380 lies in both and 430 only in red.
    // Blue is created first, so tree order alone would put red on top.
    Picture("Blue", {0, 0}, "Sprites/blue", 1);
    Picture("Red", {0.5f, 0}, "Sprites/red", 0);
    world.Step();
    EXPECT_EQ(Pixel(380, 640), kBlue) << "the later object drew over the higher sorting order";
    EXPECT_EQ(Pixel(430, 640), kRed);
}

TEST_F(RenderSystemTest, PostRenderSeesTheWorldButNotTheOverlay) {
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/red", 100, 100, kRed));
    Picture("Red", {0, 0}, "Sprites/red");
    world.CreateObject("Canvas")->AddComponent<GreenOverlay>();
    Rgba seen{};
    auto* photo = world.CreateObject("Photo")->AddComponent<enginetest::Probe>();
    // Runs inside Step while the frame is still being drawn, so it reads the target as it is at
    // that moment. The same pixel is read again after Step, when the overlay has covered it.
    photo->onPostRender = [&](enginetest::Probe&) { seen = Pixel(360, 640); };
    world.Step();
    EXPECT_EQ(seen, kRed);
    EXPECT_EQ(Pixel(360, 640), (Rgba{0, 255, 0, 255})) << "the overlay was not drawn over the world";
}

TEST_F(RenderSystemTest, ColliderWithoutASizeTakesThePicturesArea) {
    // 200 x 100 px with its pivot at the bottom-left corner: 2 x 1 units up and right of the origin.
    ASSERT_TRUE(enginetest::WriteSolidTex(dir.path(), "Sprites/wide", 200, 100, kRed, 0, 0));
    render::SpriteRenderer* sr = Picture("Wide", {0, 0}, "Sprites/wide");
    // The sprite is already set when the collider is added, and the size is checked without a step
    // in between.
    auto* col = sr->gameObject()->AddComponent<render::BoxCollider2D>();
    EXPECT_FLOAT_EQ(col->size.x, 2);
    EXPECT_FLOAT_EQ(col->size.y, 1);
    // An area centred on the object would span x -1 to 1 and miss this point, so the check shows
    // that the pivot is followed.
    EXPECT_TRUE(col->ContainsWorldPoint({1.9f, 0.9f}));
    EXPECT_FALSE(col->ContainsWorldPoint({-0.1f, 0.5f}));
    // The same through the screen: (510, 590) is world (1.5, 0.5), inside, and (310, 590) is world
    // (-0.5, 0.5), left of the picture.
    EXPECT_EQ(world.RaycastAll({360 + 150, 640 - 50}), sr->gameObject());
    EXPECT_EQ(world.RaycastAll({360 - 50, 640 - 50}), nullptr);
}

}  // namespace
