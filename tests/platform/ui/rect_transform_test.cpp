#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas_scaler.h"
#include "ui_test_world.h"

namespace ui {
namespace {

using engine::Vec2;
using test::ExpectRect;

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect want;
};
// What the case is, in listings and in its name.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

// Parent: 400 x 200 with its bottom-left corner at (100, 50).
constexpr Rect kParent{100, 50, 400, 200};

const RectCase kRectCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 70, 50, 30}},
    {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 30}, {440, 215, 50, 30}},
    {"y up: positive y moves up", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {20, 20}, {290, 80, 20, 20}},
    {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40}, {115, 70, 380, 160}},
    {"stretched across, pinned to top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {100, 180, 400, 60}},
    {"side panel slid out", {0, 0}, {0, 1}, {0, 0.5f}, {-222, 0}, {222, 0}, {-122, 50, 222, 200}},
};

class RectMath : public testing::TestWithParam<RectCase> {};

TEST_P(RectMath, PlacesInsideParent) {
    const RectCase& c = GetParam();
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.sizeDelta;
    ExpectRect(rt.RectIn(kParent), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectMath, testing::ValuesIn(kRectCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(RectTransformTree, NestedRectsFollowTheirParents) {
    test::UiWorld ui;
    // A bar stretched along the top of the canvas, 200 high, 20 units in from each side.
    engine::GameObject* bar = ui.world.CreateObject("Bar", &ui.canvasGo->transform());
    auto* barRt = bar->AddComponent<RectTransform>();
    barRt->anchorMin = {0, 1};
    barRt->anchorMax = {1, 1};
    barRt->pivot = {0.5f, 1};
    barRt->sizeDelta = {-40, 200};
    // A plain object without a RectTransform fills its parent; its child is placed in the bar.
    engine::GameObject* group = ui.world.CreateObject("Group", &bar->transform());
    engine::GameObject* icon = ui.world.CreateObject("Icon", &group->transform());
    auto* iconRt = icon->AddComponent<RectTransform>();
    iconRt->anchorMin = iconRt->anchorMax = {1, 0};
    iconRt->pivot = {1, 0};
    iconRt->anchoredPosition = {-10, 10};
    iconRt->sizeDelta = {60, 60};

    ExpectRect(barRt->rect(), {20, 1080, 680, 200});
    ExpectRect(RectOf(*group), {20, 1080, 680, 200});
    ExpectRect(iconRt->rect(), {630, 1090, 60, 60});

    // Moving the bar moves the icon with it.
    barRt->anchoredPosition.y = -470;
    ExpectRect(iconRt->rect(), {630, 620, 60, 60});
}

TEST(RectTransformTree, HelpersKeepTheirPromises) {
    test::UiWorld ui;
    engine::GameObject* panel = ui.Box("Panel", 100, 100, 300, 500);
    engine::GameObject* child = ui.world.CreateObject("Child", &panel->transform());
    auto* rt = child->AddComponent<RectTransform>();

    rt->pivot = {0.25f, 0.75f};
    rt->SetStretch(10, 20, 30, 40);
    ExpectRect(rt->rect(), {110, 120, 260, 440});

    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, -200);

    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = {40, 40};
    rt->SetCanvasPosition({333, 444});
    EXPECT_FLOAT_EQ(rt->rect().PointAt(rt->pivot).x, 333);
    EXPECT_FLOAT_EQ(rt->rect().PointAt(rt->pivot).y, 444);
}

struct ScaleCase {
    Vec2 screen, reference;
    float match, want;
};

TEST(CanvasScalerRule, BlendsWidthAndHeightGeometrically) {
    const ScaleCase cases[] = {
        {{720, 1280}, {720, 1280}, 0, 1},  // our frame: always 1
        {{720, 1280}, {720, 1280}, 1, 1},
        {{1440, 2560}, {720, 1280}, 0.3f, 2},  // same shape, twice the size
        {{1080, 1280}, {720, 1280}, 0, 1.5f},  // wider screen, match width
        {{1080, 1280}, {720, 1280}, 1, 1},     // wider screen, match height
        {{1440, 640}, {720, 1280}, 0.5f, 1},   // 2x wide and 0.5x tall meet in the middle
        {{720, 1280}, {360, 1280}, 0.5f, 1.41421356f},
    };
    for (const ScaleCase& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, c.reference, c.match), c.want, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " ref " << c.reference.x << "x" << c.reference.y
            << " match " << c.match;
}

TEST(CanvasScalerRule, ScaledCanvasConvertsScreenPoints) {
    test::UiWorld ui;
    auto* scaler = ui.canvasGo->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {360, 640};  // the 720 x 1280 frame is twice that
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 2);
    EXPECT_FLOAT_EQ(ui.canvas->size().x, 360);
    EXPECT_FLOAT_EQ(ui.canvas->size().y, 640);
    const Vec2 c = ui.canvas->ScreenToCanvas({100, 1280});  // bottom of the screen
    EXPECT_FLOAT_EQ(c.x, 50);
    EXPECT_FLOAT_EQ(c.y, 0);
    const Vec2 s = ui.canvas->CanvasToScreen({360, 640});  // top-right corner
    EXPECT_FLOAT_EQ(s.x, 720);
    EXPECT_FLOAT_EQ(s.y, 0);
    // Elements are laid out in canvas units: a full-width bar is 360 units wide.
    engine::GameObject* bar = ui.world.CreateObject("Bar", &ui.canvasGo->transform());
    bar->AddComponent<RectTransform>()->SetStretch();
    EXPECT_FLOAT_EQ(RectOf(*bar).width, 360);
}

}  // namespace
}  // namespace ui
