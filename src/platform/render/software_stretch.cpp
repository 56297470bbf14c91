#include "platform/render/software_stretch.h"

#include <algorithm>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace render {

namespace {

// SDL's stretch walks each axis in 16.16 fixed point from the first pixel's centre, and weighs
// neighbours with 7-bit fractions (128 is all of one). A pixel before the first source centre takes
// the first texel, one after the last but one takes the last.
constexpr int kOne = 128;

struct Axis {
    std::int64_t start = 0, step = 0;
    int last = 0;  // the source size less one
    Axis(int src, int dst) : step((std::int64_t(src) << 16) / dst), last(src - 1) {
        start = ((step * 32768 + 32768) >> 16) - 32768;
    }
    // Where destination pixel i samples: the first of two neighbours and the second one's weight.
    void At(int i, int& first, int& weight) const {
        const std::int64_t pos = start + std::int64_t(i) * step;
        if (pos < 0) {
            first = 0, weight = 0;
            return;
        }
        const int index = int(pos >> 16);
        if (index > last - 1) {
            first = last - 1, weight = kOne;
            return;
        }
        first = index, weight = int(pos >> 9) & (kOne - 1);
    }
};

struct Column {
    int first;   // in the row's vertical mix, counted from the part's first column
    int weight;  // of the second neighbour
};

// One destination row's two source rows mixed, per channel, into 16-bit sums (top * (128 - w) +
// bottom * w; at most 255 * 128) for source columns from..to+1.
void MixRows(const std::uint8_t* top, const std::uint8_t* bottom, int w, int from, int to,
             std::uint16_t* out) {
    const int wTop = kOne - w;
    int x = from;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), a = _mm_set1_epi16(short(wTop)), b = _mm_set1_epi16(short(w));
    for (; x + 2 <= to + 2; x += 2) {
        const __m128i t =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + x * 4)), zero);
        const __m128i u =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + x * 4)), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (x - from) * 4),
                         _mm_add_epi16(_mm_mullo_epi16(t, a), _mm_mullo_epi16(u, b)));
    }
#endif
    for (; x <= to + 1; ++x)
        for (int c = 0; c < 4; ++c)
            out[(x - from) * 4 + c] = std::uint16_t(top[x * 4 + c] * wTop + bottom[x * 4 + c] * w);
}

// Then across: (left * (128 - w) + right * w) >> 14 per channel, as SDL's SSE2 and NEON paths
// round (its plain C path truncates after each direction, and differs).
void MixColumns(const std::uint16_t* mixed, const Column* cols, int n, std::uint32_t* out) {
    int i = 0;
#ifdef __SSE2__
    // Two pixels a step: their sums packed together.
    auto sums = [&](int k) {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + cols[k].first * 4));
        const __m128i lanes = _mm_unpacklo_epi16(pair, _mm_unpackhi_epi64(pair, pair));
        const int w = cols[k].weight;
        return _mm_srli_epi32(
            _mm_madd_epi16(lanes, _mm_set1_epi32(int(unsigned(w) << 16 | unsigned(kOne - w)))), 14);
    };
    for (; i + 2 <= n; i += 2) {
        const __m128i px = _mm_packs_epi32(sums(i), sums(i + 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(px, px));
    }
#endif
    for (; i < n; ++i) {
        const std::uint16_t* p = mixed + cols[i].first * 4;
        const int w = cols[i].weight;
#ifdef __SSE2__
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i lanes = _mm_unpacklo_epi16(pair, _mm_unpackhi_epi64(pair, pair));
        const __m128i sum =
            _mm_madd_epi16(lanes, _mm_set1_epi32(int(unsigned(w) << 16 | unsigned(kOne - w))));
        const __m128i px = _mm_packs_epi32(_mm_srli_epi32(sum, 14), _mm_setzero_si128());
        out[i] = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(px, px)));
#else
        std::uint32_t v = 0;
        for (int c = 0; c < 4; ++c) v |= std::uint32_t((p[c] * (kOne - w) + p[4 + c] * w) >> 14) << (8 * c);
        out[i] = v;
#endif
    }
}

}  // namespace

void StretchPart(const std::uint8_t* src, int srcPitch, int srcW, int srcH, int dstW, int dstH,
                 const SDL_Rect& part, std::uint8_t* out, int outPitch) {
    if (part.w <= 0 || part.h <= 0) return;
    const Axis across(srcW, dstW), down(srcH, dstH);
    // Main thread only, like every draw; kept, so a zoomed frame allocates nothing.
    thread_local std::vector<Column> cols;
    thread_local std::vector<std::uint16_t> mixed;
    cols.resize(std::size_t(part.w));
    int from = 0, to = 0;
    for (int i = 0; i < part.w; ++i) {
        int first = 0, weight = 0;
        across.At(part.x + i, first, weight);
        if (i == 0) from = first;
        to = first;
        cols[std::size_t(i)] = {first - from, weight};
    }
    // Two spare columns: the SSE2 row mix writes pairs.
    mixed.resize(std::size_t(to - from + 4) * 4);
    for (int y = 0; y < part.h; ++y) {
        int row = 0, w = 0;
        down.At(part.y + y, row, w);
        // Before the first source centre and past the last, SDL reads one row alone.
        if (w == kOne) ++row, w = 0;
        const std::uint8_t* top = src + std::size_t(row) * std::size_t(srcPitch);
        const std::uint8_t* bottom = w ? top + srcPitch : top;
        MixRows(top, bottom, w, from, to, mixed.data());
        MixColumns(mixed.data(), cols.data(), part.w,
                   reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * std::size_t(outPitch)));
    }
}

}  // namespace render
