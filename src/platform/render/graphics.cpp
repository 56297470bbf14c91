#include "platform/render/graphics.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/render/texture_file.h"

namespace render {

Texture::~Texture() {
    if (sdl) SDL_DestroyTexture(sdl);
}

std::unique_ptr<Graphics> Graphics::Create(const GraphicsOptions& o, std::string* error) {
#ifndef __EMSCRIPTEN__
    if (o.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // the page's canvas is the screen
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Graphics> g(new Graphics());
    const int w = o.headless ? kLogicalWidth : o.windowWidth;
    const int h = o.headless ? kLogicalHeight : o.windowHeight;
    g->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  o.headless ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g->window_) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = o.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (o.vsync && !o.headless) flags |= SDL_RENDERER_PRESENTVSYNC;
    g->renderer_ = SDL_CreateRenderer(g->window_, -1, flags);
    if (!g->renderer_) g->renderer_ = SDL_CreateRenderer(g->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!g->renderer_) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    if (!g->Init(error)) return nullptr;
    return g;
}

std::unique_ptr<Graphics> Graphics::CreateSurface(std::string* error) {
    std::unique_ptr<Graphics> g(new Graphics());
    g->surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!g->surface_ || !(g->renderer_ = SDL_CreateSoftwareRenderer(g->surface_))) {
        if (error) *error = std::string("cannot create a software renderer: ") + SDL_GetError();
        return nullptr;
    }
    if (!g->Init(error)) return nullptr;
    return g;
}

bool Graphics::Init(std::string* error) {
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kLogicalWidth,
                               kLogicalHeight);
    if (!frame_) {
        if (error) *error = std::string("cannot create the frame target: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    // Probe: renderers without custom blend modes refuse this (SDL 2.26's software renderer does).
    const SDL_BlendMode pma = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                         SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                         SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    pmaSupported_ = probe && SDL_SetTextureBlendMode(probe, pma) == 0;
    if (probe) SDL_DestroyTexture(probe);
    spriteBlend_ = pmaSupported_ ? pma : SDL_BLENDMODE_BLEND;
    return true;
}

Graphics::~Graphics() {
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Color Graphics::VertexColor(engine::Color c) const {
    auto u8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    if (pmaSupported_) return {u8(c.r * c.a), u8(c.g * c.a), u8(c.b * c.a), u8(c.a)};
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

namespace {
// Un-premultiplies in place, and gives each fully transparent texel next to a visible one that
// neighbour's colour: straight alpha under bilinear filtering would otherwise pull the transparent
// texels' black into the edge (a dark fringe). One pass over the pixels, a table instead of divides:
// an outfit uploads dozens of sprites in one frame.
void UnpremultiplyAndBleed(TexImage& img) {
    static const auto kInverse = [] {
        std::array<uint32_t, 256> t{};
        for (int a = 1; a < 256; ++a) t[a] = uint32_t((255u << 16) / a);
        return t;
    }();
    const int w = img.width, h = img.height;
    uint8_t* p = img.rgba.data();
    for (int i = 0, n = w * h; i < n; ++i) {
        uint8_t* px = p + i * 4;
        const uint8_t a = px[3];
        if (a == 0 || a == 255) continue;
        for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::min<uint32_t>(255, (px[k] * kInverse[a] + 0x8000) >> 16));
    }
    auto spread = [&](const uint8_t* from, uint8_t* to) {
        if (to[3] == 0 && (to[0] | to[1] | to[2]) == 0) to[0] = from[0], to[1] = from[1], to[2] = from[2];
    };
    for (int y = 0; y < h; ++y) {
        uint8_t* row = p + size_t(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint8_t* px = row + x * 4;
            if (px[3] == 0) continue;
            if (x > 0) spread(px, row + (x - 1) * 4);
            if (x + 1 < w) spread(px, row + (x + 1) * 4);
            if (y > 0) spread(px, row - size_t(w) * 4 + x * 4);
            if (y + 1 < h) spread(px, row + size_t(w) * 4 + x * 4);
        }
    }
}
}  // namespace

std::shared_ptr<Texture> Graphics::CreateTexture(TexImage& img) {
    if (img.width <= 0 || img.height <= 0) return nullptr;
    if (!pmaSupported_) UnpremultiplyAndBleed(img);
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, spriteBlend_);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(t, img.width, img.height, pmaSupported_);
}

void Graphics::BeginFrame(engine::Color c) {
    SDL_SetRenderTarget(renderer_, frame_);
    auto u8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    SDL_SetRenderDrawColor(renderer_, u8(c.r), u8(c.g), u8(c.b), 255);
    SDL_RenderClear(renderer_);
}

void Graphics::EndFrame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    int ow = kLogicalWidth, oh = kLogicalHeight;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const float s = std::min(float(ow) / kLogicalWidth, float(oh) / kLogicalHeight);
    const SDL_Rect dst{int((ow - kLogicalWidth * s) / 2), int((oh - kLogicalHeight * s) / 2),
                       int(kLogicalWidth * s + 0.5f), int(kLogicalHeight * s + 0.5f)};
    SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

bool Graphics::ReadFrame(std::vector<unsigned char>& rgba) const {
    rgba.resize(size_t(kLogicalWidth) * kLogicalHeight * 4);
    SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kLogicalWidth * 4);
    SDL_SetRenderTarget(renderer_, prev);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
    return rc == 0;
}

bool Graphics::SaveFramePng(const std::string& path) const {
    std::vector<unsigned char> px;
    return ReadFrame(px) && WritePng(path, px.data(), kLogicalWidth, kLogicalHeight);
}

engine::Vec2 Graphics::WindowToLogical(float x, float y) const {
    int ow = kLogicalWidth, oh = kLogicalHeight, ww = kLogicalWidth, wh = kLogicalHeight;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse events come in window points; the output may be in (high-DPI) pixels.
    const float px = ww ? x * float(ow) / ww : x, py = wh ? y * float(oh) / wh : y;
    const float s = std::min(float(ow) / kLogicalWidth, float(oh) / kLogicalHeight);
    const float ox = (ow - kLogicalWidth * s) / 2, oy = (oh - kLogicalHeight * s) / 2;
    return {(px - ox) / s, (py - oy) / s};
}

bool WritePng(const std::string& path, const unsigned char* rgba, int width, int height) {
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace render
