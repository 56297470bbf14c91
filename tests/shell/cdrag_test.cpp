// Dragging a pet sticker: the press lands on its collider, and the sticker follows the pointer with
// the offset it had at the press, without a jump and without bounds.
#include "shell/cdrag.h"

#include <gtest/gtest.h>

#include "dressup/dressup_world.h"
#include "platform/render/camera.h"

namespace {

using dressup::test::DressupWorld;
using T = engine::InputEvent::Type;

TEST(CDrag, AStickerPressedOffCentreKeepsItsOffsetThroughTheDrag) {
    DressupWorld w;
    w.Open(0);
    engine::GameObject* sticker = w.gm().PlaceSticker(w.Code(dressup::test::DM::Pet) + 1, 1.5f, 1.f);
    ASSERT_TRUE(sticker->GetComponent<shell::CDrag>());
    w.Frames(1);
    render::Camera* cam = w.world().FindObjectOfType<render::Camera>();
    ASSERT_TRUE(cam);
    // Pressed 0.2 right of and 0.1 below its centre.
    const engine::Vec2 centre = cam->WorldToScreenPoint({1.5f, 1.f});
    const engine::Vec2 press{centre.x + 20, centre.y + 10};
    w.world().QueueInput({T::PointerDown, press});
    w.world().Step();
    const engine::Vec2 path[] = {{press.x + 5, press.y}, {press.x + 40, press.y - 30}, {-200, 1500}};
    for (engine::Vec2 p : path) {
        w.world().QueueInput({T::PointerMove, p});
        w.world().Step();
        const engine::Vec2 at = cam->ScreenToWorld(p);
        const engine::Vec3 pos = sticker->transform().position();
        // After the drag threshold the sticker follows, always 0.2 left of and 0.1 above the pointer.
        if (p.x == press.x + 5) continue;
        EXPECT_NEAR(pos.x, at.x - 0.2f, 1e-4);
        EXPECT_NEAR(pos.y, at.y + 0.1f, 1e-4);
        EXPECT_EQ(pos.z, 0);
    }
    w.world().QueueInput({T::PointerUp, {-200, 1500}});
    w.world().Step();
    // Off the screen is allowed; the sticker stays where it was let go.
    EXPECT_LT(sticker->transform().position().x, -5.f);
}

TEST(CDrag, APressOutsideTheStickerLeavesItAlone) {
    DressupWorld w;
    w.Open(0);
    engine::GameObject* sticker = w.gm().PlaceSticker(w.Code(dressup::test::DM::Pet) + 2, 1.5f, 1.f);
    w.Frames(1);
    render::Camera* cam = w.world().FindObjectOfType<render::Camera>();
    const engine::Vec2 far = cam->WorldToScreenPoint({3.2f, 2.5f});
    w.Drag(far, {far.x - 200, far.y + 100});
    EXPECT_NEAR(sticker->transform().position().x, 1.5f, 1e-6);
    EXPECT_NEAR(sticker->transform().position().y, 1.f, 1e-6);
}

}  // namespace
