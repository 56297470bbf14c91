/*
 * Draws a sprite as a textured quad of two triangles: the component's Draw builds the matrix from
 * sprite pixels to the screen, and DrawSpriteQuad applies it to the four corners and picks the
 * blend mode.
 */
#include "platform/render/sprite_renderer.h"

#include <SDL.h>

#include "platform/engine/game_object.h"
#include "platform/render/graphics.h"
#include "platform/render/software_fill.h"

namespace render {

void DrawSpriteQuad(Graphics& g, const Sprite& s, const engine::Affine2& m, engine::Color tint, bool flipX) {
    if (!s.texture || !s.texture->Drawable()) return;
    const float w = s.rect.w, h = s.rect.h;
    // The pivot is a fraction of the size and lands on the origin: 0.5 of a width of 100 gives -50
    // to 50. Swapping only u0 and u1 below mirrors the picture without moving the quad.
    const float x0 = -s.pivot.x * w, x1 = x0 + w;
    const float y0 = -s.pivot.y * h, y1 = y0 + h;  // y up in sprite space
    const float tw = float(s.texture->width), th = float(s.texture->height);
    float u0 = s.rect.x / tw, u1 = (s.rect.x + w) / tw;
    const float v0 = s.rect.y / th, v1 = (s.rect.y + h) / th;
    if (flipX) std::swap(u0, u1);
    const SDL_Color c = g.VertexColor(tint);
    auto vert = [&](float x, float y, float u, float v) {
        const engine::Vec2 p = m.Apply({x, y});
        return SDL_Vertex{{p.x, p.y}, c, {u, v}};
    };
    // The upper edge y1 takes v0, because picture rows run downwards while y here runs up.
    const SDL_Vertex vs[4] = {vert(x0, y1, u0, v0), vert(x1, y1, u1, v0), vert(x1, y0, u1, v1),
                              vert(x0, y0, u0, v1)};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    // An opaque picture at full alpha (a background) hides what lies under it: a copy, no blend.
    DrawGeometry(g.renderer(), *s.texture,
                 s.texture->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : g.spriteBlendMode(), vs, 4, idx, 6);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite) return;
    // Sprite pixels -> world units -> screen.
    const float k = 1.f / sprite->pixelsPerUnit;
    // Applied right to left: scale, world, then screen.
    const engine::Affine2 m =
        ctx.worldToScreen * transform().WorldMatrix() * engine::Affine2{k, 0, 0, k, 0, 0};
    DrawSpriteQuad(ctx.graphics, *sprite, m, color, flipX);
}

}  // namespace render
