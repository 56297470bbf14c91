#pragma once
// The root of a UI tree: draws its subtree over the world and finds the element under the pointer.
//
// A Canvas is an overlay renderer: after the world cameras and the post-render steps, canvases
// draw in sortingOrder (ties: tree order), each drawing its own subtree in tree order, so a later
// sibling covers an earlier one and a child covers its parent. A Canvas nested in another draws
// itself, not as part of the outer one.
//
// It is also the world's pointer raycaster for its subtree while it is enabled (added in OnEnable,
// removed in OnDisable), ordered above the world's colliders and above canvases of lower
// sortingOrder. The object it returns is the top-most element under the point that catches the
// pointer: a Graphic with raycastTarget, a Selectable (with its grown touch rectangle) or a
// ListView. The world then offers the event to that object and its parents.
//
// The canvas's rectangle is the whole screen in canvas units: the logical frame (720 x 1280
// pixels) divided by the scale factor of a CanvasScaler on the same object (without one, that of
// the canvas it is nested in, else 1).
#include "platform/engine/world.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect.h"

namespace ui {

// Raycast order of canvases: above the world colliders (order 0), then by sortingOrder.
inline constexpr int kCanvasRaycastOrder = 1000;

class Canvas : public engine::Cloneable<Canvas, render::Renderer>, public engine::PointerRaycaster {
  public:
    bool overlay() const override { return true; }
    void Draw(render::DrawContext& ctx) override;

    int RaycastOrder() const override { return kCanvasRaycastOrder + sortingOrder; }
    engine::GameObject* Raycast(engine::Vec2 screenPoint) override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    engine::Vec2 size() const;
    Rect rect() const { return {0, 0, size().x, size().y}; }
    engine::Vec2 ScreenToCanvas(engine::Vec2 screen) const;
    engine::Vec2 CanvasToScreen(engine::Vec2 canvasPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    // Picks up a sortingOrder changed while enabled, so the raycast order follows the draw order.
    void Update() override;
    const char* TypeName() const override { return "Canvas"; }

  private:
    int registeredOrder_ = 0;
    bool registered_ = false;
};

}  // namespace ui
