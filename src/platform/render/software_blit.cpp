#include "platform/render/software_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/render/software_stretch.h"
#include "platform/render/texture.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace render {

namespace {

// A source rectangle of a picture stretched to w x h, and the part of that stretch kept (all of it,
// but for a stretch across the frame's edge).
struct CopyKey {
    const void* source;
    int sx, sy, sw, sh, w, h, px, py, pw, ph;
    bool operator==(const CopyKey&) const = default;
};
struct CopyKeyHash {
    std::size_t operator()(const CopyKey& k) const {
        std::size_t h = std::hash<const void*>()(k.source);
        for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.px, k.py, k.pw, k.ph})
            h = h * 1000003u ^ std::size_t(unsigned(v));
        return h;
    }
};
// The cache owns `texture` and destroys it when the entry is dropped. StretchedCopy lends the
// pointer out, so it is good only until a later call evicts the entry.
struct Copy {
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    std::size_t bytes;
    std::uint64_t lastUse;
};

// `bounds` means nothing until `boundsKnown` is set, which VisibleBounds does after its first
// successful scan.
struct Still {
    SDL_Renderer* renderer;
    bool boundsKnown = false;
    SDL_Rect bounds{};
};

// How many stretched draws "soon" spans: a few frames of the busiest screen.
constexpr std::uint64_t kSoonStretches = 1024;

// Main thread only, like every draw.
struct Cache {
    std::unordered_map<const void*, Still> still;
    std::unordered_map<CopyKey, Copy, CopyKeyHash> copies;
    // Stretches drawn without a copy, and when (counted in stretched draws).
    std::unordered_map<CopyKey, std::uint64_t, CopyKeyHash> asked;
    std::uint64_t stretches = 0;
    std::size_t bytes = 0, budget = kDefaultScaledCopyBudget, made = 0;
    std::size_t madeThisFrame = 0;  // bytes of copies made since the frame began
    // A counter of uses, not a time: it is raised on each hit or insertion, so a smaller `lastUse`
    // means drawn longer ago.
    std::uint64_t clock = 0;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

template <class Pred>
void DropCopies(Pred drop) {
    Cache& c = TheCache();
    for (auto it = c.copies.begin(); it != c.copies.end();) {
        if (drop(it->first, it->second)) {
            SDL_DestroyTexture(it->second.texture);
            c.bytes -= it->second.bytes;
            // erase returns the next entry, which keeps the walk valid while entries go.
            it = c.copies.erase(it);
        } else {
            ++it;
        }
    }
}

// Oldest first, until `incoming` more bytes fit the budget (a copy bigger than the whole budget
// is not kept at all).
void MakeRoom(std::size_t incoming) {
    Cache& c = TheCache();
    // With a budget of 100 bytes, 90 held and 30 coming, entries go until at most 70 are left.
    // Each round scans the whole map for the smallest `lastUse`.
    while (!c.copies.empty() && c.bytes + incoming > c.budget) {
        auto oldest = c.copies.begin();
        for (auto it = c.copies.begin(); it != c.copies.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        SDL_DestroyTexture(oldest->second.texture);
        c.bytes -= oldest->second.bytes;
        c.copies.erase(oldest);
    }
}

// On success the texture is left locked and the surface borrows its memory. The caller frees the
// surface first and unlocks afterwards; on failure nothing stays locked.
SDL_Surface* WrapLocked(SDL_Texture* t, int w, int h) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    if (!s) SDL_UnlockTexture(t);
    return s;
}

bool StretchedHere(const SDL_Rect& s, const SDL_Rect& d);

// The picture `s` of `source` stretched to w x h by SDL's own bilinear stretch, as SDL's software
// renderer stretches it for every such draw; of that, the part `part` (pw x ph) only.
SDL_Texture* StretchedCopy(SDL_Renderer* r, const Picture& source, const SDL_Rect& s, int w, int h,
                           const SDL_Rect& part) {
    Cache& c = TheCache();
    const CopyKey key{source.key, s.x, s.y, s.w, s.h, w, h, part.x, part.y, part.w, part.h};
    if (auto it = c.copies.find(key); it != c.copies.end()) {
        it->second.lastUse = ++c.clock;
        return it->second.texture;
    }
    const std::size_t bytes = std::size_t(part.w) * std::size_t(part.h) * 4;
    if (bytes > c.budget) return nullptr;
    // Kept only once it is asked for again soon (the next frame draws it again): under a pinch every
    // frame has sizes of its own, and a copy made for one draw is a stretch into fresh memory that
    // no frame reuses.
    const std::uint64_t now = ++c.stretches;
    auto [asked, first] = c.asked.try_emplace(key, now);
    const std::uint64_t before = asked->second;
    asked->second = now;
    if (first || now - before > kSoonStretches) {
        if (c.asked.size() > 4096) c.asked = {{key, now}};
        return nullptr;
    }
    // A zoomed character's idle loop brings many sizes back at once: their copies are spread over
    // frames (the rest drawn without one meanwhile), not all made in one.
    if (c.madeThisFrame + bytes > kScaledCopyBytesPerFrame && c.madeThisFrame > 0) return nullptr;
    c.madeThisFrame += bytes;
    SDL_Texture* copy =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, part.w, part.h);
    if (!copy) return nullptr;
    bool ok = false;
    const PictureTexels texels(source);
    const bool whole = part.x == 0 && part.y == 0 && part.w == w && part.h == h;
    // SDL's stretch of the whole gives the same pixels as the part that is all of it, made slower.
    if ((!whole || StretchedHere(s, {0, 0, w, h})) && texels.pixels()) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(copy, nullptr, &pixels, &pitch) == 0) {
            StretchPart(
                texels.pixels() + std::size_t(s.y) * std::size_t(texels.pitch()) + std::size_t(s.x) * 4,
                texels.pitch(), s.w, s.h, w, h, part, static_cast<std::uint8_t*>(pixels), pitch);
            SDL_UnlockTexture(copy);
            ok = true;
        }
    } else if (SDL_Surface* from = whole ? texels.Surface(source.w, source.h) : nullptr) {
        if (SDL_Surface* to = WrapLocked(copy, w, h)) {
            SDL_Rect src = s;
            ok = SDL_SoftStretchLinear(from, &src, to, nullptr) == 0;
            SDL_FreeSurface(to);
            SDL_UnlockTexture(copy);
        }
        SDL_FreeSurface(from);
    }
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    MakeRoom(bytes);
    c.copies.emplace(key, Copy{r, copy, bytes, ++c.clock});
    c.bytes += bytes;
    ++c.made;
    return copy;
}

