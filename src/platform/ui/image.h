#pragma once
// A picture in the UI: a sprite stretched over the element's rectangle, or a flat colour when it
// has no sprite (panels, dimmers, touch blockers).
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace ui {

class Image : public engine::Cloneable<Image, Graphic> {
  public:
    render::SpriteHandle sprite;
    // Keeps the sprite's width-to-height ratio, centred in the rectangle; hits still use the
    // whole rectangle so a tap on the letterbox counts.
    bool preserveAspect = false;

    // Resizes the element's RectTransform to the sprite's pixel size (one pixel per canvas unit).
    void SetNativeSize();
    // The screen rectangle the sprite covers for a given element rectangle (preserveAspect applied).
    Rect DrawnRect(const Rect& rect) const;

    void DrawUI(const UiDrawContext& ctx, const Rect& rect) override;
    const char* TypeName() const override { return "Image"; }
};

}  // namespace ui
