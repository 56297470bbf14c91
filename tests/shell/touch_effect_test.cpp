// The touch effect: every press on every screen but the first moves the sparkle to the finger and
// plays it from its first frame; it never takes the tap from what lies under it; on a squat screen
// its canvas keeps the reference height.
#include "shell/touch_effect.h"

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "shell/popup.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using testing_support::GameWorldOptions;
using Type = engine::InputEvent::Type;

shell::TouchEffect& Effect(GameWorld& g) {
    auto* t = g.world().FindObjectOfType<shell::TouchEffect>(true);
    EXPECT_NE(t, nullptr);
    return *t;
}

// Where the effect stands, in frame pixels, and how far into "effect" it is (-1: not playing).
struct Seen {
    engine::Vec2 at;
    float trackTime;
};
Seen Look(GameWorld& g) {
    shell::TouchEffect& t = Effect(g);
    const auto* canvas = t.gameObject()->GetComponentInParent<ui::Canvas>();
    const engine::Vec2 at = canvas->CanvasToScreen(t.GetComponent<ui::RectTransform>()->anchoredPosition);
    const skeleton::TrackEntry* e = t.skeletonView ? t.skeletonView->state().GetCurrent(0) : nullptr;
    if (e) {
        EXPECT_EQ(e->AnimationName(), "effect");
    }
    return {at, e ? e->trackTime : -1.f};
}

void Press(GameWorld& g, engine::Vec2 p) {
    g.world().QueueInput({Type::PointerDown, p});
    g.Frames(1);
    g.world().QueueInput({Type::PointerUp, p});
    g.Frames(1);
}

TEST(TouchEffect, EveryPressOnEveryScreenMovesAndRestartsIt) {
    GameWorld g;
    // The first screen (the one that made the managers) stays quiet.
    Press(g, {100, 100});
    EXPECT_EQ(Look(g).trackTime, -1);

    for (const char* screen : {"Title", "CharacterSelect", "MainGame"}) {
        SCOPED_TRACE(screen);
        g.Open(screen);
        Press(g, {200, 900});
        const Seen first = Look(g);
        EXPECT_FLOAT_EQ(first.at.x, 200);
        EXPECT_FLOAT_EQ(first.at.y, 900);  // frame pixels from the top, not mirrored
        g.Frames(6);
        const float later = Look(g).trackTime;
        EXPECT_GT(later, first.trackTime);
        // A second quick press elsewhere starts it again from the beginning, where it lands.
        Press(g, {600, 300});
        const Seen second = Look(g);
        EXPECT_FLOAT_EQ(second.at.x, 600);
        EXPECT_FLOAT_EQ(second.at.y, 300);
        EXPECT_LT(second.trackTime, later);
    }
    // Only a press plays it: moving the pointer or letting the frames pass does not.
    const Seen before = Look(g);
    g.world().QueueInput({Type::PointerMove, {50, 50}});
    g.Frames(1);
    EXPECT_FLOAT_EQ(Look(g).at.x, before.at.x);
}

// On the real start the splash plays no sparkle; the title, the next screen, does.
TEST(TouchEffect, QuietOnTheSplashOnlyWhenTheGameStartsForReal) {
    GameWorldOptions o;
    o.splash = true;
    GameWorld g(o);
    g.Frames(5);
    ASSERT_EQ(g.world().activeScene()->name(), "Splash");
    Press(g, {300, 300});
    EXPECT_EQ(Look(g).trackTime, -1);
    ASSERT_TRUE(g.FramesUntil([&] { return g.world().activeScene()->name() == "Title"; }, 900));
    Press(g, {300, 300});
    EXPECT_GE(Look(g).trackTime, 0);
    EXPECT_FLOAT_EQ(Look(g).at.y, 300);
}

TEST(TouchEffect, ATapThroughTheEffectStillReachesTheButtonUnderIt) {
    GameWorld g;
    g.OpenMainGame();
    const auto at = g.ScreenPointOf("SettingButton");
    ASSERT_TRUE(at);
    auto* popup = g.world().FindObjectOfType<shell::Popup>(true);
    ASSERT_NE(popup, nullptr);
    // The click is decided when the finger lifts, a frame after the sparkle jumped onto the button.
    Press(g, *at);
    EXPECT_TRUE(g.dm().isPopup);
    popup->ClosePopup();
    // The sparkle still plays right over the button, and the button is what lies under the finger.
    g.Frames(1);
    EXPECT_FLOAT_EQ(Look(g).at.x, at->x);
    EXPECT_GE(Look(g).trackTime, 0);
    EXPECT_EQ(g.world().RaycastAll(*at), g.world().Find("SettingButton"));
    Press(g, *at);
    EXPECT_TRUE(g.dm().isPopup);
    EXPECT_EQ(popup->popupState, shell::Popup::Setting);
}

struct RatioCase {
    const char* name;
    int width, height;
    float match;
};

class TouchCanvasMatch : public testing::TestWithParam<RatioCase> {};

TEST_P(TouchCanvasMatch, FollowsTheScreenRatio) {
    const RatioCase c = GetParam();
    GameWorldOptions o;
    o.screenWidth = c.width;
    o.screenHeight = c.height;
    GameWorld g(o);
    const auto* scaler = g.world().Find("TouchCanvas")->GetComponent<ui::CanvasScaler>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TouchCanvasMatch,
    testing::Values(RatioCase{"Frame720x1280", 0, 0, 0}, RatioCase{"Exactly1_59", 1000, 1590, 0},
                    RatioCase{"Tablet1_5", 1000, 1500, 1}, RatioCase{"Square", 1200, 1200, 1}),
    [](const testing::TestParamInfo<RatioCase>& i) { return std::string(i.param.name); });

TEST(World, PointerDownCountsOnlyInItsFrame) {
    engine::World w;
    EXPECT_FALSE(w.pointerDownThisFrame());
    w.QueueInput({Type::PointerDown, {10, 10}});
    w.Step();
    EXPECT_TRUE(w.pointerDownThisFrame());
    w.Step();
    EXPECT_FALSE(w.pointerDownThisFrame());
    w.QueueInput({Type::PointerUp, {10, 10}});
    w.Step();
    EXPECT_FALSE(w.pointerDownThisFrame());
    // Down and up in the same frame (a fast tap) still count as a press.
    w.QueueInput({Type::PointerDown, {10, 10}});
    w.QueueInput({Type::PointerUp, {10, 10}});
    w.Step();
    EXPECT_TRUE(w.pointerDownThisFrame());
}

}  // namespace
