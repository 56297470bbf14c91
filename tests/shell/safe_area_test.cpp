// SafeArea places top elements below a notch and the banner, when it is created, again when the
// banner loads late and again when the screen turns; the top bar helper keeps every control where it
// was until the bar moves. A page's viewport gives the screen's metrics.
#include "shell/safe_area.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/screen.h"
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

// That screen under a band of `band` pixels, with a banner of `bannerDp` dp (0: none ever loads).
GameWorldOptions TopScreen(float band, int bannerDp) {
    GameWorldOptions o;
    o.safeTop = band;
    o.ads.bannerHeightDp = bannerDp;
    if (bannerDp == 0) o.ads.fillProbability = 0;
    o.scenes = RegisterTopScene;
    return o;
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
    GameWorldOptions o = TopScreen(c.band, c.bannerDp);
    o.ads.loadSeconds = 2;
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

// The screen turns while the element shows: the band it must clear changes, the painted band with it.
struct TurnCase {
    const char* name;
    float bandBefore, bandAfter;
    bool banner;
    float yAfter;
};
class SafeAreaRefit : public testing::TestWithParam<TurnCase> {};

TEST_P(SafeAreaRefit, PlacesTheElementForTheNewBand) {
    const TurnCase c = GetParam();
    GameWorld g(TopScreen(c.bandBefore, c.banner ? 75 : 0));
    g.Open("Top");
    g.Seconds(1.5f);
    auto* screen = g.world().FindObjectOfType<device::DeviceScreen>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->SetMetrics({1170, 2532, c.bandAfter, 0}));
    EXPECT_FALSE(screen->SetMetrics({1170, 2532, c.bandAfter, 0}));  // the same again: nothing to do
    shell::RefitSafeAreas(g.world());
    EXPECT_FLOAT_EQ(TopPosition(g).y, c.yAfter);
    EXPECT_FLOAT_EQ(TopPosition(g).x, 25);
    const engine::GameObject* band = g.world().Find("DeviceScreen")->FindChild("SafeTopBand");
    EXPECT_EQ(band && band->activeSelf(), c.bandAfter > 0);
    if (c.bandAfter > 0) {
        ASSERT_NE(band, nullptr);
        EXPECT_FLOAT_EQ(band->GetComponent<ui::RectTransform>()->sizeDelta.y, c.bandAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, SafeAreaRefit,
                         testing::Values(TurnCase{"BandGoesBackToTheLayout", 80, 0, false, -12},
                                         TurnCase{"BandGrows", 20, 80, false, -110},
                                         TurnCase{"BandAppears", 0, 50, false, -80},
                                         TurnCase{"BandGoesUnderTheBanner", 80, 0, true, -190},
                                         TurnCase{"BandAppearsOverTheBanner", 0, 80, true, -270}),
                         [](const testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

// A viewport of CSS pixels: the frame letterboxed in it, and of each band only what covers the frame.
struct ViewportCase {
    const char* name;
    float width, height, ratio, insetTop, insetBottom;
    device::ScreenMetrics expected;
};
class ViewportMetrics : public testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportMetrics, GivesDevicePixelsAndTheBandsOverTheFrame) {
    const ViewportCase c = GetParam();
    const device::ScreenMetrics m =
        device::MetricsOfViewport(c.width, c.height, c.ratio, c.insetTop, c.insetBottom);
    EXPECT_EQ(m.width, c.expected.width);
    EXPECT_EQ(m.height, c.expected.height);
    EXPECT_NEAR(m.safeTop, c.expected.safeTop, 0.01);
    EXPECT_NEAR(m.safeBottom, c.expected.safeBottom, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Viewports, ViewportMetrics,
    testing::Values(
        // 390 x 844 at 3: the frame is 390 x 693.3, 75.3 px of bar above it; a 47-px notch lies in the bar.
        ViewportCase{"PhoneNotchInTheBar", 390, 844, 3, 47, 34, {1170, 2532, 0, 0}},
        // 60 px shorter: 45.3 px of bar, so 1.7 CSS px of the notch cover the frame (x 720/390).
        ViewportCase{"ShorterNotchOverTheFrame", 390, 784, 3, 47, 0, {1170, 2352, 3.08f, 0}},
        // Landscape: the frame spans the height, every band covers it (scale 390/1280).
        ViewportCase{"Landscape", 844, 390, 3, 20, 21, {2532, 1170, 65.64f, 68.92f}},
        ViewportCase{"TabletNoBands", 820, 1180, 2, 0, 0, {1640, 2360, 0, 0}},
        // A band taller than the whole frame is the whole frame.
        ViewportCase{"BandPastTheFrame", 360, 640, 2, 900, 0, {720, 1280, 1280, 0}},
        ViewportCase{"BadRatioCountsAsOne", 360, 640, 0, 0, 0, {360, 640, 0, 0}},
        ViewportCase{"NoSizeIsThePlainFrame", 0, 640, 2, 30, 0, {720, 1280, 0, 0}},
        ViewportCase{"NotANumberIsThePlainFrame", NAN, 640, 2, 30, 0, {720, 1280, 0, 0}},
        ViewportCase{"NotANumberBandIsNone", 360, 640, 2, NAN, 0, {720, 1280, 0, 0}}),
    [](const testing::TestParamInfo<ViewportCase>& i) { return std::string(i.param.name); });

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
