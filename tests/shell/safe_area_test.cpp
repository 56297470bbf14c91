// SafeArea places top elements below a notch and the banner, when it is created and again when the
// banner loads late; the top bar helper keeps every control where it was until the bar moves.
#include "shell/safe_area.h"

#include <gtest/gtest.h>

#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using testing_support::GameWorldOptions;
using testing_support::Hook;

// A screen with one top element tagged "SafeArea", laid out at y = -12 from the canvas's top.
void RegisterTopScene(engine::World& w) {
    w.RegisterScene("Top", [](engine::Scene& s) {
        engine::GameObject* canvas = s.world().CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        engine::GameObject* top = s.world().CreateObject("TopThing", &canvas->transform());
        auto* rt = top->AddComponent<ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {25, -12};
        rt->sizeDelta = {200, 100};
        top->tag = "SafeArea";
        top->AddComponent<shell::SafeArea>();
    });
}

engine::Vec2 TopPosition(GameWorld& g) {
    return g.world().Find("TopThing")->GetComponent<ui::RectTransform>()->anchoredPosition;
}

struct Case {
    float band;
    int bannerDp;      // banner height in dp at 2 pixels a dp; 0: it never loads
    float beforeLoad;  // y when the screen opens, before the banner has loaded
    float afterLoad;   // y once it has
};
// What the case is, in listings and in its name.
void PrintTo(const Case& c, std::ostream* os) {
    *os << "band " << c.band << " px, banner " << c.bannerDp << " dp";
}

class SafeAreaPlacement : public testing::TestWithParam<Case> {};

TEST_P(SafeAreaPlacement, FollowsTheBandAndThenTheLateBanner) {
    const Case c = GetParam();
    GameWorldOptions o;
    o.safeTop = c.band;
    o.ads.loadSeconds = 2;
    o.ads.bannerHeightDp = c.bannerDp;
    if (c.bannerDp == 0) o.ads.fillProbability = 0;
    o.scenes = RegisterTopScene;
    GameWorld g(o);
    g.Open("Top");
    EXPECT_FLOAT_EQ(TopPosition(g).y, c.beforeLoad);
    EXPECT_FLOAT_EQ(TopPosition(g).x, 25);
    // In the frame that reports the load the element has not moved yet; at its end it has.
    float seenInLoadFrame = 1;
    auto* hook = g.world().CreateObject("Hook")->AddComponent<Hook>();
    hook->onUpdate = [&] {
        if (g.ads().isBannerAdLoaded && seenInLoadFrame > 0) seenInLoadFrame = TopPosition(g).y;
    };
    g.Seconds(2.5f);
    if (c.bannerDp > 0) {
        EXPECT_FLOAT_EQ(seenInLoadFrame, c.beforeLoad);
    }
    EXPECT_FLOAT_EQ(TopPosition(g).y, c.afterLoad);
    EXPECT_FLOAT_EQ(TopPosition(g).x, 25);
}

INSTANTIATE_TEST_SUITE_P(Bands, SafeAreaPlacement,
                         testing::Values(Case{0, 0, -12, -12},      // no band, no banner: where laid out
                                         Case{80, 0, -110, -110},   // a band: 30 below it, for good
                                         Case{80, 75, -110, -270},  // then a 150-pixel banner
                                         Case{0, 54, -12, -148}),   // no band, the adaptive banner
                         [](const testing::TestParamInfo<Case>& i) {
                             return "band" + std::to_string(int(i.param.band)) + "_banner" +
                                    std::to_string(i.param.bannerDp * 2) + "px";
                         });

TEST(SafeArea, CreatedAfterTheBannerLoadedItGoesBelowBothAtOnceAndStaysOnRepeats) {
    GameWorldOptions o;
    o.safeTop = 80;
    o.ads.bannerHeightDp = 75;
    o.scenes = RegisterTopScene;
    GameWorld g(o);
    g.Seconds(1.2f);
    ASSERT_TRUE(g.ads().isBannerAdLoaded);
    g.Open("Top");
    EXPECT_FLOAT_EQ(TopPosition(g).y, -270);
    auto* safe = g.world().Find("TopThing")->GetComponent<shell::SafeArea>();
    EXPECT_FLOAT_EQ(safe->safeAreaY, 80);
    safe->SetPosition();
    safe->SetPosition();
    EXPECT_FLOAT_EQ(TopPosition(g).y, -270);
    // Hiding the banner later does not move it back.
    g.ads().hideBanner();
    g.Frames(2);
    EXPECT_FLOAT_EQ(TopPosition(g).y, -270);
}

TEST(SafeTopBar, KeepsEveryControlInPlaceUntilTheBarMoves) {
    engine::World world;
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto add = [&](const char* name, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos) {
        engine::GameObject* go = world.CreateObject(name, &canvas->transform());
        auto* rt = go->AddComponent<ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = {112, 118};
        return go;
    };
    engine::GameObject* left = add("Left", {0, 1}, {0, 1}, {16, -16});
    engine::GameObject* right = add("Right", {1, 1}, {1, 1}, {-16, -16});
    engine::GameObject* middle = add("Middle", {0, 1}, {0, 0.5f}, {140, -75});
    const ui::Rect before[3] = {ui::RectOf(*left), ui::RectOf(*right), ui::RectOf(*middle)};
    engine::GameObject* bar = shell::BuildSafeTopBar(*canvas, {"Left", "Right", "Middle", "NotThere"});
    EXPECT_EQ(bar->tag, "SafeArea");
    EXPECT_EQ(left->transform().parent(), &bar->transform());
    EXPECT_EQ(ui::RectOf(*left), before[0]);
    EXPECT_EQ(ui::RectOf(*right), before[1]);
    EXPECT_EQ(ui::RectOf(*middle), before[2]);
    bar->GetComponent<ui::RectTransform>()->anchoredPosition.y = -100;
    EXPECT_FLOAT_EQ(ui::RectOf(*left).yMax(), before[0].yMax() - 100);
    EXPECT_FLOAT_EQ(ui::RectOf(*middle).y, before[2].y - 100);
}

}  // namespace
