/*
 * Runs skeletons as components of a small engine world and checks both their state and the pixels
 * they leave in the frame. The fixture writes a sprite and a skeleton file into a scratch folder
 * and puts a camera over black; the tests then add components, step the world and read the frame
 * back. The files and the component's fields have to be in place before it is first asked whether
 * it is valid.
 */
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/sprite_files.h"

namespace skeleton {
namespace {

using enginetest::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// A 100 x 100 px red square on an arm that "wave" turns from 0 to 90 degrees over one second.
constexpr const char* kDoll = R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
    "slots": [{"name": "body", "bone": "arm", "attachment": "body"}],
    "skins": [{"name": "default", "attachments": {"body": {"body": {"path": "Sprites/red", "width": 100, "height": 100}}}}],
    "animations": {"wave": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}}}})";

class SkeletonComponentsTest : public ::testing::Test {
  protected:
    // Members are built top to bottom and destroyed in reverse. resources takes the folder and
    // graphics, world points to resources and system takes world, so reordering them would hand
    // out something not yet built.
    enginetest::ScratchDir dir;
    std::unique_ptr<render::Graphics> graphics = render::Graphics::CreateSurface();
    render::Resources resources{dir.path(), graphics.get()};
    engine::World world{engine::WorldServices{.resources = &resources}};
    render::RenderSystem system{world, graphics.get()};

    void SetUp() override {
        ASSERT_NE(graphics, nullptr);
        ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/red", 100, 100, kRed));
        enginetest::WriteBytes(dir.path() / "Skeletons/doll.json", kDoll);
        world.SetPresenter(&system);
        world.CreateObject("Main Camera")->AddComponent<render::Camera>()->backgroundColor = {0, 0, 0, 1};
    }
    // The path has no extension, though SetUp writes doll.json. The fields are filled in after
    // AddComponent returns, so nothing can load from this path earlier than that.
    SkeletonAnimation* Doll(const char* name, engine::Vec2 at) {
        engine::GameObject* go = world.CreateObject(name);
        go->transform().localPosition = {at.x, at.y, 0};
        auto* sa = go->AddComponent<SkeletonAnimation>();
        sa->skeletonDataPath = "Skeletons/doll";
        sa->animationName = "wave";
        sa->loop = false;
        return sa;
    }
    Rgba Pixel(int x, int y) const {
        std::vector<unsigned char> frame;
        EXPECT_TRUE(graphics->ReadFrame(frame));
        const unsigned char* p = &frame[(size_t(y) * render::kLogicalWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(SkeletonComponentsTest, WorldSkeletonLoadsByPathAnimatesAndDrawsThroughTheCamera) {
    SkeletonAnimation* doll = Doll("Doll", {1, 0});
    ASSERT_TRUE(doll->valid());
    world.Step();
    // 100 px at 100 px per unit: a 1 x 1 square centred on world (1, 0) = frame (460, 640).
    EXPECT_EQ(Pixel(460, 640), kRed);
    // The square covers x 410 to 510 and y 590 to 690. This probe is 5 px inside its corner and
    // the next is 6 px outside its left edge, which leaves room for the slight turn of a first
    // frame.
    EXPECT_EQ(Pixel(415, 595), kRed);
    EXPECT_EQ(Pixel(404, 640), kBlack);
    EXPECT_EQ(doll->lastDrawCalls(), 1);

    world.RunFrames(29);  // half a second at the fixed 1/60 s clock
    // One Step plus 29 frames is 30/60 = 0.5 s, where the linear key from 0 to 90 degrees gives
    // 45. Bone 1 is the arm, after the root.
    EXPECT_NEAR(doll->skeleton().Bones()[1].rotation, 45, 1e-3f);
    EXPECT_EQ(doll->state().GetCurrent(0)->AnimationName(), "wave");

    // A second character shares the data, not the pose.
    SkeletonAnimation* other = Doll("Other", {-1, 0});
    ASSERT_TRUE(other->valid());
    EXPECT_EQ(other->skeleton().DataPtr(), doll->skeleton().DataPtr());
    other->skeleton().Slots()[0].color = {0, 0, 0, 0};
    EXPECT_EQ(doll->skeleton().Slots()[0].color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(SkeletonComponentsTest, CopiedCharacterKeepsItsSkinButPlaysOnItsOwn) {
    SkeletonAnimation* doll = Doll("Doll", {0, 0});
    auto skin = std::make_shared<Skin>("Equips");
    // This skin is set at run time and is not in the file, so the copy can have it only if
    // Instantiate carries it over.
    doll->skeleton().SetSkin(skin);
    world.Step();
    engine::GameObject* copy = world.Instantiate(*doll->gameObject());
    auto* copied = copy->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(copied && copied->valid());
    EXPECT_EQ(copied->skeleton().GetSkin(), skin.get());
    EXPECT_NE(&copied->state(), &doll->state());
    EXPECT_EQ(copied->state().GetCurrent(0)->AnimationName(), "wave");
}

TEST_F(SkeletonComponentsTest, BrokenFileLeavesTheComponentInvalidAndTheGameRunning) {
    // The bone's parent is not in the file, so the load fails and there is no skeleton to draw;
    // the two frames run later must still pass, with no draw calls.
    enginetest::WriteBytes(dir.path() / "Skeletons/broken.json",
                           R"({"bones": [{"name": "a", "parent": "b"}]})");
    engine::GameObject* go = world.CreateObject("Broken");
    auto* sa = go->AddComponent<SkeletonAnimation>();
    sa->skeletonDataPath = "Skeletons/broken";
    EXPECT_FALSE(sa->valid());
    world.RunFrames(2);
    EXPECT_EQ(sa->lastDrawCalls(), 0);
}

TEST_F(SkeletonComponentsTest, UiSkeletonDrawsOnItsElementPivotInCanvasUnits) {
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    engine::GameObject* fx = world.CreateObject("Effect", &canvas->transform());
    auto* rt = fx->AddComponent<ui::RectTransform>();
    rt->anchoredPosition = {100, -200};  // pivot at canvas (460, 440) = frame (460, 840)
    auto* sg = fx->AddComponent<SkeletonGraphic>();
    sg->skeletonDataPath = "Skeletons/doll";
    sg->canvasUnitsPerPixel = 0.5f;  // the 100 px square is 50 canvas units
    world.Step();
    EXPECT_FALSE(sg->raycastTarget);
    EXPECT_EQ(Pixel(460, 840), kRed);
    // Half of 100 px gives x 435 to 485 and y 815 to 865, so this lies 3 px inside the corner and
    // (430, 840) lies 5 px outside the left edge.
    EXPECT_EQ(Pixel(438, 818), kRed);
    EXPECT_EQ(Pixel(430, 840), kBlack);
    EXPECT_EQ(sg->lastDrawCalls(), 1);
    EXPECT_EQ(sg->state().GetCurrent(0), nullptr);  // effects start on demand
}

}  // namespace
}  // namespace skeleton
