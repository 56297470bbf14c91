#include "platform/render/software_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/software_blit.h"
#include "platform/render/texture.h"

#ifdef __SSE2__
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace render {

namespace {

struct Registered {
    SDL_Renderer* renderer;
    SDL_Surface* frame;
};
// Main thread only, like every draw; a handful of entries at most.
std::vector<Registered>& Registry() {
    static std::vector<Registered> r;
    return r;
}

SDL_Surface* FrameOf(SDL_Renderer* r) {
    for (const Registered& e : Registry())
        if (e.renderer == r) return e.frame;
    return nullptr;
}

// a * b / 255, rounded.
inline uint32_t Mul8(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Two 8-bit lanes at once (bits 0-7 and 16-23): (s * a + d * (255 - a)) / 255, rounded.
inline uint32_t Lerp2(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t t = s * a + d * (255 - a) + 0x00800080u;
    t += (t >> 8) & 0x00FF00FFu;
    return (t >> 8) & 0x00FF00FFu;
}

struct Texels {
    const uint8_t* pixels;
    int pitch, width, height;
    // Texels outside hold nothing (alpha 0), or the whole texture when not known.
    SDL_Rect visible;
};

// a / b rounded down and up, b > 0.
inline int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Narrows the steps [k0, k1) of a row to those whose coordinate p + k * step (16.16) falls on a
// texel in [lo, hi] once clamped to [0, max]: an end at the texture's edge takes every coordinate
// beyond it.
inline void KeepInside(int64_t p, int64_t step, int lo, int hi, int64_t max, int64_t& k0, int64_t& k1) {
    constexpr int64_t kFar = int64_t(1) << 48;  // beyond any texture: left as it is
    if (p > kFar || p < -kFar || step > kFar || step < -kFar) return;
    const bool openLow = lo <= 0, openHigh = hi >= max;
    const int64_t from = int64_t(lo) << 16, to = (int64_t(hi) + 1) << 16;  // p in [from, to)
    if (step == 0) {
        if ((!openLow && p < from) || (!openHigh && p >= to)) k1 = k0;
        return;
    }
    if (step > 0) {
        if (!openLow) k0 = std::max(k0, CeilDiv(from - p, step));
        if (!openHigh) k1 = std::min(k1, CeilDiv(to - p, step));
    } else {
        if (!openLow) k1 = std::min(k1, FloorDiv(p - from, -step) + 1);
        if (!openHigh) k0 = std::max(k0, FloorDiv(p - to, -step) + 1);
    }
}

struct Paint {
    uint32_t r, g, b, a;  // vertex colour, 0..255
    bool modulate;        // not plain white
    bool blend;           // else a copy
};

// One RGBA32 pixel (bytes R, G, B, A: A in the top byte of the word) onto another.
inline uint32_t Shade(uint32_t s, uint32_t d, const Paint& p) {
    uint32_t a = s >> 24;
    if (p.modulate) {
        a = Mul8(a, p.a);
        s = Mul8(s & 0xFF, p.r) | Mul8((s >> 8) & 0xFF, p.g) << 8 | Mul8((s >> 16) & 0xFF, p.b) << 16 |
            a << 24;
    }
    if (!p.blend || a == 255) return s;
    if (a == 0) return d;
    const uint32_t rb = Lerp2(s & 0x00FF00FFu, d & 0x00FF00FFu, a);
    const uint32_t g = Lerp2((s >> 8) & 0xFF, (d >> 8) & 0xFF, a);
    const uint32_t outA = a + Mul8(d >> 24, 255 - a);
    return rb | g << 8 | outA << 24;
}

// std::llround (half away from zero) without the library call, for the values a fill meets.
inline int64_t RoundHalfAway(double x) {
    if (!(std::fabs(x) < 4.0e15)) return std::llround(x);  // huge or NaN: as the library does
    const int64_t t = int64_t(x);                          // towards zero; x - t is exact below 2^52
    const double f = x - double(t);
    return t + int64_t(f >= 0.5) - int64_t(f <= -0.5);
}

// int(std::ceil(x)) without the library call, where it fits an int (else as before).
inline int CeilToInt(float x) {
    if (!(std::fabs(x) < 1.0e9f)) return int(std::ceil(x));
    const int t = int(x);  // towards zero
    return t + int(float(t) < x);
}

struct SpanSteps {
    int64_t u, v, stepU, stepV;  // 16.16 texels at the first pixel centre, and per pixel
    int64_t aheadU, aheadV;      // a few rows further down
    int64_t maxU, maxV;          // the last texel column and row
};

#ifdef __SSE2__
// Mul8 on eight 16-bit lanes.
inline __m128i Mul8x8(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two texels (widened to 16-bit lanes R, G, B, A) over two pixels, exactly as the scalar path:
// the colour lanes Lerp2's (s * a + d * (255 - a)) / 255 and the alpha lane a + Mul8(d, 255 - a)
// (which come to the texel itself where a is 255 and to the pixel where it is 0).
template <bool Modulate>
inline __m128i Over2(__m128i s, __m128i d, __m128i paint) {
    if constexpr (Modulate) s = Mul8x8(s, paint);
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(s, _mm_andnot_si128(alphaLanes, a)), _mm_mullo_epi16(d, k));
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(t, _mm_and_si128(alphaLanes, a));
}
#endif

// One row of a triangle; the paint's two flags decided once per row, not per pixel.
template <bool Blend, bool Modulate>
void Span(uint32_t* __restrict row, int x0, int x1, SpanSteps s, const Texels& t, const Paint& paint) {
    const uint8_t* __restrict pixels = t.pixels;
    const size_t pitch = size_t(t.pitch);
    int64_t u = s.u, v = s.v;
    const int64_t stepU = s.stepU, stepV = s.stepV, maxU = s.maxU, maxV = s.maxV;
    // Clamped, so that no texture coordinate, however far out, reads outside the texture.
    auto at = [pixels, pitch, maxU, maxV](int64_t u, int64_t v) -> const uint32_t& {
        const int64_t tx = std::clamp<int64_t>(u >> 16, 0, maxU), ty = std::clamp<int64_t>(v >> 16, 0, maxV);
        return *reinterpret_cast<const uint32_t*>(pixels + size_t(ty) * pitch + size_t(tx) * 4);
    };
    auto texel = [&]() {
        const uint32_t c = at(u, v);
        u += stepU, v += stepV;
        return c;
    };
    int x = x0;
#ifdef __SSE2__
    if constexpr (Blend) {
        // Four pixels at a time: the texels fetched one by one, blended together.
        const __m128i zero = _mm_setzero_si128();
        const __m128i tint = _mm_set_epi16(short(paint.a), short(paint.b), short(paint.g), short(paint.r),
                                           short(paint.a), short(paint.b), short(paint.g), short(paint.r));
        const bool opaqueTint = !Modulate || paint.a == 255;
        const uint32_t* texels = reinterpret_cast<const uint32_t*>(pixels);
        const size_t rowTexels = pitch / 4;
        const int64_t endU = (maxU + 1) << 16, endV = (maxV + 1) << 16;
        for (; x + 4 <= x1; x += 4) {
            uint32_t c0, c1, c2, c3;
            const int64_t lastU = u + 3 * stepU, lastV = v + 3 * stepV;
            // Inside the texture at both ends of the four, so in between: no clamping.
            if (u >= 0 && v >= 0 && lastU >= 0 && lastV >= 0 && u < endU && v < endV && lastU < endU &&
                lastV < endV) {
                auto in = [&](int64_t u, int64_t v) {
                    return texels[size_t(v >> 16) * rowTexels + size_t(u >> 16)];
                };
                c0 = in(u, v), c1 = in(u + stepU, v + stepV), c2 = in(u + 2 * stepU, v + 2 * stepV),
                c3 = in(lastU, lastV);
            } else {
                c0 = at(u, v), c1 = at(u + stepU, v + stepV), c2 = at(u + 2 * stepU, v + 2 * stepV),
                c3 = at(lastU, lastV);
            }
            // A turned picture's rows cross the frame's at a slant: the texels a few rows further
            // down are the ones the hardware does not see coming. (A prefetch never faults: its
            // address is not clamped into the texture, which cost more than the prefetch saved; it
            // is worked out as an integer, since a pointer taken outside the texture is undefined.)
            // NOLINTNEXTLINE(performance-no-int-to-ptr): the address is only a hint to the cache
            _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(texels) +
                                                       std::uintptr_t((v + s.aheadV) >> 16) * pitch +
                                                       std::uintptr_t((u + s.aheadU) >> 16) * 4),
                         _MM_HINT_T0);
            u += 4 * stepU, v += 4 * stepV;
            const __m128i p = _mm_set_epi32(int(c3), int(c2), int(c1), int(c0));
            // Four clear texels leave the pixels as they are.
            const __m128i alpha = _mm_srli_epi32(p, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
            auto* out = reinterpret_cast<__m128i*>(row + x);
            // Four opaque ones (and no translucent tint) cover them: nothing to blend.
            if (opaqueTint && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
                if constexpr (Modulate)
                    _mm_storeu_si128(out, _mm_packus_epi16(Mul8x8(_mm_unpacklo_epi8(p, zero), tint),
                                                           Mul8x8(_mm_unpackhi_epi8(p, zero), tint)));
                else
                    _mm_storeu_si128(out, p);
                continue;
            }
            const __m128i q = _mm_loadu_si128(out);
            const __m128i lo = Over2<Modulate>(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), tint);
            const __m128i hi = Over2<Modulate>(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), tint);
            _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; x < x1; ++x) {
        uint32_t c = texel();
        if constexpr (!Blend) {
            if constexpr (Modulate) c = Shade(c, row[x], paint);
            row[x] = c;
        } else {
            uint32_t a = c >> 24;
            if constexpr (Modulate) {
                a = Mul8(a, paint.a);
                c = Mul8(c & 0xFF, paint.r) | Mul8((c >> 8) & 0xFF, paint.g) << 8 |
                    Mul8((c >> 16) & 0xFF, paint.b) << 16 | a << 24;
            }
            if (a == 0) continue;
            if (a == 255) {
                row[x] = c;
                continue;
            }
            const uint32_t d = row[x];
            const uint32_t rb = Lerp2(c & 0x00FF00FFu, d & 0x00FF00FFu, a);
            const uint32_t g = Lerp2((c >> 8) & 0xFF, (d >> 8) & 0xFF, a);
            row[x] = rb | g << 8 | (a + Mul8(d >> 24, 255 - a)) << 24;
        }
    }
}

struct Point {
    float x, y, u, v;  // u, v in texels
};

// Fills the pixels whose centres lie inside the triangle (a pixel on a shared edge belongs to
// exactly one of the two triangles: spans are half-open), sampling the nearest texel.
void FillTriangle(SDL_Surface* dst, const SDL_Rect& clip, Point a, Point b, Point c, const Texels& t,
                  const Paint& paint) {
    const float ex = b.x - a.x, ey = b.y - a.y, fx = c.x - a.x, fy = c.y - a.y;
    const float det = ex * fy - fx * ey;
    if (!(std::fabs(det) > 1e-6f)) return;  // degenerate, or NaN
    const double dudx = (double(b.u - a.u) * fy - double(c.u - a.u) * ey) / det;
    const double dudy = (double(c.u - a.u) * ex - double(b.u - a.u) * fx) / det;
    const double dvdx = (double(b.v - a.v) * fy - double(c.v - a.v) * ey) / det;
    const double dvdy = (double(c.v - a.v) * ex - double(b.v - a.v) * fx) / det;
    // Edges with their ends in y order, so that a shared edge is cut at the same x from both sides.
    std::pair<Point, Point> edges[3] = {{a, b}, {b, c}, {c, a}};
    for (auto& [p, q] : edges)
        if (q.y < p.y) std::swap(p, q);
    const float ymin = std::min({a.y, b.y, c.y}), ymax = std::max({a.y, b.y, c.y});
    const int y0 = std::max(clip.y, CeilToInt(ymin - 0.5f));
    const int y1 = std::min(clip.y + clip.h, CeilToInt(ymax - 0.5f));
    const int64_t maxU = int64_t(t.width - 1), maxV = int64_t(t.height - 1);
    const bool trim = t.visible.x > 0 || t.visible.y > 0 || t.visible.w < t.width || t.visible.h < t.height;
    const int64_t stepU = RoundHalfAway(dudx * 65536), stepV = RoundHalfAway(dvdx * 65536);
    const int64_t aheadU = RoundHalfAway(dudy * 4 * 65536), aheadV = RoundHalfAway(dvdy * 4 * 65536);
    for (int y = y0; y < y1; ++y) {
        const float yc = float(y) + 0.5f;
        float xl = 0, xr = 0;
        int hits = 0;
        for (const auto& [p, q] : edges) {
            if (!(yc >= p.y && yc < q.y)) continue;
            const float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
            if (hits++ == 0) {
                xl = xr = x;
            } else {
                xl = std::min(xl, x);
                xr = std::max(xr, x);
            }
        }
        if (hits < 2) continue;
        const int xa = std::max(clip.x, CeilToInt(xl - 0.5f));
        const int xb = std::min(clip.x + clip.w, CeilToInt(xr - 0.5f));
        if (xa >= xb) continue;
        const double cx = double(xa) + 0.5 - a.x, cy = double(yc) - a.y;
        int64_t u = RoundHalfAway((a.u + dudx * cx + dudy * cy) * 65536);
        int64_t v = RoundHalfAway((a.v + dvdx * cx + dvdy * cy) * 65536);
        int x0 = xa, x1 = xb;
        if (paint.blend && trim) {
            // Pixels whose texels are clear leave the frame as it is: the row starts and ends
            // where the texels that hold something do.
            int64_t k0 = 0, k1 = x1 - x0;
            KeepInside(u, stepU, t.visible.x, t.visible.x + t.visible.w - 1, maxU, k0, k1);
            KeepInside(v, stepV, t.visible.y, t.visible.y + t.visible.h - 1, maxV, k0, k1);
            if (k0 >= k1) continue;
            x0 = xa + int(k0), x1 = xa + int(k1);
            u += k0 * stepU, v += k0 * stepV;
        }
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + size_t(y) * size_t(dst->pitch));
        const SpanSteps steps{u, v, stepU, stepV, aheadU, aheadV, maxU, maxV};
        if (!paint.blend && paint.modulate)  // an opaque copy still takes its tint
            Span<false, true>(row, x0, x1, steps, t, paint);
        else if (!paint.blend)
            Span<false, false>(row, x0, x1, steps, t, paint);
        else if (paint.modulate)
            Span<true, true>(row, x0, x1, steps, t, paint);
        else
            Span<true, false>(row, x0, x1, steps, t, paint);
    }
}

