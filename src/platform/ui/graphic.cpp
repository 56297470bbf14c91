/*
 * Draws a sprite or a flat colour over a rectangle in screen pixels, and draws nothing when that
 * rectangle is empty.
 */
#include "platform/ui/graphic.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/graphics.h"
#include "platform/render/software_fill.h"
#include "platform/render/sprite_renderer.h"

namespace ui {

void DrawSpriteInRect(render::Graphics& g, const render::Sprite& s, const Rect& r, engine::Color tint) {
    if (s.rect.w <= 0 || s.rect.h <= 0 || r.empty()) return;
    // Sprite pixel space has its origin on the pivot and y up; the screen rectangle has y down.
    const float sx = r.width / s.rect.w, sy = r.height / s.rect.h;
    // A 50x50 sprite with a centred pivot, in a 100x200 rectangle at (10, 20), gets scales 2 and
    // -4 and its origin at (60, 120).
    const engine::Affine2 m{sx, 0, 0, -sy, r.x + s.pivot.x * r.width, r.y + (1 - s.pivot.y) * r.height};
    render::DrawSpriteQuad(g, s, m, tint);
}

void FillScreenRect(render::Graphics& g, const Rect& r, engine::Color c) {
    if (r.empty() || c.a <= 0) return;
    // Clamps first, then rounds to nearest: 0.5 becomes 128.
    auto u8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    SDL_Renderer* sdl = g.renderer();
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, u8(c.r), u8(c.g), u8(c.b), u8(c.a));
    const SDL_FRect fr{r.x, r.y, r.width, r.height};
    render::FillRect(sdl, fr);
}

}  // namespace ui
