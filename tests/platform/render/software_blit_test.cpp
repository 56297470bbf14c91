#include "platform/render/software_blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/render/read_square.h"
#include "platform/render/software_fill.h"
#include "platform/render/texture_file.h"

namespace render {
namespace {

const int kQuad[6] = {0, 1, 2, 0, 2, 3};

// Straight-alpha noise with every kind of texel: clear, opaque and in between.
std::shared_ptr<Texture> Noise(Graphics& g, int w, int h, uint32_t seed, bool opaque = false) {
    TexImage img;
    img.width = w, img.height = h;
    img.form = kTexEdgeBled;
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    for (auto& b : img.rgba) {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
    }
    for (size_t i = 3; i < img.rgba.size(); i += 4) {
        const uint8_t pick = img.rgba[i] & 3;
        if (opaque || pick == 0)
            img.rgba[i] = 255;
        else if (pick == 1)
            img.rgba[i] = 0;
    }
    if (opaque) img.form |= kTexOpaque;
    return g.CreateTexture(img);
}

std::vector<SDL_Vertex> Upright(float x, float y, float w, float h, SDL_Color c, float u0 = 0, float v0 = 0,
                                float u1 = 1, float v1 = 1) {
    return {{{x, y}, c, {u0, v0}},
            {{x + w, y}, c, {u1, v0}},
            {{x + w, y + h}, c, {u1, v1}},
            {{x, y + h}, c, {u0, v1}}};
}

struct Case {
    const char* name;
    int texW, texH;
    float x, y, w, h;
    SDL_Color tint;
    bool opaque;  // drawn without blending
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// What the game draws: icons in cells, character parts at the character's scale (fractional
// places and sizes), tinted swatches, disabled (half-alpha) buttons, tinted labels at their own
// size, opaque backgrounds stretched, a picture out of a bigger texture, pictures at their own size
// half off the frame.
const Case kCases[] = {
    {"IconShrunk", 112, 112, 18, 988 - 900, 104, 104, {255, 255, 255, 255}, false},
    {"PartAtCharacterScale", 108, 160, 313.8f, 35.8f, 92.3f, 137.5f, {255, 227, 209, 255}, false},
    {"TintedSwatch", 120, 120, 26, 96, 88, 88, {190, 129, 92, 255}, false},
    {"DisabledButton", 112, 118, 16, 164, 84, 89, {199, 199, 199, 128}, false},
    {"TintedLabelOwnSize", 58, 40, 240, 55, 58, 40, {92, 56, 56, 255}, false},
    {"TranslucentOwnSize", 64, 44, 68.4f, 102.7f, 64, 44, {255, 255, 255, 77}, false},
    {"Enlarged", 40, 30, 10.5f, 20.25f, 97.75f, 61.5f, {255, 255, 255, 255}, false},
    {"EnlargedTinted", 33, 17, 3, 5, 150, 70, {10, 200, 255, 240}, false},
    {"OpaqueStretched", 90, 160, 0, 0, 180, 320, {255, 255, 255, 255}, true},
    {"OpaqueTinted", 64, 64, 20, 30, 64, 64, {128, 64, 255, 255}, true},
    {"PartOfTexture",
     128,
     64,
     7.5f,
     9.5f,
     50.2f,
     33.3f,
     {255, 240, 230, 200},
     false,
     0.25f,
     0.5f,
     0.75f,
     1.f},
    {"PlainOwnSize", 64, 44, 68.4f, 102.7f, 64, 44, {255, 255, 255, 255}, false},
    {"OpaqueOwnSize", 90, 160, 30, 40, 90, 160, {255, 255, 255, 255}, true},
    {"PlainPartOfTexture", 128, 64, 12.9f, 3, 64, 32, {255, 255, 255, 255}, false, 0.25f, 0.5f, 0.75f, 1.f},
    {"PlainCutByTheFrame", 80, 60, -20.5f, -10, 80, 60, {255, 255, 255, 255}, false},
    {"TintedCutByTheFrame", 50, 70, 30, -33.25f, 50, 70, {100, 200, 250, 190}, false},
    // Zoomed: stretched across the frame's edge, larger than the frame, shrunk across it.
    {"ZoomedOpaqueBackground", 90, 160, -225.3f, -400.7f, 1125.5f, 2000.2f, {255, 255, 255, 255}, true},
    {"ZoomedPartAcrossTheLeft", 108, 160, -61.6f, 35.8f, 270.2f, 401.4f, {255, 255, 255, 255}, false},
    {"ZoomedTintedAcrossTheTop", 120, 96, 40.5f, -150.25f, 300, 240, {255, 227, 209, 255}, false},
    {"ZoomedTranslucentOpaque", 64, 64, -10, -20, 170, 171, {200, 220, 255, 180}, true},
    {"ShrunkAcrossTheCorner", 300, 200, -50, -40, 150, 100, {255, 255, 255, 255}, false},
    {"ZoomedPartOfTexture",
     128,
     64,
     -37.5f,
     9.5f,
     160.2f,
     80.1f,
     {255, 255, 255, 255},
     false,
     0.25f,
     0.5f,
     0.75f,
     1.f},
    {"TwoTexelsStretched", 2, 2, -5, -5, 77, 59, {255, 255, 255, 255}, false},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// What `paint` draws over the 400 x 400 picture `back`: into the game's own frame, or (a target
// texture set) by SDL's own software renderer alone.
template <class Paint>
std::vector<Uint32> DrawnOver(SDL_Renderer* r, Texture& back, bool game, Paint paint) {
    SDL_Texture* target = game ? nullptr
                               : SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                                   kLogicalWidth, kLogicalHeight);
    SDL_SetRenderTarget(r, target);
    const auto backQuad = Upright(0, 0, 400, 400, {255, 255, 255, 255});
    EXPECT_EQ(DrawGeometry(r, back, SDL_BLENDMODE_NONE, backQuad.data(), 4, kQuad, 6), 0);
    paint();
    auto px = ReadSquare(r, 400);
    SDL_SetRenderTarget(r, nullptr);
    if (target) SDL_DestroyTexture(target);
    return px;
}

// Every pixel the same, or where the first difference is.
void ExpectSamePixels(const std::vector<Uint32>& game, const std::vector<Uint32>& sdls, const char* what) {
    int differ = 0, firstAt = -1;
    for (size_t i = 0; i < game.size(); ++i)
        if (game[i] != sdls[i] && differ++ == 0) firstAt = int(i);
    EXPECT_EQ(differ, 0) << what << ", first at (" << firstAt % 400 << ", " << firstAt / 400
                         << "): " << std::hex << (firstAt >= 0 ? game[size_t(firstAt)] : 0) << " against "
                         << (firstAt >= 0 ? sdls[size_t(firstAt)] : 0);
}

class UprightBlits : public ::testing::TestWithParam<Case> {};

// Drawn through the game's frame surface and, with a target texture set, by SDL's own software
// renderer alone: the same pixels, exactly, over a background of every alpha.
TEST_P(UprightBlits, GiveSdlsPixels) {
    const Case& c = GetParam();
    std::string error;
    auto g = Graphics::CreateSurface(&error);
    ASSERT_NE(g, nullptr) << error;
    SDL_Renderer* r = g->renderer();
    auto back = Noise(*g, 400, 400, 7);
    auto tex = Noise(*g, c.texW, c.texH, 99, c.opaque);
    ASSERT_TRUE(back && tex);
    const SDL_BlendMode blend = c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const auto quad = Upright(c.x, c.y, c.w, c.h, c.tint, c.u0, c.v0, c.u1, c.v1);
    auto draw = [&](bool game) {
        BeginScaledCopyFrame();
        return DrawnOver(r, *back, game, [&] {
            // Twice: the second draw of a stretched picture comes from the kept copy.
            for (int i = 0; i < 2; ++i) EXPECT_EQ(DrawGeometry(r, *tex, blend, quad.data(), 4, kQuad, 6), 0);
        });
    };
    const size_t copiesBefore = ScaledCopies().copies;
    // From the pixels the loader made; SDL's, for which both became SDL textures; ours again, now
    // from those.
    const auto ours = draw(true);
    const bool scaled =
        int(c.w) != int((c.u1 - c.u0) * float(c.texW)) || int(c.h) != int((c.v1 - c.v0) * float(c.texH));
    // Drawn from a kept copy (across the frame's edge, a copy of what shows).
    if (scaled) {
        EXPECT_EQ(ScaledCopies().copies, copiesBefore + 1) << "not drawn from a kept copy";
    }
    const auto sdls = draw(false);
    ASSERT_NE(tex->sdl, nullptr);
    const auto oursFromSdlTextures = draw(true);
    ExpectSamePixels(ours, sdls, "own pixels");
    ExpectSamePixels(oursFromSdlTextures, sdls, "SDL textures");
}

INSTANTIATE_TEST_SUITE_P(Pictures, UprightBlits, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FarCase {
    const char* name;
    float x, y, w, h;
    int texW, texH;
    bool covers;  // the picture fills the whole frame; otherwise none of it shows
};

// Corners at the edge of the int range and past it, where a sticker dragged by a script ends up:
// nothing is written outside the frame, and what shows is drawn.
const FarCase kFar[] = {
    {"OwnSizeEndingPastTheIntMaximum", 2147483520.f, 100, 384, 16, 384, 16, false},
    {"OwnSizeBelowTheFramePastTheIntMaximum", 100, 2147483520.f, 16, 384, 16, 384, false},
    {"OwnSizeAtTheIntMinimum", -2147483648.f, -2147483648.f, 64, 64, 64, 64, false},
    {"StretchedPastTheIntMaximum", 2147483520.f, 2147483520.f, 4e9f, 4e9f, 8, 8, false},
    {"StretchedFromTheIntMinimumToTheFrame", -2147483648.f, 10, 2147483648.f, 20, 8, 8, false},
    {"StretchedAcrossTheIntRange", -2147483648.f, -2147483648.f, 4294967296.f, 4294967296.f, 8, 8, true},
};

void PrintTo(const FarCase& c, std::ostream* os) { *os << c.name; }

class FarQuads : public ::testing::TestWithParam<FarCase> {};

TEST_P(FarQuads, DrawOnlyWhatShows) {
    const FarCase& c = GetParam();
    std::string error;
    auto g = Graphics::CreateSurface(&error);
    ASSERT_NE(g, nullptr) << error;
    SDL_Renderer* r = g->renderer();
    auto back = Noise(*g, 400, 400, 7, true);
    // One opaque colour, so that any way of sampling it gives the same pixels.
    TexImage img;
    img.width = c.texW, img.height = c.texH;
    img.form = kTexEdgeBled | kTexOpaque;
    img.rgba.resize(size_t(c.texW) * size_t(c.texH) * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i] = 200, img.rgba[i + 1] = 40, img.rgba[i + 2] = 90, img.rgba[i + 3] = 255;
    auto tex = g->CreateTexture(img);
    ASSERT_TRUE(back && tex);
    const auto backQuad = Upright(0, 0, 400, 400, {255, 255, 255, 255});
    ASSERT_EQ(DrawGeometry(r, *back, SDL_BLENDMODE_NONE, backQuad.data(), 4, kQuad, 6), 0);
    const auto before = ReadSquare(r, 400);
    const auto quad = Upright(c.x, c.y, c.w, c.h, {255, 255, 255, 255});
    for (SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
        DrawGeometry(r, *tex, blend, quad.data(), 4, kQuad, 6);
        const auto after = ReadSquare(r, 400);
        int wrong = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            const Uint32 expected = c.covers ? Uint32(200 | 40 << 8 | 90 << 16 | 255u << 24) : before[i];
            wrong += after[i] != expected;
        }
        EXPECT_EQ(wrong, 0) << "pixels that are not what shows, blend " << int(blend);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, FarQuads, ::testing::ValuesIn(kFar),
                         [](const auto& info) { return std::string(info.param.name); });

struct FillCase {
    const char* name;
    SDL_FRect rect;
    SDL_Color color;
    SDL_BlendMode blend;
    bool clipped = false;  // a clip rectangle set on the renderer
};

// What the screens fill: a popup's full-screen dim, a translucent panel at fractional places, an
// opaque strip, a fill cut by the frame, one thinner than a pixel, one with a negative size (SDL
// still fills one pixel), copied without blending, faint and nearly opaque, one inside a clip
// rectangle, and one so far off that SDL is left to convert it.
const FillCase kFills[] = {
    {"FullScreenDim", {0, 0, 720, 1280}, {0, 0, 0, 140}, SDL_BLENDMODE_BLEND},
    {"TranslucentPanel", {20.6f, 33.3f, 250.5f, 120.9f}, {255, 240, 250, 217}, SDL_BLENDMODE_BLEND},
    {"OpaqueStrip", {0, 10.5f, 400, 90.25f}, {250, 250, 252, 255}, SDL_BLENDMODE_BLEND},
    {"CutByTheFrame", {-30.5f, -12.2f, 100, 80}, {10, 200, 90, 128}, SDL_BLENDMODE_BLEND},
    {"ThinnerThanAPixel", {50.7f, 60.2f, 0.4f, 30}, {90, 20, 200, 200}, SDL_BLENDMODE_BLEND},
    {"NegativeSize", {70, 80, -20, -5}, {255, 0, 0, 100}, SDL_BLENDMODE_BLEND},
    {"CopiedWithoutBlending", {5, 5, 123.4f, 77.7f}, {33, 66, 99, 120}, SDL_BLENDMODE_NONE},
    {"Faint", {100, 100, 150, 150}, {255, 255, 255, 1}, SDL_BLENDMODE_BLEND},
    {"NearlyOpaque", {100, 100, 150, 150}, {17, 34, 51, 254}, SDL_BLENDMODE_BLEND},
    {"InsideAClip", {0, 0, 400, 400}, {200, 100, 50, 90}, SDL_BLENDMODE_BLEND, true},
    {"FarOff", {-3e9f, 10, 6e9f, 20}, {1, 2, 3, 200}, SDL_BLENDMODE_BLEND},
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class ColourFills : public ::testing::TestWithParam<FillCase> {};

// Filled on the game's frame surface and, with a target texture set, by SDL's own software
// renderer: the same pixels, exactly, over a background of every colour and alpha.
TEST_P(ColourFills, GiveSdlsPixels) {
    const FillCase& c = GetParam();
    std::string error;
    auto g = Graphics::CreateSurface(&error);
    ASSERT_NE(g, nullptr) << error;
    SDL_Renderer* r = g->renderer();
    auto back = Noise(*g, 400, 400, 11);
    ASSERT_TRUE(back);
    auto draw = [&](bool game) {
        return DrawnOver(r, *back, game, [&] {
            const SDL_Rect clip{37, 41, 150, 170};
            if (c.clipped) SDL_RenderSetClipRect(r, &clip);
            SDL_SetRenderDrawBlendMode(r, c.blend);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            EXPECT_EQ(FillRect(r, c.rect), 0);
            SDL_RenderSetClipRect(r, nullptr);
        });
    };
    ExpectSamePixels(draw(true), draw(false), "colour fill");
}

INSTANTIATE_TEST_SUITE_P(Fills, ColourFills, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScaledCopyCache : ::testing::Test {
    std::unique_ptr<Graphics> g = Graphics::CreateSurface();
    void DrawOnce(Texture& t, float w, float h) {
        BeginScaledCopyFrame();  // each draw a frame of its own: the copies one frame makes are bounded
        const auto quad = Upright(10, 10, w, h, {255, 255, 255, 255});
        EXPECT_EQ(DrawGeometry(g->renderer(), t, SDL_BLENDMODE_BLEND, quad.data(), 4, kQuad, 6), 0);
    }
    // A copy is kept for a size drawn again, not for one drawn once.
    void DrawAt(Texture& t, float w, float h) {
        DrawOnce(t, w, h);
        DrawOnce(t, w, h);
    }
    void TearDown() override { SetScaledCopyBudget(kDefaultScaledCopyBudget); }
};

TEST_F(ScaledCopyCache, KeepsOneCopyPerSizeAndDropsThemWithTheirTexture) {
    ASSERT_NE(g, nullptr);
    auto tex = Noise(*g, 100, 100, 3);
    ASSERT_NE(tex, nullptr);
    const ScaledCopyStats before = ScaledCopies();
    DrawOnce(*tex, 70, 70);
    EXPECT_EQ(ScaledCopies().copies, before.copies) << "a size drawn once is not kept";
    DrawAt(*tex, 50, 50);
    DrawAt(*tex, 50, 50);
    DrawAt(*tex, 100, 100);  // its own size: no copy
    EXPECT_EQ(ScaledCopies().copies, before.copies + 1);
    DrawAt(*tex, 60, 40);
    EXPECT_EQ(ScaledCopies().copies, before.copies + 2);
    EXPECT_EQ(ScaledCopies().bytes, before.bytes + (50 * 50 + 60 * 40) * 4);
    tex.reset();
    EXPECT_EQ(ScaledCopies().copies, before.copies);
    EXPECT_EQ(ScaledCopies().bytes, before.bytes);
}

TEST_F(ScaledCopyCache, StaysInItsBudgetDroppingTheLeastRecentlyDrawn) {
    ASSERT_NE(g, nullptr);
    auto tex = Noise(*g, 100, 100, 5);
    ASSERT_NE(tex, nullptr);
    SetScaledCopyBudget(0);  // drops whatever earlier tests left
    SetScaledCopyBudget(2 * 50 * 50 * 4);
    DrawAt(*tex, 50, 50);
    DrawAt(*tex, 50, 49);
    DrawAt(*tex, 50, 50);  // now the most recent
    DrawAt(*tex, 49, 50);  // pushes out 50 x 49
    EXPECT_EQ(ScaledCopies().copies, 2u);
    EXPECT_LE(ScaledCopies().bytes, size_t(2 * 50 * 50 * 4));
    DrawAt(*tex, 50, 50);
    EXPECT_EQ(ScaledCopies().copies, 2u) << "50 x 50 was still kept";
    // Bigger than the whole budget: drawn, not kept.
    DrawAt(*tex, 300, 300);
    EXPECT_EQ(ScaledCopies().copies, 2u);
}

// However many stretches come back in one frame, the copies made for them stay within the
// frame's bound (at least one is made); the rest are kept in the frames after.
TEST_F(ScaledCopyCache, MakesAFramesWorthOfCopiesAFrame) {
    ASSERT_NE(g, nullptr);
    auto tex = Noise(*g, 100, 100, 13);
    ASSERT_NE(tex, nullptr);
    SetScaledCopyBudget(0);
    SetScaledCopyBudget(kDefaultScaledCopyBudget);
    // Sixteen sizes of 400 x 400 (640 KB each) asked for, then all again in one frame.
    for (int i = 0; i < 16; ++i) DrawOnce(*tex, 400.f + float(i), 400);
    BeginScaledCopyFrame();
    const auto quadAt = [](float w) { return Upright(10, 10, w, 400, {255, 255, 255, 255}); };
    for (int i = 0; i < 16; ++i) {
        const auto quad = quadAt(400.f + float(i));
        EXPECT_EQ(DrawGeometry(g->renderer(), *tex, SDL_BLENDMODE_BLEND, quad.data(), 4, kQuad, 6), 0);
    }
    const std::size_t inOneFrame = ScaledCopies().copies;
    EXPECT_GE(inOneFrame, 1u);
    EXPECT_LE(ScaledCopies().bytes, std::max(kScaledCopyBytesPerFrame, std::size_t(416 * 400 * 4)));
    for (int frame = 0; frame < 16 && ScaledCopies().copies < 16; ++frame) {
        BeginScaledCopyFrame();
        for (int i = 0; i < 16; ++i) {
            const auto quad = quadAt(400.f + float(i));
            EXPECT_EQ(DrawGeometry(g->renderer(), *tex, SDL_BLENDMODE_BLEND, quad.data(), 4, kQuad, 6), 0);
        }
    }
    EXPECT_EQ(ScaledCopies().copies, 16u) << "kept over the next frames";
}

TEST_F(ScaledCopyCache, GoesWithItsRenderer) {
    ASSERT_NE(g, nullptr);
    auto tex = Noise(*g, 64, 64, 11);
    SetScaledCopyBudget(0);
    SetScaledCopyBudget(kDefaultScaledCopyBudget);
    DrawAt(*tex, 32, 32);
    EXPECT_EQ(ScaledCopies().copies, 1u);
    g.reset();
    EXPECT_EQ(ScaledCopies().copies, 0u);
}

}  // namespace
}  // namespace render