bool SameColour(const SDL_Color& p, const SDL_Color& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

// Whether we fill these triangles ourselves, and with what.
bool OwnFill(const Picture& texture, const SDL_Vertex* v, int vertexCount, Paint& paint) {
    if (!texture.key || vertexCount <= 0) return false;
    if (texture.sdl) {
        Uint32 format = 0;
        int access = 0;
        if (SDL_QueryTexture(texture.sdl, &format, &access, nullptr, nullptr) != 0) return false;
        if (format != SDL_PIXELFORMAT_RGBA32 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    }
    const SDL_BlendMode mode = texture.blend;
    if (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) return false;
    for (int i = 1; i < vertexCount; ++i)
        if (!SameColour(v[i].color, v[0].color)) return false;
    // The texture's own colour and alpha mods play no part: SDL_RenderGeometry ignores them too
    // (its software renderer leaves them set after drawing a tinted quad as a blit).
    const SDL_Color c = v[0].color;
    paint = {c.r, c.g, c.b, c.a, (c.r & c.g & c.b & c.a) != 255, mode == SDL_BLENDMODE_BLEND};
    return true;
}

SDL_Rect ClipOf(SDL_Renderer* r, SDL_Surface* frame) {
    SDL_Rect clip{0, 0, frame->w, frame->h};
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(r, &c);
        if (!SDL_IntersectRect(&clip, &c, &clip)) clip = {0, 0, 0, 0};
    }
    return clip;
}

int FillOwn(SDL_Renderer* r, SDL_Surface* frame, const Picture& texture, const SDL_Vertex* v, int vertexCount,
            const int* indices, int indexCount, const Paint& paint) {
    const int w = texture.w, h = texture.h;
    // Whatever SDL has queued lands first, as it would have in order.
    SDL_RenderFlush(r);
    SDL_Rect visible{0, 0, w, h};
    if (paint.blend && VisibleBounds(texture, visible) && (visible.w <= 0 || visible.h <= 0)) return 0;
    const PictureTexels texels(texture);
    if (!texels.pixels()) return -1;
    const Texels t{texels.pixels(), texels.pitch(), w, h, visible};
    const SDL_Rect clip = ClipOf(r, frame);
    const int n = indices ? indexCount : vertexCount;
    auto point = [&](int k) {
        const SDL_Vertex& p = v[k];
        return Point{p.position.x, p.position.y, p.tex_coord.x * float(w), p.tex_coord.y * float(h)};
    };
    if (clip.w > 0 && clip.h > 0 && SDL_LockSurface(frame) == 0) {
        for (int i = 0; i + 2 < n; i += 3) {
            const int k0 = indices ? indices[i] : i, k1 = indices ? indices[i + 1] : i + 1,
                      k2 = indices ? indices[i + 2] : i + 2;
            if (k0 < 0 || k1 < 0 || k2 < 0 || k0 >= vertexCount || k1 >= vertexCount || k2 >= vertexCount)
                continue;
            FillTriangle(frame, clip, point(k0), point(k1), point(k2), t, paint);
        }
        SDL_UnlockSurface(frame);
    }
    return 0;
}

bool IsSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Vertex Mix(const SDL_Vertex& p, const SDL_Vertex& q, float t) {
    auto lerp = [t](float a, float b) { return a + (b - a) * t; };
    auto lerp8 = [t](Uint8 a, Uint8 b) { return Uint8(std::lround(float(a) + (float(b) - float(a)) * t)); };
    return {{lerp(p.position.x, q.position.x), lerp(p.position.y, q.position.y)},
            {lerp8(p.color.r, q.color.r), lerp8(p.color.g, q.color.g), lerp8(p.color.b, q.color.b),
             lerp8(p.color.a, q.color.a)},
            {lerp(p.tex_coord.x, q.tex_coord.x), lerp(p.tex_coord.y, q.tex_coord.y)}};
}

// One upright rectangle of one colour (the UI's pictures and labels): SDL's software renderer
// blits those itself, untinted ones with its fastest fill, and exactly as it always has; so they
// go to it as they are.
bool PlainRectangle(const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount) {
    if (vertexCount != 4 || (indices && indexCount != 6)) return false;
    for (int i = 0; i < 4; ++i) {
        const SDL_Color c = v[i].color, first = v[0].color;
        if (c.r != first.r || c.g != first.g || c.b != first.b || c.a != first.a) return false;
        if (v[i].tex_coord.x < 0 || v[i].tex_coord.x > 1 || v[i].tex_coord.y < 0 || v[i].tex_coord.y > 1)
            return false;
    }
    auto p = [&](int i) { return v[i].position; };
    const bool rows = p(0).y == p(1).y && p(1).x == p(2).x && p(2).y == p(3).y && p(3).x == p(0).x;
    const bool cols = p(0).x == p(1).x && p(1).y == p(2).y && p(2).x == p(3).x && p(3).y == p(0).y;
    return rows || cols;
}

bool Finite(SDL_FPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The longest a triangle handed to SDL's software renderer may span in its texture, in texels.
// Found by test (software_fill_test.cpp): SDL 2.26.5 reads outside the texture for some turned or
// scaled triangles spanning 900 texels and more, at any place on the target; cut into pieces of
// at most 256 texels a side, none of hundreds of sizes, turns, scales and places did.
constexpr float kSdlPieceTexels = 256;

// Cuts the triangle into k x k similar pieces, k just enough for the limit. The cuts fall at the
// same points along an edge for both triangles that share it when they need the same k (the two
// halves of a quad always do), so no seam opens between them.
void AddPieces(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float tw, float th,
               std::vector<SDL_Vertex>& out) {
    auto span = [&](const SDL_Vertex& p, const SDL_Vertex& q) {
        return std::max(std::fabs(p.tex_coord.x - q.tex_coord.x) * tw,
                        std::fabs(p.tex_coord.y - q.tex_coord.y) * th);
    };
    const float longest = std::max({span(a, b), span(b, c), span(c, a)});
    const int k = std::clamp(int(std::ceil(longest / kSdlPieceTexels)), 1, 64);
    if (k == 1) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Point (i, j) of the grid: a + (b - a) * i / k + (c - a) * j / k.
    auto at = [&](int i, int j) {
        const SDL_Vertex ab = Mix(a, b, float(i) / float(k));
        const SDL_Vertex ac = Mix(a, c, float(j) / float(k));
        SDL_Vertex p = ab;
        p.position.x += ac.position.x - a.position.x;
        p.position.y += ac.position.y - a.position.y;
        p.tex_coord.x += ac.tex_coord.x - a.tex_coord.x;
        p.tex_coord.y += ac.tex_coord.y - a.tex_coord.y;
        return p;  // colour from the a-b edge: the vertices of one picture share one
    };
    for (int j = 0; j < k; ++j)
        for (int i = 0; i + j < k; ++i) {
            out.insert(out.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
            if (i + j + 1 < k) out.insert(out.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
}

// Hands SDL's software renderer only triangles it fills safely: inside its output, and no more
// than kSdlPieceTexels across in the texture. Calls that need neither go as they came (so that SDL
// still sees its axis-aligned quads whole and blits them).
int SafeForSdl(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex* v, int vertexCount,
               const int* indices, int indexCount) {
    int ow = 0, oh = 0, tw = 0, th = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(r))
        SDL_QueryTexture(target, nullptr, nullptr, &ow, &oh);
    else
        SDL_GetRendererOutputSize(r, &ow, &oh);
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect viewport;
    SDL_RenderGetViewport(r, &viewport);
    // In the renderer's coordinates (the viewport's origin).
    const SDL_FRect out{-float(viewport.x), -float(viewport.y), float(ow), float(oh)};
    const int n = indices ? indexCount : vertexCount;
    auto index = [&](int i) { return indices ? indices[i] : i; };
    auto inside = [&](const SDL_Vertex& p) {
        return p.position.x >= out.x && p.position.y >= out.y && p.position.x <= out.x + out.w &&
               p.position.y <= out.y + out.h;
    };
    // SDL blits a plain rectangle, clipping it as a blit: nothing of its triangles runs. Its corners
    // become SDL's int rectangles first, so one far past the frame is clipped here in float instead.
    if (PlainRectangle(v, vertexCount, indices, indexCount) &&
        std::all_of(v, v + vertexCount, [](const SDL_Vertex& p) { return WithinFrameRange(p.position); }))
        return SDL_RenderGeometry(r, texture, v, vertexCount, indices, indexCount);
    bool unsafe = float(tw) > kSdlPieceTexels || float(th) > kSdlPieceTexels;
    for (int i = 0; i < n && !unsafe; ++i) {
        const int k = index(i);
        unsafe = k >= 0 && k < vertexCount && !inside(v[k]);
    }
    if (!unsafe) return SDL_RenderGeometry(r, texture, v, vertexCount, indices, indexCount);
    thread_local std::vector<SDL_Vertex> pieces, verts;
    thread_local std::vector<int> idx;
    verts.clear();
    idx.clear();
    for (int i = 0; i + 2 < n; i += 3) {
        const int k0 = index(i), k1 = index(i + 1), k2 = index(i + 2);
        if (k0 < 0 || k1 < 0 || k2 < 0 || k0 >= vertexCount || k1 >= vertexCount || k2 >= vertexCount)
            continue;
        // A corner that is not a finite number has no place to clip to.
        if (!Finite(v[k0].position) || !Finite(v[k1].position) || !Finite(v[k2].position)) continue;
        pieces.clear();
        AddPieces(v[k0], v[k1], v[k2], float(tw), float(th), pieces);
        for (size_t p = 0; p + 2 < pieces.size(); p += 3) {
            const SDL_Vertex tri[3] = {pieces[p], pieces[p + 1], pieces[p + 2]};
            SDL_Vertex poly[9];
            const int m = ClipTriangle(tri, out, poly);
            const int base = int(verts.size());
            verts.insert(verts.end(), poly, poly + m);
            for (int j = 1; j + 1 < m; ++j) idx.insert(idx.end(), {base, base + j, base + j + 1});
        }
    }
    if (idx.empty()) return 0;
    return SDL_RenderGeometry(r, texture, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
}

}  // namespace

void RegisterSoftwareTarget(SDL_Renderer* renderer, SDL_Surface* frame) {
    UnregisterSoftwareTarget(renderer);
    Registry().push_back({renderer, frame});
}

void UnregisterSoftwareTarget(SDL_Renderer* renderer) {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [&](const Registered& e) { return e.renderer == renderer; }),
            r.end());
}

int ClipTriangle(const SDL_Vertex (&triangle)[3], const SDL_FRect& clip, SDL_Vertex (&out)[9]) {
    SDL_Vertex a[9], b[9];
    int n = 3;
    std::copy(triangle, triangle + 3, a);
    SDL_Vertex* from = a;
    SDL_Vertex* to = b;
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        // Signed distance inside the edge: >= 0 keeps the point.
        auto d = [&](const SDL_Vertex& p) {
            switch (edge) {
                case 0:
                    return p.position.x - clip.x;
                case 1:
                    return clip.x + clip.w - p.position.x;
                case 2:
                    return p.position.y - clip.y;
                default:
                    return clip.y + clip.h - p.position.y;
            }
        };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const SDL_Vertex& p = from[i];
            const SDL_Vertex& q = from[(i + 1) % n];
            const float dp = d(p), dq = d(q);
            if (dp >= 0) to[m++] = p;
            if ((dp >= 0) != (dq >= 0) && m < 9) to[m++] = Mix(p, q, dp / (dp - dq));
        }
        n = m;
        std::swap(from, to);
    }
    std::copy(from, from + n, out);
    return n;
}

