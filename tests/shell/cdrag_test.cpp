// Dragging a pet sticker: the press lands on its collider, and the sticker follows the pointer with
// the offset it had at the press, without a jump, and never leaves the character view.
#include "shell/cdrag.h"

#include <gtest/gtest.h>

#include "dressup/dressup_world.h"
#include "platform/render/box_collider.h"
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
    const engine::Vec2 path[] = {
        {press.x + 5, press.y}, {press.x + 40, press.y - 30}, {press.x - 60, press.y + 40}};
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
    w.world().QueueInput({T::PointerUp, {press.x - 60, press.y + 40}});
    w.world().Step();
}

// Wherever the pointer goes (under the grid, off the screen, behind the top bar), the sticker's touch
// area stays inside the character view, at the nearest place to the pointer.
TEST(CDrag, AStickerStaysInsideTheCharacterView) {
    DressupWorld w;
    w.Open(0);
    engine::GameObject* sticker = w.gm().PlaceSticker(w.Code(dressup::test::DM::Pet) + 1, 1.5f, 1.f);
    w.Frames(1);
    render::Camera* cam = w.world().FindObjectOfType<render::Camera>();
    const auto* drag = sticker->GetComponent<shell::CDrag>();
    ASSERT_TRUE(drag && drag->bounded);
    const engine::Vec2 half = sticker->GetComponent<render::BoxCollider2D>()->size * 0.35f * 0.5f;
    struct Place {
        const char* where;
        engine::Vec2 pointer;
        engine::Vec2 expected;  // in the view's own space
    };
    const engine::Vec2 lo = drag->boundsMin, hi = drag->boundsMax;
    const Place places[] = {{"under the grid", {360, 1150}, {0.f, lo.y + half.y}},
                            {"off the left edge", {-300, 500}, {lo.x + half.x, 0}},
                            {"above the screen", {700, -400}, {hi.x - half.x, hi.y - half.y}}};
    for (const Place& p : places) {
        const engine::Vec2 from = cam->WorldToScreenPoint(sticker->transform().position().xy());
        w.Drag(from, p.pointer);
        const engine::Vec3 local = sticker->transform().localPosition;
        EXPECT_GE(local.x - half.x, lo.x - 1e-4f) << p.where;
        EXPECT_LE(local.x + half.x, hi.x + 1e-4f) << p.where;
        EXPECT_GE(local.y - half.y, lo.y - 1e-4f) << p.where;
        EXPECT_LE(local.y + half.y, hi.y + 1e-4f) << p.where;
        if (p.expected.x != 0) {
            EXPECT_NEAR(local.x, p.expected.x, 1e-3) << p.where;
        }
        if (p.expected.y != 0) {
            EXPECT_NEAR(local.y, p.expected.y, 1e-3) << p.where;
        }
    }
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