// SDL's generic blitter (the one its software renderer takes for tinted or translucent copies):
// colour and alpha modulated, then blended "over" with straight alpha, every step truncating
// (x / 255 rounded down). One pixel of it:
template <bool Blend>
inline std::uint32_t Modulate(std::uint32_t p, std::uint32_t q, std::uint32_t mr, std::uint32_t mg,
                              std::uint32_t mb, std::uint32_t ma) {
    std::uint32_t a = (p >> 24) * ma / 255;
    std::uint32_t r = (p & 0xFF) * mr / 255, g = (p >> 8 & 0xFF) * mg / 255, b = (p >> 16 & 0xFF) * mb / 255;
    if (Blend) {
        // Transparent leaves every channel as it was, opaque takes the source: the same sums.
        if (a == 0) return q;
        if (a < 255) {
            r = r * a / 255, g = g * a / 255, b = b * a / 255;
            const std::uint32_t k = 255 - a;
            r += (q & 0xFF) * k / 255;
            g += (q >> 8 & 0xFF) * k / 255;
            b += (q >> 16 & 0xFF) * k / 255;
            a += (q >> 24) * k / 255;
        }
    }
    return r | g << 8 | b << 16 | a << 24;
}

#ifdef __SSE2__
// x / 255 rounded down for every 16-bit lane up to 65535: (x * 0x8081) >> 23.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