// Into our own frame `frame` (no target set), where we draw it: what the draw returned. Nothing
// when it is SDL's to draw.
std::optional<int> OnOwnFrame(SDL_Renderer* renderer, SDL_Surface* frame, const Picture& texture,
                              const SDL_Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount) {
    Paint paint{};
    if (PlainRectangle(vertices, vertexCount, indices, indexCount)) {
        static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
        if (indices && std::equal(indices, indices + 6, kQuad) &&
            BlitUpright(renderer, frame, ClipOf(renderer, frame), texture, vertices))
            return 0;
    } else if (OwnFill(texture, vertices, vertexCount, paint)) {
        return FillOwn(renderer, frame, texture, vertices, vertexCount, indices, indexCount, paint);
    }
    return std::nullopt;
}

SDL_Surface* OwnFrameOf(SDL_Renderer* renderer) {
    SDL_Surface* frame = FrameOf(renderer);
    return frame && !SDL_GetRenderTarget(renderer) ? frame : nullptr;
}

int BySdl(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
          const int* indices, int indexCount) {
    if (IsSoftware(renderer))
        return SafeForSdl(renderer, texture, vertices, vertexCount, indices, indexCount);
    return SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
}

int DrawGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                 const int* indices, int indexCount) {
    if (!renderer || !vertices) return -1;
    if (SDL_Surface* frame = texture ? OwnFrameOf(renderer) : nullptr)
        if (auto drawn =
                OnOwnFrame(renderer, frame, PictureOf(texture), vertices, vertexCount, indices, indexCount))
            return *drawn;
    return BySdl(renderer, texture, vertices, vertexCount, indices, indexCount);
}

