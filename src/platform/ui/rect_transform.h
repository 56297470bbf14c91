#pragma once
// Where a UI element stands: a rectangle placed inside its parent's rectangle.
//
// Conventions (the same as the layouts' numbers are written in):
//   - Units are canvas units: the canvas reference resolution, 720 x 1280 (see CanvasScaler).
//   - Inside a canvas y grows upward and (0, 0) is the canvas's bottom-left corner, so a positive
//     anchoredPosition.y moves an element up. Screen coordinates (input events, the frame) have y
//     down; Canvas::ScreenToCanvas and CanvasToScreen convert.
//   - anchorMin / anchorMax are fractions of the parent's rectangle, (0, 0) its bottom-left and
//     (1, 1) its top-right corner. Equal anchors pin the element to one point of the parent; apart,
//     they stretch it with the parent.
//   - pivot is the element's own reference point as a fraction of its rectangle.
//   - anchoredPosition is where the pivot stands, measured from the anchor point (for stretched
//     anchors: from the point between them that the pivot names).
//   - sizeDelta is the element's size minus the anchors' span: for pinned anchors simply its size.
//
//   rect.width = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x
//   pivotAt.x  = parent.x + parent.width * lerp(anchorMin.x, anchorMax.x, pivot.x) + anchoredPosition.x
//   rect.x     = pivotAt.x - pivot.x * rect.width                     (and the same for y)
//
// The parent rectangle is that of the nearest ancestor with a RectTransform, or the whole canvas.
// An element without a RectTransform fills its parent's rectangle. The object's engine Transform
// keeps the tree but its position, rotation and scale play no part in UI layout.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect.h"

namespace engine {
class GameObject;
}

namespace ui {

enum class Axis { Horizontal, Vertical };
enum class Edge { Top, Bottom, Left };

class RectTransform : public engine::Cloneable<RectTransform> {
  public:
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 anchoredPosition{0, 0};
    engine::Vec2 sizeDelta{100, 100};

    // This element's rectangle in canvas units, from its ancestors as they are now.
    Rect rect() const;
    // The rectangle it would have inside `parent`.
    Rect RectIn(const Rect& parent) const;
    engine::Vec2 size() const { return rect().size(); }

    // Keeps the anchors and sets sizeDelta so the element is `size` long on that axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at the parent's corners, with margins (canvas units) on each side.
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Pins the element to one point of its parent (`anchor`, as a fraction of the parent's
    // rectangle), its `pivot` at `position` canvas units from there, `size` units large.
    void SetPinned(engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);
    // A strip along one edge of its parent, as long as that edge and `thickness` units deep, its
    // pivot in the middle of that edge (a top bar: Edge::Top).
    void SetEdge(Edge edge, float thickness);
    // Moves the element so that its pivot stands on a canvas point.
    void SetCanvasPosition(engine::Vec2 canvasPoint);

    const char* TypeName() const override { return "RectTransform"; }
};

// The rectangle an element's own rectangle is placed in: its nearest RectTransform ancestor's, or
// the canvas's. Objects outside any canvas use the 720 x 1280 reference frame.
Rect ParentRectOf(const engine::GameObject& go);
// The rectangle of an object: its RectTransform's, or its parent rectangle when it has none.
Rect RectOf(const engine::GameObject& go);

}  // namespace ui
