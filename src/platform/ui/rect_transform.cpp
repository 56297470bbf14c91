/*
 * Turns anchors, pivot, position and size delta into a rectangle in canvas units, and works back
 * to those fields for the setters. RectIn does the arithmetic for one level, while rect() and
 * ParentRectOf call each other up the tree until a Canvas or the default frame ends the climb.
 * Nothing is cached, so a changed ancestor shows in the next call, and each call pays for the
 * walk.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/render/graphics.h"
#include "platform/ui/canvas.h"

namespace ui {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// Example: parent x 0 and width 720, anchors 0 and 1, pivot 0.5, sizeDelta -40, no offset: width
// 680, px 360, x 20. A negative size is not clamped.
Rect RectTransform::RectIn(const Rect& parent) const {
    Rect r;
    r.width = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    r.height = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    const float px = parent.x + parent.width * Lerp(anchorMin.x, anchorMax.x, pivot.x) + anchoredPosition.x;
    const float py = parent.y + parent.height * Lerp(anchorMin.y, anchorMax.y, pivot.y) + anchoredPosition.y;
    r.x = px - pivot.x * r.width;
    r.y = py - pivot.y * r.height;
    return r;
}

Rect RectTransform::rect() const {
    if (auto* canvas = GetComponent<Canvas>()) return canvas->rect();
    return RectIn(ParentRectOf(*gameObject()));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // The parent is measured now; with the anchors apart, a later change of its size changes the
    // element's again.
    const Rect parent = ParentRectOf(*gameObject());
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Uses the current pivot, so set that first. Margins 10 left and 30 right with pivot 0.5 give
    // sizeDelta -40 and offset -10: in a 720 wide parent, x 10 and width 680.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::SetPinned(engine::Vec2 anchor, engine::Vec2 pivotAt, engine::Vec2 position,
                              engine::Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::SetEdge(Edge edge, float thickness) {
    struct Strip {
        engine::Vec2 min, max, pivot, size;
    };
    const Strip s = edge == Edge::Top      ? Strip{{0, 1}, {1, 1}, {0.5f, 1}, {0, thickness}}
                    : edge == Edge::Bottom ? Strip{{0, 0}, {1, 0}, {0.5f, 0}, {0, thickness}}
                                           : Strip{{0, 0}, {0, 1}, {0, 0.5f}, {thickness, 0}};
    anchorMin = s.min;
    anchorMax = s.max;
    pivot = s.pivot;
    anchoredPosition = {0, 0};
    sizeDelta = s.size;
}

void RectTransform::SetCanvasPosition(engine::Vec2 p) {
    const Rect parent = ParentRectOf(*gameObject());
    const engine::Vec2 ref =
        parent.PointAt({Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)});
    anchoredPosition = p - ref;
}

Rect ParentRectOf(const engine::GameObject& go) {
    // Ancestors with neither component are passed over; on one with both, the Canvas wins.
    for (engine::Transform* t = go.transform().parent(); t; t = t->parent()) {
        engine::GameObject* p = t->gameObject();
        if (auto* canvas = p->GetComponent<Canvas>()) return canvas->rect();
        if (auto* rt = p->GetComponent<RectTransform>()) return rt->rect();
    }
    return {0, 0, float(render::kLogicalWidth), float(render::kLogicalHeight)};
}

Rect RectOf(const engine::GameObject& go) {
    if (auto* canvas = go.GetComponent<Canvas>()) return canvas->rect();
    if (auto* rt = go.GetComponent<RectTransform>()) return rt->RectIn(ParentRectOf(go));
    return ParentRectOf(go);
}

}  // namespace ui