int DrawGeometry(SDL_Renderer* renderer, Texture& texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                 int vertexCount, const int* indices, int indexCount) {
    if (!renderer || !vertices) return -1;
    if (SDL_Surface* frame = !texture.sdl && texture.pixels ? OwnFrameOf(renderer) : nullptr) {
        const Picture own = PictureOf(texture, blend);
        if (auto drawn = OnOwnFrame(renderer, frame, own, vertices, vertexCount, indices, indexCount))
            return *drawn;
    }
    // SDL draws it: from here on the picture is an SDL texture.
    SDL_Texture* sdl = texture.SdlTexture();
    if (!sdl) return -1;
    SDL_SetTextureBlendMode(sdl, blend);
    return DrawGeometry(renderer, sdl, vertices, vertexCount, indices, indexCount);
}

namespace {

// SDL's software fill with blending: the colour premultiplied by its alpha, then each channel of
// the frame (alpha too) times (255 - alpha), every product divided by 255 rounding down.
void BlendRow(uint32_t* __restrict row, int n, SDL_Color c) {
    const uint32_t inva = 255u - c.a;
    auto mul = [](uint32_t a, uint32_t b) { return a * b / 255u; };
    const uint32_t pr = mul(c.r, c.a), pg = mul(c.g, c.a), pb = mul(c.b, c.a);
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_set1_epi16(short(inva));
    const __m128i add = _mm_set_epi16(short(c.a), short(pb), short(pg), short(pr), short(c.a), short(pb),
                                      short(pg), short(pr));
    // x / 255 rounded down for every 16-bit lane up to 65535: (x * 0x8081) >> 23.
    auto div255 = [](__m128i v) {
        return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(short(0x8081))), 7);
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i lo = _mm_add_epi16(div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), k)), add);
        const __m128i hi = _mm_add_epi16(div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), k)), add);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) {
        const uint32_t d = row[x];
        row[x] = (mul(inva, d & 0xFF) + pr) | (mul(inva, d >> 8 & 0xFF) + pg) << 8 |
                 (mul(inva, d >> 16 & 0xFF) + pb) << 16 | (mul(inva, d >> 24) + c.a) << 24;
    }
}