// Two pixels widened to 16-bit lanes, the same arithmetic as Modulate.
template <bool Blend>
inline __m128i Modulate2(__m128i p, __m128i q, __m128i m) {
    const __m128i s = Div255(_mm_mullo_epi16(p, m));
    if (!Blend) return s;
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // Colour times alpha; alpha itself times 255 (unchanged).
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i times =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i src = Div255(_mm_mullo_epi16(s, times));
    const __m128i dst = Div255(_mm_mullo_epi16(q, _mm_sub_epi16(_mm_set1_epi16(255), a)));
    return _mm_add_epi16(src, dst);
}
#endif

template <bool Blend>
void Modulated(const std::uint8_t* src, int srcPitch, std::uint8_t* dst, int dstPitch, int w, int h,
               SDL_Color m) {
    const std::uint32_t mr = m.r, mg = m.g, mb = m.b, ma = m.a;
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(src + std::size_t(y) * std::size_t(srcPitch));
        auto* d = reinterpret_cast<std::uint32_t*>(dst + std::size_t(y) * std::size_t(dstPitch));
        int x = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const __m128i mod = _mm_set_epi16(short(ma), short(mb), short(mg), short(mr), short(ma), short(mb),
                                          short(mg), short(mr));
        for (; x + 4 <= w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            // Four transparent texels blend to nothing.
            if (Blend && ma != 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(p, 24), zero)) == 0xFFFF)
                continue;
            const __m128i q = Blend ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x)) : zero;
            const __m128i lo = Modulate2<Blend>(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), mod);
            const __m128i hi = Modulate2<Blend>(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), mod);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < w; ++x) d[x] = Modulate<Blend>(s[x], Blend ? d[x] : 0, mr, mg, mb, ma);
    }
}

// SDL's blit of a picture with its own alpha onto the frame, untinted (its per-pixel alpha blitter
// for two RGBA32 surfaces): a clear texel leaves the pixel, an opaque one replaces it, any other
// gives (s * a >> 8) + (d * (255 - a) >> 8) in each colour and (s * 255 >> 8) + (d * (255 - a) >> 8)
// in alpha. SDL goes a pixel at a time, most of a picture's pixels clear or opaque; here four.
void BlendedCopy(const std::uint8_t* src, int srcPitch, std::uint8_t* dst, int dstPitch, int w, int h) {
    auto one = [](std::uint32_t p, std::uint32_t q) -> std::uint32_t {
        const std::uint32_t a = p >> 24;
        if (a == 0) return q;
        if (a == 255) return p;
        const std::uint32_t k = 255 - a;
        auto lane = [&](int shift, std::uint32_t times) {
            return ((p >> shift & 0xFF) * times >> 8) + ((q >> shift & 0xFF) * k >> 8);
        };
        return lane(0, a) | lane(8, a) << 8 | lane(16, a) << 16 | lane(24, 255) << 24;
    };
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(src + std::size_t(y) * std::size_t(srcPitch));
        auto* d = reinterpret_cast<std::uint32_t*>(dst + std::size_t(y) * std::size_t(dstPitch));
        int x = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
        const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        const __m128i flip = _mm_set1_epi16(255);
        auto two = [&](__m128i p, __m128i q) {
            __m128i a = _mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3));
            a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
            const __m128i src = _mm_srli_epi16(_mm_mullo_epi16(p, _mm_or_si128(a, alphaLanes)), 8);
            const __m128i dst = _mm_srli_epi16(_mm_mullo_epi16(q, _mm_xor_si128(a, flip)), 8);
            return _mm_add_epi16(src, dst);
        };
        for (; x + 4 <= w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i alpha = _mm_srli_epi32(p, 24);
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, full);
            const int clearMask = _mm_movemask_epi8(clear);
            if (clearMask == 0xFFFF) continue;
            auto* out = reinterpret_cast<__m128i*>(d + x);
            if (_mm_movemask_epi8(opaque) == 0xFFFF) {
                _mm_storeu_si128(out, p);
                continue;
            }
            const __m128i q = _mm_loadu_si128(out);
            const __m128i mixed =
                _mm_packus_epi16(two(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero)),
                                 two(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero)));
            const __m128i kept = _mm_or_si128(_mm_and_si128(clear, q), _mm_and_si128(opaque, p));
            _mm_storeu_si128(out, _mm_or_si128(kept, _mm_andnot_si128(_mm_or_si128(clear, opaque), mixed)));
        }
