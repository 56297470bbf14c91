/*
 * Draws an element as a flat colour or as a sprite, optionally fitted inside the element's
 * rectangle with its own proportions.
 */
#include "platform/ui/image.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ui {

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->SetSizeWithCurrentAnchors(Axis::Horizontal, sprite->rect.w);
        rt->SetSizeWithCurrentAnchors(Axis::Vertical, sprite->rect.h);
    }
}

Rect Image::DrawnRect(const Rect& r) const {
    // The size checks also keep the divisions below from dividing by zero.
    if (!preserveAspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 || r.empty()) return r;
    const float aspect = sprite->rect.w / sprite->rect.h;
    Rect out = r;
    // A square sprite in a 200 by 100 rectangle becomes 100 wide and moves in by 50; in 100 by 200
    // the height shrinks instead.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x += (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / aspect;
        out.y += (r.height - out.height) * 0.5f;
    }
    return out;
}

void Image::DrawUI(const UiDrawContext& ctx, const Rect& rect) {
    const engine::Color c = drawColor();
    if (!sprite) {
        FillScreenRect(ctx.graphics, ctx.ToScreen(rect), c);
        return;
    }
    DrawSpriteInRect(ctx.graphics, *sprite, ctx.ToScreen(DrawnRect(rect)), c);
}

}  // namespace ui