// The renderer draws straight into `frame`'s pixels: no viewport offset, no scale.
bool PlainView(SDL_Renderer* r, SDL_Surface* frame) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(r, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    return viewport.x == 0 && viewport.y == 0 && viewport.w == frame->w && viewport.h == frame->h &&
           sx == 1 && sy == 1;
}

}  // namespace

int FillRect(SDL_Renderer* r, const SDL_FRect& f) {
    if (!r) return -1;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(r, &mode);
    SDL_Surface* frame = OwnFrameOf(r);
    // Far outside any frame (or not a number), the conversion to whole pixels is SDL's to make.
    auto sane = [](float v) { return v > -1e6f && v < 1e6f; };
    if (!frame || frame->format->format != SDL_PIXELFORMAT_RGBA32 ||
        (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) || !sane(f.x) || !sane(f.y) ||
        !sane(f.w) || !sane(f.h) || !PlainView(r, frame))
        return SDL_RenderFillRectF(r, &f);
    SDL_Color c{};
    SDL_GetRenderDrawColor(r, &c.r, &c.g, &c.b, &c.a);
    if (mode == SDL_BLENDMODE_BLEND && c.a == 0) return 0;  // blends to what is there
    // As SDL's software renderer takes it: truncated, at least one pixel across.
    const SDL_Rect d{int(f.x), int(f.y), std::max(int(f.w), 1), std::max(int(f.h), 1)};
    const SDL_Rect clip = ClipOf(r, frame);
    SDL_Rect cut;
    if (!SDL_IntersectRect(&d, &clip, &cut)) return 0;
    SDL_RenderFlush(r);  // whatever SDL has queued lands first
    if (SDL_LockSurface(frame) != 0) return -1;
    // Opaque, blending leaves the colour itself.
    const bool plain = mode == SDL_BLENDMODE_NONE || c.a == 255;
    const uint32_t pixel = uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
    for (int y = cut.y; y < cut.y + cut.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) +
                                                std::size_t(y) * std::size_t(frame->pitch)) +
                    cut.x;
        if (plain)
            std::fill(row, row + cut.w, pixel);
        else
            BlendRow(row, cut.w, c);
    }
    SDL_UnlockSurface(frame);
    return 0;
}