#endif
        for (; x < w; ++x) d[x] = one(s[x], d[x]);
    }
}

// SDL refuses stretches beyond 65535 pixels, and a picture narrower than two texels is not
// stretched here: those stay SDL's own.
bool StretchedHere(const SDL_Rect& s, const SDL_Rect& d) {
    return s.w >= 2 && s.h >= 2 && d.w <= 65535 && d.h <= 65535;
}

// A stretch drawn without a kept copy: as SDL draws it (its whole stretch made in a surface of its
// own, then what shows of it blitted), but only what shows is made (software_stretch.h), a band of
// rows at a time into memory kept for it, and blended as SDL blends its surface.
bool StretchedWithoutCopy(SDL_Renderer* r, SDL_Surface* frame, const SDL_Rect& clip, const Picture& picture,
                          const SDL_Rect& s, const SDL_Rect& d, SDL_Color m, bool tinted) {
    if (!StretchedHere(s, d)) return false;
    SDL_Rect shown;
    if (!SDL_IntersectRect(&d, &clip, &shown)) return true;
    const PictureTexels texels(picture);
    if (!texels.pixels()) return false;
    const int pitch = texels.pitch();
    const std::uint8_t* src = texels.pixels() + std::size_t(s.y) * std::size_t(pitch) + std::size_t(s.x) * 4;
    const SDL_BlendMode mode = picture.blend;
    // Opaque and untinted, the stretch is the frame's new pixels: made in place.
    const bool inPlace = !tinted && mode == SDL_BLENDMODE_NONE;
    constexpr int kBand = 32;
    thread_local std::vector<std::uint32_t> band;
    band.resize(std::size_t(shown.w) * kBand);
    auto* bandBytes = reinterpret_cast<std::uint8_t*>(band.data());
    const int bandPitch = shown.w * 4;
    SDL_RenderFlush(r);  // whatever SDL has queued lands first
    if (SDL_LockSurface(frame) != 0) return false;
    for (int y = 0; y < shown.h; y += kBand) {
        const int rows = std::min(kBand, shown.h - y);
        const SDL_Rect part{shown.x - d.x, shown.y - d.y + y, shown.w, rows};
        auto* at = static_cast<std::uint8_t*>(frame->pixels) +
                   std::size_t(shown.y + y) * std::size_t(frame->pitch) + std::size_t(shown.x) * 4;
        if (inPlace) {
            StretchPart(src, pitch, s.w, s.h, d.w, d.h, part, at, frame->pitch);
            continue;
        }
        StretchPart(src, pitch, s.w, s.h, d.w, d.h, part, bandBytes, bandPitch);
        if (!tinted) {
            BlendedCopy(bandBytes, bandPitch, at, frame->pitch, shown.w, rows);
        } else if (mode == SDL_BLENDMODE_BLEND) {
            Modulated<true>(bandBytes, bandPitch, at, frame->pitch, shown.w, rows, m);
        } else {
            Modulated<false>(bandBytes, bandPitch, at, frame->pitch, shown.w, rows, m);
        }
    }
    SDL_UnlockSurface(frame);
    return true;
}

// A texel edge exactly: the source rectangle is then the same however SDL rounds it.
bool WholeTexels(float uv, int size, int& out) {
    // For 64 texels, 0.25 gives 16 and passes, while 0.3 gives about 19.2 and fails. `out` is
    // written either way and counts only on true.
    const float t = uv * float(size);
    out = int(t);
    return float(out) == t;
}

}  // namespace

bool WithinFrameRange(SDL_FPoint p) {
    return std::fabs(p.x) <= kFarCoordinate && std::fabs(p.y) <= kFarCoordinate;
}

PictureTexels::PictureTexels(const Picture& p) : sdl_(p.sdl) {
    if (!sdl_) {
        pixels_ = p.pixels, pitch_ = p.pitch;
        return;
    }
    void* px = nullptr;
    if (SDL_LockTexture(sdl_, nullptr, &px, &pitch_) != 0) {
        // Cleared so that the destructor does not unlock a texture that was never locked.
        // `pixels_` stays null, which is how callers see the failure.
        sdl_ = nullptr;
        return;
    }
    pixels_ = static_cast<const std::uint8_t*>(px);
}

