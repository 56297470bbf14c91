/*
 * Keeps the screen's size and unsafe bands in a component and turns them into the rectangle that
 * layouts may fill. A page's viewport is first reduced to metrics by MetricsOfViewport; SetMetrics
 * stores such metrics and makes the painted top band follow them. Readers go through ScreenOf,
 * which computes the rectangle afresh from the stored values on each call.
 */
#include "platform/device/screen.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace device {

DeviceScreen::DeviceScreen() : width(render::kLogicalWidth), height(render::kLogicalHeight) {}

ScreenInfo DeviceScreen::info() const {
    const float top = std::clamp(safeTop, 0.f, float(height));
    // The bottom band gets at most what the top one left, so the safe height cannot fall below
    // zero: of 1280, a top of 1000 and a bottom of 500 give a bottom of 280 and a height of 0.
    const float bottom = std::clamp(safeBottom, 0.f, float(height) - top);
    return {width, height, SafeRect{0, bottom, float(width), float(height) - top - bottom}};
}

namespace {
// Paints the band like a phone's status bar with its camera notch, so that what sits under it shows
// in screenshots. It lets taps through.
void PaintTopBand(engine::GameObject& screen, float height) {
    engine::GameObject* band = screen.FindChild("SafeTopBand");
    if (!band) {
        // No object is made until a band is first needed; after that the same one is resized, and
        // hidden at height 0.
        if (height <= 0) return;
        if (!screen.GetComponent<ui::Canvas>())
            screen.AddComponent<ui::Canvas>()->sortingOrder = DeviceScreen::kBandSortingOrder;
        band = screen.world().CreateObject("SafeTopBand", &screen.transform());
        band->AddComponent<ui::RectTransform>()->SetEdge(ui::Edge::Top, height);
        auto* img = band->AddComponent<ui::Image>();
        img->color = {0.05f, 0.05f, 0.06f, 1};
        img->raycastTarget = false;
    }
    band->SetActive(height > 0);
    if (auto* rt = band->GetComponent<ui::RectTransform>()) rt->sizeDelta = {0, height};
}
}  // namespace

DeviceScreen* DeviceScreen::Create(engine::World& world, float safeTop, float safeBottom) {
    engine::GameObject* go = world.CreateObject("DeviceScreen");
    world.DontDestroyOnLoad(go);
    auto* screen = go->AddComponent<DeviceScreen>();
    screen->safeTop = safeTop;
    screen->safeBottom = safeBottom;
    // Width and height keep the logical frame set by the constructor until SetMetrics is called.
    PaintTopBand(*go, safeTop);
    return screen;
}

bool DeviceScreen::SetMetrics(const ScreenMetrics& m) {
    // An unchanged report returns here, before the band is touched.
    if (ScreenMetrics{width, height, safeTop, safeBottom} == m) return false;
    width = m.width;
    height = m.height;
    safeTop = m.safeTop;
    safeBottom = m.safeBottom;
    PaintTopBand(*gameObject(), safeTop);
    return true;
}

ScreenMetrics MetricsOfViewport(float cssWidth, float cssHeight, float pixelRatio, float insetTop,
                                float insetBottom) {
    const ScreenMetrics plain{render::kLogicalWidth, render::kLogicalHeight, 0, 0};
    // Written as !(x > 0) because a NaN fails every comparison and so lands here too; infinity
    // needs its own test.
    if (!(cssWidth > 0) || !(cssHeight > 0) || !std::isfinite(cssWidth) || !std::isfinite(cssHeight))
        return plain;
    if (!(pixelRatio > 0) || !std::isfinite(pixelRatio)) pixelRatio = 1;
    // The smaller ratio fits the whole frame. For 360 x 740 with a 720 x 1280 frame the scale is
    // 0.5 and each bar is 50 high, so an inset of 60 covers (60 - 50) / 0.5 = 20 frame pixels and
    // one of 40 covers none.
    const float scale = std::min(cssWidth / render::kLogicalWidth, cssHeight / render::kLogicalHeight);
    const float bar = (cssHeight - render::kLogicalHeight * scale) / 2;  // black above and below the frame
    // The part of a band past the bar, in frame pixels; never more than the frame.
    auto covered = [&](float inset) {
        if (!std::isfinite(inset)) return 0.f;
        return std::clamp((inset - bar) / scale, 0.f, float(render::kLogicalHeight));
    };
    return {std::max(1, int(std::lround(cssWidth * pixelRatio))),
            std::max(1, int(std::lround(cssHeight * pixelRatio))), covered(insetTop), covered(insetBottom)};
}

ScreenInfo ScreenOf(const engine::World& world) {
    if (const DeviceScreen* s = world.FindObjectOfType<DeviceScreen>(true)) return s->info();
    // A temporary without a game object is enough, since info() reads only its own fields.
    return DeviceScreen().info();
}

}  // namespace device
