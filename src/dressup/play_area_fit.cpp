#include "dressup/play_area_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace dressup {

namespace {
constexpr float kPanelWidth = 222, kPad = 16, kGap = 8, kMaxSwatch = 88, kMinSwatch = 16;
// Below the swatches: a gap, then the all-hair row, one swatch tall.
constexpr float kAllRowGap = 12;
constexpr float kCheckRatio = 76.f / 88.f;
constexpr int kColours = 8;
// Half a sticker's width, view units.
constexpr float kStickerHalf = 0.5f;

void Place(ui::RectTransform* rt, engine::Vec2 pos, engine::Vec2 size) {
    if (!rt) return;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
}
}  // namespace

float LayOutColorPanel(const ColorPanelParts& parts, float maxHeight) {
    const int n = std::max(int(parts.swatches.size()), kColours);
    // The biggest swatch each arrangement allows, across and down; keep the better one.
    int columns = 2;
    float swatch = 0;
    for (int c : {2, 4}) {
        const int rows = (n + c - 1) / c;
        const float across = (kPanelWidth - 2 * kPad - float(c - 1) * kGap) / float(c);
        const float down = (maxHeight - 2 * kPad - float(rows - 1) * kGap - kAllRowGap) / float(rows + 1);
        const float s = std::min({kMaxSwatch, across, down});
        if (s > swatch + 0.5f) swatch = s, columns = c;
    }
    swatch = std::floor(std::max(swatch, kMinSwatch));
    const int rows = (n + columns - 1) / columns;
    const float height = 2 * kPad + float(rows) * swatch + float(rows - 1) * kGap + kAllRowGap + swatch;
    if (parts.panel) parts.panel->sizeDelta = {kPanelWidth, height};
    // Colour k at child k-1, row by row down each column, as the outfit rules count them.
    for (std::size_t k = 0; k < std::max(parts.swatches.size(), parts.colourways.size()); ++k) {
        const int column = int(k) / rows, line = int(k) % rows;
        const engine::Vec2 at{kPad + float(column) * (swatch + kGap),
                              -(kPad + float(line) * (swatch + kGap))};
        if (k < parts.swatches.size()) Place(parts.swatches[k], at, {swatch, swatch});
        if (k < parts.colourways.size()) Place(parts.colourways[k], at, {swatch, swatch});
    }
    const float check = std::round(swatch * kCheckRatio);
    Place(parts.allToggle, {kPad, kPad + (swatch - check) / 2}, {check, check});
    Place(parts.allLabel, {kPad + check + 6, kPad}, {kPanelWidth - kPad - check - 6 - 10, swatch});
    return height;
}

void PlayAreaFit::SetGrowth(float growth) {
    growth_ = std::clamp(growth, 0.f, 1.f);
    Fit();
}

float PlayAreaFit::ClearLine() const {
    if (!topBar) return 1e9f;
    float lowest = 1e9f;
    // The bar's own controls, not the tools that hang under it at the screen's edges (they ride
    // with the bar but stand beside the character, not over its head).
    const float barBottom = topBar->GetComponent<ui::RectTransform>() ? ui::RectOf(*topBar).y : -1e9f;
    for (engine::Transform* t : topBar->transform().children()) {
        const engine::GameObject& control = *t->gameObject();
        if (!control.activeInHierarchy() || !control.GetComponent<ui::RectTransform>()) continue;
        const ui::Rect r = ui::RectOf(control);
        if (r.yMax() <= barBottom) continue;
        lowest = std::min(lowest, r.y);
    }
    return lowest - kClearance;
}

void PlayAreaFit::Fit() {
    // The bar's controls keep their places on the bar, so only the bar's own move needs a new fit;
    // every other frame costs one comparison.
    const auto* bar = topBar ? topBar->GetComponent<ui::RectTransform>() : nullptr;
    const float barY = bar ? bar->anchoredPosition.y : 0;
    if (placed_ && barY == fittedBarY_ && growth_ == fittedGrowth_) return;
    fittedBarY_ = barY;
    fittedGrowth_ = growth_;
    const float line = ClearLine();
    if (colorPanel.panel) LayOutColorPanel(colorPanel, line - panelBottom);
    FitView(line);
    placed_ = true;
}

void PlayAreaFit::FitView(float clearLine) {
    if (!view || !camera || !canvas) return;
    // The clear line in world units, through the screen, as the two are drawn.
    const float top = camera->ScreenToWorld(canvas->CanvasToScreen({0, clearLine})).y;
    // Scaled about the view's foot: the top of the category menu, or on the way down to the
    // screen's foot while the grid slides away.
    const float shownFoot = viewRest.y + areaMin.y;
    const float hiddenFoot = camera->ScreenToWorld(canvas->CanvasToScreen({0, kHiddenFootY})).y;
    const float foot = shownFoot + (hiddenFoot - shownFoot) * growth_;
    const float needed = areaMax.y - areaMin.y;
    // Grown about the screen's middle, a sticker near the view's side would leave the screen.
    const float halfScreen = camera->ScreenToWorld({float(render::kLogicalWidth), 0}).x;
    float widest = 0;
    if (stickers)
        for (engine::Transform* t : stickers->children())
            if (t->gameObject()->activeSelf())
                widest = std::max(widest, std::abs(t->localPosition.x) + kStickerHalf);
    const float grown =
        widest > 0 ? std::max(1.f, std::min(kMaxGrownScale, halfScreen / widest)) : kMaxGrownScale;
    const float most = 1 + (grown - 1) * growth_;
    const float s = needed > 0 ? std::clamp((top - foot) / needed, 0.1f, most) : 1.f;
    const engine::Vec3 rest{viewRest.x, foot - s * areaMin.y, viewRest.z};
    // Whatever moved the view from its rest (the hide slide, the photo mode) keeps its offset.
    const engine::Vec3 from = placed_ ? rest_ : viewRest;
    const engine::Vec3 offset{view->localPosition.x - from.x, view->localPosition.y - from.y, 0};
    view->localPosition = {rest.x + offset.x, rest.y + offset.y, view->localPosition.z};
    view->localScale = {s, s, 1};
    rest_ = rest;
    scale_ = s;
}

}  // namespace dressup