PictureTexels::~PictureTexels() {
    if (sdl_ && pixels_) SDL_UnlockTexture(sdl_);
}

SDL_Surface* PictureTexels::Surface(int w, int h) const {
    if (!pixels_) return nullptr;
    // The surface borrows the pixels, so it must not be used after they are unlocked or freed, and
    // the caller frees it. The cast is there because SDL takes a non-const pointer.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_), w, h, 32, pitch_,
                                              SDL_PIXELFORMAT_RGBA32);
}

Picture PictureOf(Texture& texture, SDL_BlendMode blend) {
    Picture p;
    // The key is the address of the Texture object, not of its pixels. `sdl` stays null, which
    // marks the pixels as directly readable, in rows without padding.
    p.key = &texture;
    p.pixels = texture.pixels.get();
    p.pitch = texture.width * 4;
    p.w = texture.width, p.h = texture.height;
    p.blend = blend;
    return p;
}

Picture PictureOf(SDL_Texture* texture) {
    Picture p;
    p.key = texture;
    p.sdl = texture;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &p.w, &p.h);
        SDL_GetTextureBlendMode(texture, &p.blend);
    }
    return p;
}

void TrackStillTexture(SDL_Renderer* renderer, const void* key) {
    // Tracking a key again replaces its entry, so its bounds are searched for afresh.
    if (renderer && key) TheCache().still[key] = Still{renderer};
}

bool VisibleBounds(const Picture& picture, SDL_Rect& bounds) {
    auto it = TheCache().still.find(picture.key);
    if (it == TheCache().still.end()) return false;
    Still& still = it->second;
    if (!still.boundsKnown) {
        Uint32 format = SDL_PIXELFORMAT_RGBA32;
        if (picture.sdl && SDL_QueryTexture(picture.sdl, &format, nullptr, nullptr, nullptr) != 0)
            return false;
        if (format != SDL_PIXELFORMAT_RGBA32) return false;
        const PictureTexels texels(picture);
        if (!texels.pixels()) return false;
        const int w = picture.w, h = picture.h;
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                texels.pixels() + std::size_t(y) * std::size_t(texels.pitch()));
            int first = 0;
            while (first < w && (row[first] >> 24) == 0) ++first;
            if (first == w) continue;
            int last = w - 1;
            while ((row[last] >> 24) == 0) --last;
            x0 = std::min(x0, first), x1 = std::max(x1, last);
            y0 = std::min(y0, y), y1 = y;
        }
        still.bounds = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        still.boundsKnown = true;
    }
    bounds = still.bounds;
    return true;
}

void ForgetTexture(const void* key) {
    // Copies are made only for tracked pictures, so an untracked key has none to look for. Without
    // this call, a new picture at the same address could be given the old one's bounds and copies.
    if (TheCache().still.erase(key) == 0) return;
    DropCopies([&](const CopyKey& k, const Copy&) { return k.source == key; });
}

void MoveTexture(const void* from, const void* to) {
    Cache& c = TheCache();
    auto still = c.still.find(from);
    if (still == c.still.end()) return;
    c.still[to] = still->second;
    c.still.erase(from);
    // Map keys cannot be changed in place, and inserting during the walk could rehash and break
    // the iterator, so the entries are taken out first and put back under the new key. The
    // textures live on, and `bytes` stays as it is.
    std::vector<std::pair<CopyKey, Copy>> moved;
    for (auto it = c.copies.begin(); it != c.copies.end();) {
        if (it->first.source == from) {
            moved.emplace_back(it->first, it->second);
            moved.back().first.source = to;
            it = c.copies.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, copy] : moved) c.copies.emplace(key, copy);
}

void ForgetRenderer(SDL_Renderer* renderer) {
    auto& still = TheCache().still;
    for (auto it = still.begin(); it != still.end();)
        it = it->second.renderer == renderer ? still.erase(it) : std::next(it);
    DropCopies([&](const CopyKey&, const Copy& c) { return c.renderer == renderer; });
}

