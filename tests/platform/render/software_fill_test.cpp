#include "platform/render/software_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/render/read_square.h"
#include "platform/render/texture_file.h"

namespace render {
namespace {

SDL_Vertex V(float x, float y, float u = 0, float v = 0, SDL_Color c = {255, 255, 255, 255}) {
    return {{x, y}, c, {u, v}};
}

// A size x size picture turned by `degrees` and scaled around (cx, cy), as two triangles.
std::vector<SDL_Vertex> TurnedQuad(float size, float degrees, float cx, float cy, float scale = 1) {
    const float a = degrees * 3.14159265f / 180, c = std::cos(a) * scale, s = std::sin(a) * scale,
                h = size / 2;
    const float xs[4] = {-h, h, h, -h}, ys[4] = {-h, -h, h, h}, us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    std::vector<SDL_Vertex> out;
    out.reserve(4);
    for (int i = 0; i < 4; ++i)
        out.push_back(V(cx + xs[i] * c - ys[i] * s, cy + xs[i] * s + ys[i] * c, us[i], vs[i]));
    return out;
}
const int kQuad[6] = {0, 1, 2, 0, 2, 3};

TEST(ClipTriangle, KeepsWhatIsInsideAndInterpolatesAtTheEdges) {
    const SDL_FRect clip{0, 0, 100, 100};
    SDL_Vertex out[9];
    const SDL_Vertex inside[3] = {V(10, 10), V(90, 10), V(10, 90)};
    ASSERT_EQ(ClipTriangle(inside, clip, out), 3);
    EXPECT_EQ(out[0].position.x, 10);
    const SDL_Vertex outside[3] = {V(-50, -50), V(-10, -50), V(-50, -10)};
    EXPECT_EQ(ClipTriangle(outside, clip, out), 0);
    // Half across the right edge: u runs 0..1 over x -100..300, so the cut at x = 100 has u = 0.5.
    const SDL_Vertex across[3] = {V(-100, 50, 0, 0), V(300, 50, 1, 0), V(100, -150, 0.5f, 0)};
    const int n = ClipTriangle(across, clip, out);
    ASSERT_GE(n, 3);
    for (int i = 0; i < n; ++i) {
        EXPECT_GE(out[i].position.x, -0.001f);
        EXPECT_LE(out[i].position.x, 100.001f);
        EXPECT_GE(out[i].position.y, -0.001f);
        EXPECT_LE(out[i].position.y, 100.001f);
        if (std::fabs(out[i].position.x - 100) < 0.01f && std::fabs(out[i].position.y - 50) < 0.01f) {
            EXPECT_NEAR(out[i].tex_coord.x, 0.5f, 1e-4f);
        }
    }
}

// SDL 2.26.5's software renderer reads outside the texture for some large turned or scaled quads
// (a 900 x 900 picture turned 2 degrees in the middle of a 720 x 1280 frame, a 2000 x 2000 one at
// a third of its size). The game's fill, and the pieces handed to SDL where the game's fill does
// not apply, must draw every size up to the largest sprite the loader accepts, at any turn, scale
// and place, and draw it. A regression here is a crash (or, in the sanitizer build, a report).
struct Drawn {
    const char* name;
    bool ownFill;  // the game's frame surface; else SDL's renderer drawing into a target texture
};

class LargeTurnedQuads : public ::testing::TestWithParam<Drawn> {};

TEST_P(LargeTurnedQuads, DrawWithoutReadingOutsideTheTexture) {
    std::string error;
    auto g = Graphics::CreateSurface(&error);
    ASSERT_NE(g, nullptr) << error;
    SDL_Renderer* r = g->renderer();
    SDL_Texture* target = nullptr;
    if (!GetParam().ownFill) {
        target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kLogicalWidth,
                                   kLogicalHeight);
        ASSERT_NE(target, nullptr) << SDL_GetError();
    }
    for (int size : {600, 900, 1000, 1200, 1400, 2048, kMaxSpriteSide}) {
        TexImage img;
        img.width = img.height = size;
        img.rgba.assign(size_t(size) * size_t(size) * 4, 0);
        for (size_t i = 0; i < img.rgba.size(); i += 4)
            img.rgba[i] = 255, img.rgba[i + 3] = 255;  // opaque red
        auto tex = g->CreateTexture(img);
        ASSERT_NE(tex, nullptr) << size;
        for (float degrees : {1.f, 2.f, 10.f, 45.f})
            for (float scale : {1.f, 1.3f})
                for (SDL_FPoint at : {SDL_FPoint{360, 640}, SDL_FPoint{0, 0}, SDL_FPoint{700, 1200}}) {
                    SDL_SetRenderTarget(r, target);
                    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
                    SDL_RenderClear(r);
                    const auto quad = TurnedQuad(float(size), degrees, at.x, at.y, scale);
                    ASSERT_EQ(DrawGeometry(r, *tex, SDL_BLENDMODE_BLEND, quad.data(), 4, kQuad, 6), 0)
                        << size;
                    SDL_RenderFlush(r);
                    Uint32 px = 0;
                    const SDL_Rect probe{int(std::clamp(at.x, 1.f, 718.f)),
                                         int(std::clamp(at.y, 1.f, 1278.f)), 1, 1};
                    SDL_RenderReadPixels(r, &probe, SDL_PIXELFORMAT_RGBA32, &px, 4);
                    EXPECT_EQ(px & 0xFF, 255u) << size << " px turned " << degrees << " at " << at.x << ","
                                               << at.y << " x " << scale;
                }
    }
    if (target) SDL_DestroyTexture(target);
}

INSTANTIATE_TEST_SUITE_P(Fills, LargeTurnedQuads,
                         ::testing::Values(Drawn{"GameFill", true}, Drawn{"ClippedForSdl", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's fill against SDL's own on a small turned, tinted picture, blended and as an opaque
// copy (the tint applies to both): the same picture within a pixel's placement at the edges and a
// little rounding inside.
TEST(SoftwareFill, MatchesSdlsSoftwareTriangles) {
    std::string error;
    auto g = Graphics::CreateSurface(&error);
    ASSERT_NE(g, nullptr) << error;
    SDL_Renderer* r = g->renderer();
    TexImage img;
    img.width = img.height = 32;
    img.rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &img.rgba[size_t(y * 32 + x) * 4];
            p[0] = uint8_t(x * 8), p[1] = uint8_t(y * 8), p[2] = 100, p[3] = uint8_t(128 + x * 4);
        }
    PremultiplyRgba(img.rgba.data(), 32 * 32);
    auto tex = g->CreateTexture(img);
    ASSERT_NE(tex, nullptr);
    auto quad = TurnedQuad(32, 20, 100, 100, 3);
    for (auto& v : quad) v.color = {200, 255, 180, 220};
    for (const SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
        SCOPED_TRACE(mode == SDL_BLENDMODE_NONE ? "opaque copy" : "blended");
        auto draw = [&](bool own) {
            SDL_Texture* target = own ? nullptr
                                      : SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                                          kLogicalWidth, kLogicalHeight);
            SDL_SetRenderTarget(r, target);
            SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
            SDL_RenderClear(r);
            EXPECT_EQ(DrawGeometry(r, *tex, mode, quad.data(), 4, kQuad, 6), 0);
            auto px = ReadSquare(r, 200);
            SDL_SetRenderTarget(r, nullptr);
            if (target) SDL_DestroyTexture(target);
            return px;
        };
        const auto ours = draw(true), sdls = draw(false);
        int far = 0, covered = 0;
        for (size_t i = 0; i < ours.size(); ++i) {
            int worst = 0;
            for (int k = 0; k < 24; k += 8)
                worst = std::max(worst, std::abs(int(ours[i] >> k & 0xFF) - int(sdls[i] >> k & 0xFF)));
            far += worst > 24;
            covered += (sdls[i] & 0xFFFFFF) != 0xFF0000;  // not the blue background (R in the low byte)
        }
        EXPECT_GT(covered, 5000);
        EXPECT_LT(far, covered / 20) << "more than the edges differ";
    }
}

// Four pixels of a row are filled together, the rest of the row one by one, with the same
// arithmetic: cutting rows short on the right (so that pixels move from one way to the other)
// changes no pixel left of the cut. Texels of every alpha, tinted and not, over a background of
// every alpha.
TEST(SoftwareFill, FourAtATimeMatchesOneByOne) {
    std::string error;
    auto g = Graphics::CreateSurface(&error);
    ASSERT_NE(g, nullptr) << error;
    SDL_Renderer* r = g->renderer();
    auto noise = [&](int size, uint32_t seed) {
        TexImage img;
        img.width = img.height = size;
        img.form = kTexEdgeBled;
        img.rgba.resize(size_t(size) * size_t(size) * 4);
        for (auto& b : img.rgba) b = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
        for (size_t i = 3; i < img.rgba.size(); i += 4)
            if ((img.rgba[i] & 3) < 2) img.rgba[i] = (img.rgba[i] & 3) ? 255 : 0;
        return g->CreateTexture(img);
    };
    auto back = noise(256, 1), tex = noise(64, 2);
    ASSERT_TRUE(back && tex);
    const std::vector<SDL_Vertex> backQuad = {V(0, 0, 0, 0), V(256, 0, 1, 0), V(256, 256, 1, 1),
                                              V(0, 256, 0, 1)};
    for (SDL_Color tint :
         {SDL_Color{255, 255, 255, 255}, SDL_Color{200, 120, 255, 255}, SDL_Color{255, 230, 210, 150}}) {
        auto quad = TurnedQuad(64, 17, 128, 128, 3);
        for (auto& v : quad) v.color = tint;
        auto draw = [&](int right) {
            SDL_RenderSetClipRect(r, nullptr);
            EXPECT_EQ(DrawGeometry(r, *back, SDL_BLENDMODE_NONE, backQuad.data(), 4, kQuad, 6), 0);
            const SDL_Rect clip{0, 0, right, 256};
            SDL_RenderSetClipRect(r, &clip);
            EXPECT_EQ(DrawGeometry(r, *tex, SDL_BLENDMODE_BLEND, quad.data(), 4, kQuad, 6), 0);
            SDL_RenderSetClipRect(r, nullptr);
            auto px = ReadSquare(r, 256);
            return px;
        };
        const auto whole = draw(256);
        for (int right : {255, 254, 253, 201, 170}) {
            const auto cut = draw(right);
            int differ = 0;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < right; ++x)
                    differ += cut[size_t(y) * 256 + x] != whole[size_t(y) * 256 + x];
            EXPECT_EQ(differ, 0) << "cut at " << right << ", tint alpha " << int(tint.a);
        }
    }
}

// A picture with clear margins: rows are cut to where its texels hold something. Drawn turned
// every way, mirrored and tinted, it gives the same pixels as an untrimmed draw of the same texels
// (a texture the game did not make, whose bounds are not known).
TEST(SoftwareFill, RowsCutToTheVisibleTexelsChangeNothing) {
    std::string error;
    auto g = Graphics::CreateSurface(&error);
    ASSERT_NE(g, nullptr) << error;
    SDL_Renderer* r = g->renderer();
    const int w = 64, h = 48;
    TexImage img;
    img.width = w, img.height = h;
    img.form = kTexEdgeBled;
    img.rgba.assign(size_t(w) * h * 4, 0);
    uint32_t seed = 5;
    for (int y = 6; y < 31; ++y)
        for (int x = 11; x < 41; ++x) {
            uint8_t* p = &img.rgba[size_t(y * w + x) * 4];
            for (int k = 0; k < 4; ++k) p[k] = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
            p[3] |= 1;
        }
    auto trimmed = g->CreateTexture(img);
    ASSERT_NE(trimmed, nullptr);
    SDL_Texture* whole = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(trimmed->pixels, nullptr) << "the software frame's pictures start as pixels of ours";
    SDL_UpdateTexture(whole, nullptr, trimmed->pixels.get(), w * 4);
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
    for (float degrees : {0.5f, 31.f, 95.f, 180.f, 212.f, 300.f})
        for (bool mirrored : {false, true})
            for (Uint8 alpha : {Uint8(255), Uint8(140)}) {
                auto quad = TurnedQuad(64, degrees, 120, 120, 2.5f);
                for (auto& v : quad) {
                    v.color = {255, 220, 200, alpha};
                    v.tex_coord.y *= float(h) / float(w);  // the picture's own shape, squeezed
                    if (mirrored) v.tex_coord.x = 1 - v.tex_coord.x;
                }
                auto draw = [&](auto drawIt) {
                    SDL_SetRenderDrawColor(r, 30, 60, 90, 200);
                    SDL_RenderClear(r);
                    EXPECT_EQ(drawIt(), 0);
                    return ReadSquare(r, 240);
                };
                const auto cut = draw(
                    [&] { return DrawGeometry(r, *trimmed, SDL_BLENDMODE_BLEND, quad.data(), 4, kQuad, 6); });
                const auto full = draw([&] { return DrawGeometry(r, whole, quad.data(), 4, kQuad, 6); });
                int drawn = 0;
                for (Uint32 p : full) drawn += p != full[0];
                EXPECT_GT(drawn, 1000);
                EXPECT_EQ(cut, full) << degrees << " degrees" << (mirrored ? ", mirrored" : "") << ", alpha "
                                     << int(alpha);
            }
    SDL_DestroyTexture(whole);
}

}  // namespace
}  // namespace render