namespace {

struct StillMesh {
    std::size_t hash = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* picture = nullptr;  // null until the mesh is drawn again soon
    // Runs of pixels (in the frame) that SDL does not fill as one triangle each: left clear in the
    // picture, and drawn by SDL itself, clipped to them.
    std::vector<SDL_Rect> bySdl;
    SDL_Rect at{};  // where the picture lands on the frame
    std::uint64_t lastUse = 0;
};

// Main thread only, like every draw. Few panels show at once; a handful of pictures of them.
struct StillMeshCache {
    std::vector<StillMesh> meshes;
    std::size_t bytes = 0;
    std::uint64_t clock = 0;
    ~StillMeshCache() {
        for (StillMesh& m : meshes)
            if (m.picture) SDL_FreeSurface(m.picture);
    }
};
StillMeshCache& Meshes() {
    static StillMeshCache c;
    return c;
}
constexpr std::size_t kStillMeshes = 64, kStillMeshBytes = std::size_t(8) << 20;
constexpr std::uint64_t kSoonMeshes = 256;  // draws of still meshes: a few frames of any screen

std::size_t HashMesh(const SDL_Vertex* v, int nv, const int* idx, int ni) {
    std::size_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(v, sizeof(SDL_Vertex) * std::size_t(nv));
    if (idx) mix(idx, sizeof(int) * std::size_t(ni));
    return h;
}

bool SameMesh(const StillMesh& m, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (m.vertices.size() != std::size_t(nv) || m.indices.size() != std::size_t(idx ? ni : 0)) return false;
    return std::memcmp(m.vertices.data(), v, sizeof(SDL_Vertex) * std::size_t(nv)) == 0 &&
           (!idx || std::memcmp(m.indices.data(), idx, sizeof(int) * std::size_t(ni)) == 0);
}

void DropMesh(StillMeshCache& c, std::size_t i) {
    StillMesh& m = c.meshes[i];
    if (m.picture) {
        c.bytes -= std::size_t(m.picture->pitch) * std::size_t(m.picture->h);
        SDL_FreeSurface(m.picture);
    }
    c.meshes.erase(c.meshes.begin() + std::ptrdiff_t(i));
}

// SDL fills `vertices` (moved by whole pixels, which moves its pixels the same) into `into` with
// `mode`; every vertex in `colour` when one is given.
bool FillBySdl(SDL_Surface* into, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
               SDL_BlendMode mode, int dx, int dy, const SDL_Color* colour = nullptr) {
    SDL_Renderer* fill = SDL_CreateSoftwareRenderer(into);
    if (!fill) return false;
    std::vector<SDL_Vertex> moved = vertices;
    for (SDL_Vertex& v : moved) {
        v.position.x += float(dx), v.position.y += float(dy);
        if (colour) v.color = *colour;
    }
    SDL_SetRenderDrawBlendMode(fill, mode);
    const int rc = SDL_RenderGeometry(fill, nullptr, moved.data(), int(moved.size()),
                                      indices.empty() ? nullptr : indices.data(), int(indices.size()));
    SDL_RenderFlush(fill);
    SDL_DestroyRenderer(fill);
    return rc == 0;
}

std::uint32_t& PixelOf(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                            std::size_t(y) * std::size_t(s->pitch))[x];
}