void BeginScaledCopyFrame() { TheCache().madeThisFrame = 0; }

ScaledCopyStats ScaledCopies() { return {TheCache().copies.size(), TheCache().bytes, TheCache().made}; }

void SetScaledCopyBudget(std::size_t bytes) {
    TheCache().budget = bytes;
    // Applies a smaller budget at once. A budget of 0 empties the cache and makes StretchedCopy
    // refuse every size, which sends scaled pictures back to the caller.
    MakeRoom(0);
}

namespace {
bool DrawCopy(SDL_Renderer* r, SDL_Surface* frame, const Picture& picture, const SDL_Rect& from,
              const SDL_Rect& d, SDL_BlendMode mode, SDL_Color m, bool tinted);
}  // namespace

bool BlitUpright(SDL_Renderer* r, SDL_Surface* frame, const SDL_Rect& clip, const Picture& texture,
                 const SDL_Vertex* v) {
    Cache& c = TheCache();
    auto still = c.still.find(texture.key);
    if (!texture.key || still == c.still.end() || still->second.renderer != r) return false;
    const SDL_BlendMode mode = texture.blend;
    const int tw = texture.w, th = texture.h;
    if ((mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) || tw <= 0 || th <= 0) return false;
    // Corner 0 top left, corner 2 bottom right, the picture the right way round.
    const SDL_Vertex &a = v[0], &b = v[2];
    if (!(b.position.x > a.position.x && b.position.y > a.position.y && b.tex_coord.x > a.tex_coord.x &&
          b.tex_coord.y > a.tex_coord.y))
        return false;
    SDL_Rect s;
    int sx1 = 0, sy1 = 0;
    if (!WholeTexels(a.tex_coord.x, tw, s.x) || !WholeTexels(a.tex_coord.y, th, s.y) ||
        !WholeTexels(b.tex_coord.x, tw, sx1) || !WholeTexels(b.tex_coord.y, th, sy1))
        return false;
    s.w = sx1 - s.x;
    s.h = sy1 - s.y;
    // Before any whole-pixel rectangle: corners far past any frame (a sticker dragged to the edge of
    // the int range) would not fit one, and a corner plus a size would overflow. Wholly outside the
    // clip nothing shows (SDL's truncation never moves a pixel across a clip edge, as the edges are
    // whole); a far corner of a picture that shows stays with SDL's way, which clips it in float.
    if (b.position.x <= float(clip.x) || b.position.y <= float(clip.y) ||
        a.position.x >= float(clip.x) + float(clip.w) || a.position.y >= float(clip.y) + float(clip.h))
        return true;
    if (!WithinFrameRange(a.position) || !WithinFrameRange(b.position)) return false;
    // SDL's copy truncates the rectangle's corner and size to whole pixels.
    SDL_Rect d{int(a.position.x), int(a.position.y), int(b.position.x - a.position.x),
               int(b.position.y - a.position.y)};
    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) return false;
    const SDL_Color m = a.color;
    const bool tinted = (m.r & m.g & m.b & m.a) != 255;
    const bool scaled = s.w != d.w || s.h != d.h;
    if (d.x < clip.x || d.y < clip.y || d.x + d.w > clip.x + clip.w || d.y + d.h > clip.y + clip.h) {
        // A stretch across the frame's edge is SDL's whole stretch cut to the clip: only what shows
        // is made. One inside the frame but cut by a clip rectangle samples differently, and stays
        // SDL's. A picture at its own size is cut as SDL's blit cuts it, texel for pixel.
        if (scaled) {
            const bool crossesFrame = d.x < 0 || d.y < 0 || d.x + d.w > frame->w || d.y + d.h > frame->h;
            if (!crossesFrame || !StretchedHere(s, d)) return false;
            SDL_Rect shown;
            if (!SDL_IntersectRect(&d, &clip, &shown)) return true;
            // A zoom held still draws the same part again: that part is kept.
            const SDL_Rect part{shown.x - d.x, shown.y - d.y, shown.w, shown.h};
            if (SDL_Texture* copy = StretchedCopy(r, texture, s, d.w, d.h, part))
                return DrawCopy(r, frame, PictureOf(copy), {0, 0, shown.w, shown.h}, shown, mode, m, tinted);
            return StretchedWithoutCopy(r, frame, clip, texture, s, d, m, tinted);
        }
        SDL_Rect cut;
        if (!SDL_IntersectRect(&d, &clip, &cut)) return true;  // nothing of it shows
        s = {s.x + cut.x - d.x, s.y + cut.y - d.y, cut.w, cut.h};
        d = cut;
    }
    if (!tinted && !scaled && mode == SDL_BLENDMODE_BLEND && !texture.sdl)
        return DrawCopy(r, frame, texture, s, d, mode, m, tinted);
    if (!tinted && !scaled) {
        // SDL's plain blit, its fastest: SDL's renderer hands it the texture's surface; pixels of
        // ours go to the same blitter in a surface of their own.
        if (texture.sdl) return false;
        SDL_Surface* from = PictureTexels(texture).Surface(tw, th);
        if (!from) return false;
        SDL_SetSurfaceBlendMode(from, mode);
        SDL_RenderFlush(r);  // whatever SDL has queued lands first
        // Both rectangles lie inside their surfaces and the clip (checked above): no clipping, and
        // the frame's own clip rectangle, which SDL keeps for its commands, is left alone.
        SDL_Rect src = s, at = d;
        const bool ok = SDL_LowerBlit(from, &src, frame, &at) == 0;
        SDL_FreeSurface(from);
        return ok;
    }
    if (!scaled) return DrawCopy(r, frame, texture, s, d, mode, m, tinted);
    if (SDL_Texture* copy = StretchedCopy(r, texture, s, d.w, d.h, {0, 0, d.w, d.h}))
        return DrawCopy(r, frame, PictureOf(copy), {0, 0, d.w, d.h}, d, mode, m, tinted);
    return StretchedWithoutCopy(r, frame, clip, texture, s, d, m, tinted);
}

