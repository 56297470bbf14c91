/*
 * Blends the two axis ratios as base-2 logarithms, after turning away sizes that have none.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace ui {

float CanvasScaler::ScaleFactor(engine::Vec2 screen, engine::Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    const float m = std::clamp(match, 0.f, 1.f);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // Ratios 2 and 1 at match 0.5 give 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

}  // namespace ui
