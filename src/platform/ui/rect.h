#pragma once
// A rectangle in canvas units: (x, y) is the bottom-left corner, y grows upward.
#include <algorithm>

#include "platform/engine/math.h"

namespace ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    engine::Vec2 min() const { return {x, y}; }
    engine::Vec2 size() const { return {width, height}; }
    engine::Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Point at normalised coordinates: (0,0) bottom-left, (1,1) top-right.
    engine::Vec2 PointAt(engine::Vec2 n) const { return {x + n.x * width, y + n.y * height}; }
    bool empty() const { return width <= 0 || height <= 0; }
    // Half-open on the far edges, so two touching cells never both claim a point.
    bool Contains(engine::Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }

    Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    // Grown about its centre to at least the given size on each axis; never shrunk.
    Rect GrownTo(float minWidth, float minHeight) const {
        Rect r = *this;
        if (r.width < minWidth) r.x -= (minWidth - r.width) * 0.5f, r.width = minWidth;
        if (r.height < minHeight) r.y -= (minHeight - r.height) * 0.5f, r.height = minHeight;
        return r;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Far bigger than any canvas: the clip of an element that no mask limits.
inline constexpr Rect kUnclipped{-1e9f, -1e9f, 2e9f, 2e9f};

}  // namespace ui
