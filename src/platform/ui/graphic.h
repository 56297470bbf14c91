#pragma once
// What a canvas draws and hits. Derive from Graphic to draw inside a UI tree (Image, Text, and
// e.g. a skeleton shown in the UI); derive from UiBehaviour for an element that catches the
// pointer or clips its children without drawing anything itself.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/texture.h"
#include "platform/ui/rect.h"

namespace render {
class Graphics;
}

namespace ui {

// Handed to every Graphic while its canvas draws. Valid only during that call.
struct UiDrawContext {
    render::Graphics& graphics;
    float scale = 1;            // screen pixels per canvas unit
    float canvasHeight = 1280;  // canvas units

    // Canvas rectangle -> screen rectangle (x, y = top-left corner in frame pixels, y down).
    Rect ToScreen(const Rect& r) const {
        return {r.x * scale, (canvasHeight - r.yMax()) * scale, r.width * scale, r.height * scale};
    }
    // Local space of an element (origin on its pivot, y up, canvas units) -> frame pixels.
    engine::Affine2 LocalToScreen(const Rect& r, engine::Vec2 pivot) const {
        const engine::Vec2 p = r.PointAt(pivot);
        return {scale, 0, 0, -scale, p.x * scale, (canvasHeight - p.y) * scale};
    }
};

class Graphic : public engine::Component {
  public:
    engine::Color color{1, 1, 1, 1};
    // False: the pointer passes through to whatever lies below.
    bool raycastTarget = true;
    // Multiplied into color by the Selectable that uses this graphic (pressed, disabled looks).
    engine::Color stateTint{1, 1, 1, 1};

    engine::Color drawColor() const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    }

    // Draws into the frame; `rect` is this element's rectangle in canvas units. Runs during the
    // overlay phase with the canvas's clip already set.
    virtual void DrawUI(const UiDrawContext& ctx, const Rect& rect) = 0;
    // Whether a canvas point hits this graphic, given its rectangle.
    virtual bool RaycastHit(engine::Vec2 canvasPoint, const Rect& rect) const {
        return rect.Contains(canvasPoint);
    }

    const char* TypeName() const override { return "Graphic"; }
};

class UiBehaviour : public engine::Component {
  public:
    // Whether the canvas returns this object for points inside HitRect, graphic or not.
    virtual bool CatchesPointer() const { return false; }
    virtual Rect HitRect(const Rect& rect) const { return rect; }
    // Whether the canvas clips this object's children to its rectangle when drawing and hitting.
    virtual bool ClipsChildren() const { return false; }
};

// Clips the children of its object to the object's rectangle.
class RectMask : public engine::Cloneable<RectMask, UiBehaviour> {
  public:
    bool ClipsChildren() const override { return true; }
    const char* TypeName() const override { return "RectMask"; }
};

// Draws a sprite stretched over a screen rectangle (x, y top-left, y down), tinted.
void DrawSpriteInRect(render::Graphics& g, const render::Sprite& sprite, const Rect& screenRect,
                      engine::Color tint);
// Fills a screen rectangle with a straight-alpha colour.
void FillScreenRect(render::Graphics& g, const Rect& screenRect, engine::Color color);

}  // namespace ui