// SDL fills the triangles, unblended, into a cleared picture of their bounds: each pixel gets the
// colour of the triangle that covers it, which is what SDL blends there on the frame. Not quite
// everywhere: where edges meet on a pixel centre, or a pair of triangles makes a rectangle that SDL
// fills as one, it blends otherwise. Those pixels are found by drawing the mesh both ways over a
// clear and over an opaque white background; they are left clear in the picture, for SDL.
bool FillMeshPicture(StillMesh& m) {
    auto surface = [&] {
        return SDL_CreateRGBSurfaceWithFormat(0, m.at.w, m.at.h, 32, SDL_PIXELFORMAT_RGBA32);
    };
    SDL_Surface* picture = surface();
    SDL_Surface* sdls = surface();
    SDL_Surface* ours = surface();
    bool ok = picture && sdls && ours &&
              FillBySdl(picture, m.vertices, m.indices, SDL_BLENDMODE_NONE, -m.at.x, -m.at.y);
    if (ok) SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    std::vector<std::uint8_t> differs(ok ? std::size_t(m.at.w) * std::size_t(m.at.h) : 0, 0);
    for (const std::uint32_t back : {0x00000000u, 0xFFFFFFFFu}) {
        if (!ok) break;
        SDL_FillRect(sdls, nullptr, back);
        SDL_FillRect(ours, nullptr, back);
        SDL_Rect from{0, 0, m.at.w, m.at.h}, to = from;
        ok = FillBySdl(sdls, m.vertices, m.indices, SDL_BLENDMODE_BLEND, -m.at.x, -m.at.y) &&
             SDL_LowerBlit(picture, &from, ours, &to) == 0;
        for (int y = 0; ok && y < m.at.h; ++y)
            for (int x = 0; x < m.at.w; ++x)
                if (PixelOf(sdls, x, y) != PixelOf(ours, x, y))
                    differs[std::size_t(y) * std::size_t(m.at.w) + std::size_t(x)] = 1;
    }
    m.bySdl.clear();
    for (int y = 0; ok && y < m.at.h; ++y)
        for (int x = 0; x < m.at.w;) {
            if (!differs[std::size_t(y) * std::size_t(m.at.w) + std::size_t(x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < m.at.w && differs[std::size_t(y) * std::size_t(m.at.w) + std::size_t(x)])
                PixelOf(picture, x++, y) = 0;
            m.bySdl.push_back({m.at.x + start, m.at.y + y, x - start, 1});
        }
    if (sdls) SDL_FreeSurface(sdls);
    if (ours) SDL_FreeSurface(ours);
    if (!ok) {
        if (picture) SDL_FreeSurface(picture);
        return false;
    }
    m.picture = picture;
    return true;
}

// The runs SDL fills itself: the whole mesh, clipped to each.
void FillRunsBySdl(SDL_Renderer* r, const StillMesh& m, const SDL_Rect& clip) {
    if (m.bySdl.empty()) return;
    const bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_Rect was{};
    if (clipped) SDL_RenderGetClipRect(r, &was);
    for (const SDL_Rect& run : m.bySdl) {
        SDL_Rect cut;
        if (!SDL_IntersectRect(&run, &clip, &cut)) continue;
        SDL_RenderSetClipRect(r, &cut);
        SDL_RenderGeometry(r, nullptr, m.vertices.data(), int(m.vertices.size()),
                           m.indices.empty() ? nullptr : m.indices.data(), int(m.indices.size()));
    }
    SDL_RenderSetClipRect(r, clipped ? &was : nullptr);
}

}  // namespace

int DrawStillMesh(SDL_Renderer* r, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (!r || !v || nv <= 0) return -1;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(r, &mode);
    SDL_Surface* frame = OwnFrameOf(r);
    if (!frame || mode != SDL_BLENDMODE_BLEND || !PlainView(r, frame))
        return DrawGeometry(r, nullptr, v, nv, idx, ni);
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < nv; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    // Inside the frame (a pixel to spare), where SDL is handed the triangles as they are.
    if (!(x0 >= 0 && y0 >= 0 && x1 + 1 < float(frame->w) && y1 + 1 < float(frame->h)))
        return DrawGeometry(r, nullptr, v, nv, idx, ni);
    StillMeshCache& c = Meshes();
    const std::uint64_t now = ++c.clock;
    const std::size_t hash = HashMesh(v, nv, idx, ni);
    std::size_t found = c.meshes.size();
    for (std::size_t i = 0; i < c.meshes.size(); ++i)
        if (c.meshes[i].hash == hash && c.meshes[i].renderer == r && SameMesh(c.meshes[i], v, nv, idx, ni))
            found = i;
    if (found == c.meshes.size()) {
        // Seen once: drawn as it is, remembered.
        if (c.meshes.size() >= kStillMeshes) {
            std::size_t oldest = 0;
            for (std::size_t i = 1; i < c.meshes.size(); ++i)
                if (c.meshes[i].lastUse < c.meshes[oldest].lastUse) oldest = i;
            DropMesh(c, oldest);
        }
        StillMesh m;
        m.hash = hash;
        m.vertices.assign(v, v + nv);
        if (idx) m.indices.assign(idx, idx + ni);
        m.renderer = r;
        m.lastUse = now;
        const int left = int(std::floor(x0)), top = int(std::floor(y0));
        m.at = {left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(y1)) + 1 - top};
        c.meshes.push_back(std::move(m));
        return DrawGeometry(r, nullptr, v, nv, idx, ni);
    }
    StillMesh& m = c.meshes[found];
    const std::uint64_t before = m.lastUse;
    m.lastUse = now;
    if (!m.picture) {
        const std::size_t bytes = std::size_t(m.at.w) * std::size_t(m.at.h) * 4;
        if (now - before > kSoonMeshes || bytes > kStillMeshBytes)
            return DrawGeometry(r, nullptr, v, nv, idx, ni);
        while (c.bytes + bytes > kStillMeshBytes) {
            std::size_t oldest = c.meshes.size();
            for (std::size_t i = 0; i < c.meshes.size(); ++i)
                if (c.meshes[i].picture && i != found &&
                    (oldest == c.meshes.size() || c.meshes[i].lastUse < c.meshes[oldest].lastUse))
                    oldest = i;
            if (oldest == c.meshes.size()) break;
            DropMesh(c, oldest);
            if (oldest < found) --found;
        }
        StillMesh& kept = c.meshes[found];
        if (!FillMeshPicture(kept)) return DrawGeometry(r, nullptr, v, nv, idx, ni);
        c.bytes += std::size_t(kept.picture->pitch) * std::size_t(kept.picture->h);
    }
    StillMesh& shown = c.meshes[found];
    const SDL_Rect clip = ClipOf(r, frame);
    SDL_Rect cut;
    if (!SDL_IntersectRect(&shown.at, &clip, &cut)) return 0;
    SDL_Rect from{cut.x - shown.at.x, cut.y - shown.at.y, cut.w, cut.h};
    SDL_RenderFlush(r);  // whatever SDL has queued lands first
    const int rc = SDL_LowerBlit(shown.picture, &from, frame, &cut);
    FillRunsBySdl(r, shown, clip);
    return rc;
}

StillMeshStats StillMeshes() {
    StillMeshStats s;
    for (const StillMesh& m : Meshes().meshes) s.meshes += m.picture != nullptr;
    s.bytes = Meshes().bytes;
    return s;
}

}  // namespace render