namespace {

// `from` of `picture` 1:1 at `d`, inside the frame and the clip: SDL's blit, or tinted, its
// generic blitter's arithmetic here.
bool DrawCopy(SDL_Renderer* r, SDL_Surface* frame, const Picture& picture, const SDL_Rect& from,
              const SDL_Rect& d, SDL_BlendMode mode, SDL_Color m, bool tinted) {
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (picture.sdl && SDL_QueryTexture(picture.sdl, &format, nullptr, nullptr, nullptr) != 0) return false;
    // An untinted copy that blends is SDL's per-pixel alpha blit, done here four pixels at a time.
    if (!tinted && (mode != SDL_BLENDMODE_BLEND || format != SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetTextureBlendMode(picture.sdl, mode);
        SDL_SetTextureColorMod(picture.sdl, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture.sdl, 255);
        return SDL_RenderCopy(r, picture.sdl, &from, &d) == 0;
    }
    // Whatever SDL has queued lands first, as it would have in order.
    SDL_RenderFlush(r);
    const PictureTexels texels(picture);
    if (!texels.pixels()) return false;
    const int pitch = texels.pitch();
    const std::uint8_t* pixels = texels.pixels();
    if (SDL_LockSurface(frame) == 0) {
        const auto* src = static_cast<const std::uint8_t*>(pixels) +
                          std::size_t(from.y) * std::size_t(pitch) + std::size_t(from.x) * 4;
        auto* dst = static_cast<std::uint8_t*>(frame->pixels) + std::size_t(d.y) * std::size_t(frame->pitch) +
                    std::size_t(d.x) * 4;
        if (!tinted)
            BlendedCopy(src, pitch, dst, frame->pitch, d.w, d.h);
        else if (mode == SDL_BLENDMODE_BLEND)
            Modulated<true>(src, pitch, dst, frame->pitch, d.w, d.h, m);
        else
            Modulated<false>(src, pitch, dst, frame->pitch, d.w, d.h, m);
        SDL_UnlockSurface(frame);
    }
    return true;
}

}  // namespace

}  // namespace render
