/*
 * Draws antialiased rounded rectangles as triangle meshes. FillRoundedRect traces two outlines
 * half a pixel inside and outside the true edge, fills the inner one as a fan and joins the two
 * with a rim that fades to transparent. RoundedPanel scales its canvas measurements to the screen
 * and calls it once, or twice when it has an outline.
 */
#include "platform/device/rounded_panel.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/render/software_fill.h"

namespace device {

namespace {

constexpr int kArcSteps = 10;  // segments per corner: smooth at the radii toasts and buttons use

SDL_Color ToSdl(engine::Color c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    auto u8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

// The outline of a rounded rectangle, clockwise on screen, corners' arcs included.
void Outline(const ui::Rect& r, float radius, std::vector<SDL_FPoint>& out) {
    out.clear();
    const std::array<SDL_FPoint, 4> centres{{{r.xMax() - radius, r.y + radius},
                                             {r.xMax() - radius, r.yMax() - radius},
                                             {r.x + radius, r.yMax() - radius},
                                             {r.x + radius, r.y + radius}}};
    const float kQuarter = 3.14159265f / 2;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kQuarter + corner * kQuarter;  // top-right corner starts pointing up
        // Both ends of the arc are included, giving 11 points per corner and 44 in all; the
        // straight sides arise from joining one corner's last point to the next one's first.
        for (int i = 0; i <= kArcSteps; ++i) {
            const float a = start + kQuarter * float(i) / kArcSteps;
            out.push_back(
                {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
}

}  // namespace

void FillRoundedRect(render::Graphics& g, const ui::Rect& r, float radius, engine::Color color) {
    if (r.empty() || color.a <= 0) return;
    // Half the shorter side is the limit, beyond which opposite corners would overlap.
    radius = std::clamp(radius, 0.f, std::min(r.width, r.height) * 0.5f);
    // Shrink by half a pixel and fade out over the next pixel: an antialiased edge.
    const ui::Rect inner{r.x + 0.5f, r.y + 0.5f, r.width - 1, r.height - 1};
    const ui::Rect outer{r.x - 0.5f, r.y - 0.5f, r.width + 1, r.height + 1};
    // Kept between calls so that their memory is reused; each is cleared before it is filled
    // again.
    thread_local std::vector<SDL_FPoint> in, out;
    thread_local std::vector<SDL_Vertex> verts;
    thread_local std::vector<int> indices;
    // Changing the radius by the same half pixel as the rectangle keeps both outlines' corner
    // centres together, for radii of at least 0.5, so the rim has even width.
    Outline(inner, std::max(0.f, radius - 0.5f), in);
    Outline(outer, radius + 0.5f, out);
    const SDL_Color solid = ToSdl(color);
    // Keeps the colour and drops only the alpha, so the rim does not darken as it fades.
    SDL_Color clear = solid;
    clear.a = 0;
    verts.clear();
    indices.clear();
    const int n = int(in.size());
    // Vertex 0 is the centre, 1 to n the inner outline and n + 1 to 2n the outer, so inner point a
    // pairs with outer point n + a.
    verts.push_back({{inner.x + inner.width * 0.5f, inner.y + inner.height * 0.5f}, solid, {0, 0}});
    for (const SDL_FPoint& p : in) verts.push_back({p, solid, {0, 0}});
    for (const SDL_FPoint& p : out) verts.push_back({p, clear, {0, 0}});
    for (int i = 0; i < n; ++i) {
        // The modulo joins the last point back to the first.
        const int a = 1 + i, b = 1 + (i + 1) % n;
        indices.insert(indices.end(), {0, a, b});                       // the fan
        indices.insert(indices.end(), {a, n + a, b, b, n + a, n + b});  // the fading rim
    }
    SDL_SetRenderDrawBlendMode(g.renderer(), SDL_BLENDMODE_BLEND);
    render::DrawStillMesh(g.renderer(), verts.data(), int(verts.size()), indices.data(), int(indices.size()));
}

void RoundedPanel::DrawUI(const ui::UiDrawContext& ctx, const ui::Rect& rect) {
    const ui::Rect screen = ctx.ToScreen(rect);
    const float r = radius * ctx.scale;
    const engine::Color fill = drawColor();
    if (outlineWidth <= 0) {
        FillRoundedRect(ctx.graphics, screen, r, fill);
        return;
    }
    engine::Color edge = outlineColor;
    // The outline fades together with the panel's own alpha.
    edge.a *= fill.a;
    FillRoundedRect(ctx.graphics, screen, r, edge);
    const float w = outlineWidth * ctx.scale;
    const ui::Rect inside{screen.x + w, screen.y + w, screen.width - 2 * w, screen.height - 2 * w};
    // Taking the outline's width off the radius keeps the two curves concentric: radius 24 with a
    // 2 pixel outline leaves 22.
    FillRoundedRect(ctx.graphics, inside, std::max(0.f, r - w), fill);
}

}  // namespace device
