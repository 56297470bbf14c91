#include "platform/render/graphics.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "platform/render/picture_memory.h"
#include "platform/render/software_blit.h"
#include "platform/render/software_fill.h"
#include "platform/render/texture_file.h"

namespace render {

Texture::~Texture() {
    if (pixels) ForgetTexture(this);
    if (!sdl) return;
    ForgetTexture(sdl);
    SDL_DestroyTexture(sdl);
}

SDL_Texture* Texture::SdlTexture() {
    if (sdl || !pixels || !renderer) return sdl;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, pixels.get(), width * 4) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TrackStillTexture(renderer, t);
    MoveTexture(this, t);  // its bounds and stretched copies hold for the same pixels
    pixels.reset();
    sdl = t;
    return sdl;
}

namespace {

// Whether an OpenGL renderer runs on the CPU (Mesa's llvmpipe and softpipe, the old swrast).
bool OnCpuRasterizer(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name =
        glGetString ? reinterpret_cast<const char*>(glGetString(0x1F01 /* GL_RENDERER */)) : nullptr;
    if (!name) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (SDL_strstr(name, cpu)) return true;
    return false;
}

}  // namespace

SDL_Renderer* Graphics::CreateWindowRenderer(SDL_Window* window, bool vsync) {
    // SDL_RENDER_DRIVER (the environment or the hint) names a driver: that one, as asked.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) {
        if (SDL_strcasecmp(asked, "software") == 0) return nullptr;  // our own frame surface
        Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
    }
    Uint32 flags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    // A GPU renderer beats the CPU by far. OpenGL on a CPU rasterizer does not: measured side by
    // side (bench/renderers.cpp), llvmpipe's dress-up frame is at best a little faster than our
    // software path on an idle many-core machine and two to three times slower on a busy one, and
    // it always takes five to seven times the CPU, spread over a pool of threads. Then our own path.
    if (r && OnCpuRasterizer(r)) {
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    return r;
}

std::unique_ptr<Graphics> Graphics::Create(const GraphicsOptions& o, std::string* error) {
    if (o.headless) {
#ifndef __EMSCRIPTEN__
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // in a page, the page's canvas is the screen
#endif
        // Else SDL 2.26's offscreen driver presents a window surface through an OpenGL context
        // (Mesa's llvmpipe where there is no GPU): a 3.7 MB upload and a pool of worker threads
        // per frame, for a window nobody sees. A plain memory surface it is.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Graphics> g(new Graphics());
    g->headless_ = o.headless;
    const int w = o.headless ? kLogicalWidth : o.windowWidth;
    const int h = o.headless ? kLogicalHeight : o.windowHeight;
    g->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  o.headless ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g->window_) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    if (!o.headless) g->renderer_ = CreateWindowRenderer(g->window_, o.vsync);
    // Headless, or no GPU renderer: the software renderer draws into our own frame surface, which
    // each present copies into the window's plain surface (not through OpenGL, see above).
    if (!g->renderer_) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!g->CreateFrameSurface(error)) return nullptr;
    }
    if (!g->Init(error)) return nullptr;
    return g;
}

std::unique_ptr<Graphics> Graphics::CreateSurface(std::string* error) {
    std::unique_ptr<Graphics> g(new Graphics());
    if (!g->CreateFrameSurface(error) || !g->Init(error)) return nullptr;
    return g;
}

bool Graphics::CreateFrameSurface(std::string* error) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_ || !(renderer_ = SDL_CreateSoftwareRenderer(surface_))) {
        if (error) *error = std::string("cannot create a software renderer: ") + SDL_GetError();
        return false;
    }
    RegisterSoftwareTarget(renderer_, surface_);
    return true;
}

bool Graphics::Init(std::string* error) {
    KeepPictureMemory();
    if (!surface_ && !FitFrameTarget(error)) return false;
    // Probe: renderers without custom blend modes refuse this (SDL 2.26's software renderer does).
    const SDL_BlendMode pma = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    pmaSupported_ = probe && SDL_SetTextureBlendMode(probe, pma) == 0;
    if (probe) SDL_DestroyTexture(probe);
    spriteBlend_ = pmaSupported_ ? pma : SDL_BLENDMODE_BLEND;
    return true;
}

bool Graphics::FitFrameTarget(std::string* error) {
    // Never smaller than the logical frame: a small window shows it scaled down as before, and
    // screenshots and photos keep all of their 720 x 1280 pixels.
    const SDL_Rect shown = FrameRectInWindow();
    const int w = std::max(kLogicalWidth, shown.w), h = std::max(kLogicalHeight, shown.h);
    if (frame_ && w == frameWidth_ && h == frameHeight_) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frame_ && (w != kLogicalWidth || h != kLogicalHeight)) {
        // Larger than the renderer can make: the logical size, shown scaled up as before.
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kLogicalWidth,
                                   kLogicalHeight);
    }
    if (!frame_) {
        if (error) *error = std::string("cannot create the frame target: ") + SDL_GetError();
        return false;
    }
    SDL_QueryTexture(frame_, nullptr, nullptr, &frameWidth_, &frameHeight_);
    frameScaleX_ = float(frameWidth_) / kLogicalWidth;
    frameScaleY_ = float(frameHeight_) / kLogicalHeight;
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    return true;
}

void Graphics::RestoreTarget(SDL_Texture* target) const {
    SDL_SetRenderTarget(renderer_, target);
    if (target && target == frame_) SDL_RenderSetScale(renderer_, frameScaleX_, frameScaleY_);
}

Graphics::~Graphics() {
    if (readback_) SDL_DestroyTexture(readback_);
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) {
        ForgetRenderer(renderer_);
        UnregisterSoftwareTarget(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Color Graphics::VertexColor(engine::Color c) const {
    auto u8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    if (pmaSupported_) return {u8(c.r * c.a), u8(c.g * c.a), u8(c.b * c.a), u8(c.a)};
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

std::shared_ptr<Texture> Graphics::Made(std::shared_ptr<Texture> texture, bool opaque, bool invisible) {
    if (texture->sdl) {
        SDL_SetTextureBlendMode(texture->sdl, spriteBlend_);
        SDL_SetTextureScaleMode(texture->sdl, SDL_ScaleModeLinear);
        TrackStillTexture(renderer_, texture->sdl);
    } else {
        TrackStillTexture(renderer_, texture.get());
    }
    texture->opaque = opaque;
    texture->invisible = invisible;
    return texture;
}

std::shared_ptr<Texture> Graphics::CreateTexture(TexImage& img) {
    if (img.width <= 0 || img.height <= 0) return nullptr;
    ConvertTexForm(img, pmaSupported_);
    if (surface_) {
        std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[img.rgba.size()]);
        if (!pixels) return nullptr;
        std::memcpy(pixels.get(), img.rgba.data(), img.rgba.size());
        return Made(
            std::make_shared<Texture>(renderer_, std::move(pixels), img.width, img.height, pmaSupported_),
            img.opaque(), img.invisible());
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    return Made(std::make_shared<Texture>(t, img.width, img.height, pmaSupported_), img.opaque(),
                img.invisible());
}

bool Graphics::TakesAsStored(uint16_t flags) const {
    return pmaSupported_ ? (flags & kTexPremultiplied) != 0
                         : (flags & kTexEdgeBled) && !(flags & kTexPremultiplied);
}

std::shared_ptr<Texture> Graphics::CreateTexture(const void* file, size_t size, const TexHeader& h,
                                                 std::string* error) {
    if (!TakesAsStored(h.flags)) {
        if (error) *error = "the pixels are not in this renderer's form";
        return nullptr;
    }
    if (surface_) {
        // Decoded straight into pixels of ours: no clearing pass first.
        std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[h.rawSize]);
        if (!pixels) {
            if (error) *error = "out of memory for the pixels";
            return nullptr;
        }
        if (!DecodeTexPixels(file, size, h, pixels.get(), error)) return nullptr;
        return Made(std::make_shared<Texture>(renderer_, std::move(pixels), h.width, h.height, pmaSupported_),
                    h.flags & kTexOpaque, h.flags & kTexInvisible);
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, h.width, h.height);
    if (!t) {
        if (error) *error = std::string("cannot create a texture: ") + SDL_GetError();
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0;
    if (ok && pitch == h.width * 4) {
        ok = DecodeTexPixels(file, size, h, static_cast<uint8_t*>(pixels), error);
        SDL_UnlockTexture(t);
    } else {
        // Padded rows: through a buffer.
        if (ok) SDL_UnlockTexture(t);
        std::vector<uint8_t> buffer(h.rawSize);
        ok = DecodeTexPixels(file, size, h, buffer.data(), error) &&
             SDL_UpdateTexture(t, nullptr, buffer.data(), h.width * 4) == 0;
    }
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return Made(std::make_shared<Texture>(t, h.width, h.height, pmaSupported_), h.flags & kTexOpaque,
                h.flags & kTexInvisible);
}

std::shared_ptr<Texture> Graphics::CreateOpaqueTexture(const uint8_t* rgb, int width, int height) {
    if (!rgb || width <= 0 || height <= 0) return nullptr;
    // Widened to the frame's own format: renderers take 32-bit rows as they are, and convert
    // 24-bit ones pixel by pixel (6 ms for a photo in the software renderer, against 1 ms here).
    const std::size_t pixels = std::size_t(width) * height;
    std::unique_ptr<uint8_t[]> rgba(new (std::nothrow) uint8_t[pixels * 4]);
    if (!rgba) return nullptr;
    uint8_t* dst = rgba.get();
    for (std::size_t i = 0; i < pixels; ++i, rgb += 3, dst += 4)
        dst[0] = rgb[0], dst[1] = rgb[1], dst[2] = rgb[2], dst[3] = 255;
    // On our own frame the picture stays pixels of ours, drawn (and stretched into the camera
    // page's frame) by our own paths from the second frame on, not stretched by SDL every frame.
    if (surface_)
        return Made(std::make_shared<Texture>(renderer_, std::move(rgba), width, height, pmaSupported_), true,
                    false);
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, rgba.get(), width * 4);
    // Nothing to blend, and premultiplied or straight is the same without alpha.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(t, width, height, pmaSupported_);
}

void Graphics::BeginFrame(engine::Color c) {
    if (!surface_) FitFrameTarget(nullptr);  // the window may have changed size (or keeps the old target)
    BeginScaledCopyFrame();
    RestoreTarget(frame_);
    auto u8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    SDL_SetRenderDrawColor(renderer_, u8(c.r), u8(c.g), u8(c.b), 255);
    SDL_RenderClear(renderer_);
}

void Graphics::OutputSize(int& w, int& h) const {
    w = kLogicalWidth;
    h = kLogicalHeight;
    if (surface_) {
        if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
        return;
    }
    // The window's drawable, not the frame: while the frame is drawn it is the renderer's target,
    // and the renderer's output size is then the target's 720 x 1280.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (target) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (target) RestoreTarget(target);
}

SDL_Rect Graphics::FrameRectInWindow() const {
    int ow = kLogicalWidth, oh = kLogicalHeight;
    OutputSize(ow, oh);
    const float s = std::min(float(ow) / kLogicalWidth, float(oh) / kLogicalHeight);
    return {int((ow - kLogicalWidth * s) / 2), int((oh - kLogicalHeight * s) / 2),
            int(kLogicalWidth * s + 0.5f), int(kLogicalHeight * s + 0.5f)};
}

bool Graphics::PresentInto(SDL_Surface* out, const SDL_Rect& dst) const {
    // The window's surface is usually 32-bit XRGB or ARGB: SDL's scaled blit between formats takes
    // its generic path, slower than drawing the frame. Nearest-pixel scaling with the channel swap,
    // one pass; any other format goes to SDL.
    const Uint32 f = out->format->format;
    const bool swap = f == SDL_PIXELFORMAT_XRGB8888 || f == SDL_PIXELFORMAT_ARGB8888;
    const bool same = f == SDL_PIXELFORMAT_XBGR8888 || f == SDL_PIXELFORMAT_ABGR8888;
    if (!swap && !same) return false;
    SDL_Rect d = dst;
    const SDL_Rect bounds{0, 0, out->w, out->h};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&d, &bounds, &visible) || d.w <= 0 || d.h <= 0) return true;
    if (SDL_LockSurface(out) != 0) return false;
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        const int sy = std::min(kLogicalHeight - 1, int((int64_t(y - d.y) * kLogicalHeight) / d.h));
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                            size_t(sy) * size_t(surface_->pitch));
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch));
        // 16.16 steps across the source row.
        const uint32_t step = uint32_t((uint64_t(kLogicalWidth) << 16) / uint64_t(d.w));
        uint32_t sx = uint32_t(visible.x - d.x) * step;
        for (int x = visible.x; x < visible.x + visible.w; ++x, sx += step) {
            const uint32_t p = src[std::min<uint32_t>(sx >> 16, kLogicalWidth - 1)];
            row[x] = swap ? (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu) : p;
        }
    }
    SDL_UnlockSurface(out);
    return true;
}

void Graphics::EndFrame() {
    if (surface_) {
        const SDL_Rect dst = FrameRectInWindow();
        SDL_RenderFlush(renderer_);
        // Headless, the window is never seen (screenshots and photos read the frame itself).
        if (headless_) return;
        SDL_Surface* out = window_ ? SDL_GetWindowSurface(window_) : nullptr;
        if (!out) return;
        if (out->w != kLogicalWidth || out->h != kLogicalHeight) SDL_FillRect(out, nullptr, 0);
        const bool scaled = dst.w != kLogicalWidth || dst.h != kLogicalHeight;
        if (!scaled || !PresentInto(out, dst)) {
            SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
            SDL_Rect d = dst;
            if (d.w == kLogicalWidth && d.h == kLogicalHeight)
                SDL_BlitSurface(surface_, nullptr, out, &d);
            else
                SDL_BlitScaled(surface_, nullptr, out, &d);
        }
        SDL_UpdateWindowSurface(window_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    const SDL_Rect dst = FrameRectInWindow();  // the window's own output, the frame no longer the target
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

bool Graphics::ReadFrame(std::vector<unsigned char>& rgba) const {
    rgba.resize(size_t(kLogicalWidth) * kLogicalHeight * 4);
    int rc = 0;
    if (surface_) {
        SDL_RenderFlush(renderer_);
        // RGBA32 is R, G, B, A in memory: the rows as they are.
        for (int y = 0; y < kLogicalHeight; ++y)
            std::memcpy(
                rgba.data() + size_t(y) * kLogicalWidth * 4,
                static_cast<const unsigned char*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch),
                size_t(kLogicalWidth) * 4);
    } else {
        SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
        SDL_Texture* source = frame_;
        if (frameWidth_ != kLogicalWidth || frameHeight_ != kLogicalHeight) {
            // Drawn larger: scaled down to the logical frame on the GPU, then read.
            if (!readback_)
                readback_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                              kLogicalWidth, kLogicalHeight);
            if (readback_ && SDL_SetRenderTarget(renderer_, readback_) == 0) {
                SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
                SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
                source = readback_;
            } else {
                rc = -1;
            }
        }
        if (rc == 0) {
            SDL_SetRenderTarget(renderer_, source);
            rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                      kLogicalWidth * 4);
        }
        RestoreTarget(prev);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
    return rc == 0;
}

bool Graphics::ReadFrameRgb(std::vector<unsigned char>& rgb) const {
    const std::size_t pixels = std::size_t(kLogicalWidth) * kLogicalHeight;
    rgb.resize(pixels * 3);
    unsigned char* dst = rgb.data();
    if (!surface_) {
        std::vector<unsigned char> rgba;
        if (!ReadFrame(rgba)) return false;
        for (std::size_t i = 0; i < pixels; ++i) std::memcpy(dst + i * 3, rgba.data() + i * 4, 3);
        return true;
    }
    SDL_RenderFlush(renderer_);
    for (int y = 0; y < kLogicalHeight; ++y) {
        const auto* row =
            static_cast<const unsigned char*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch);
        for (int x = 0; x < kLogicalWidth; ++x, dst += 3, row += 4)
            dst[0] = row[0], dst[1] = row[1], dst[2] = row[2];
    }
    return true;
}

bool Graphics::SaveFramePng(const std::string& path) const {
    std::vector<unsigned char> px;
    return ReadFrame(px) && WritePng(path, px.data(), kLogicalWidth, kLogicalHeight);
}

engine::Vec2 Graphics::WindowToLogical(float x, float y) const {
    int ow = kLogicalWidth, oh = kLogicalHeight, ww = kLogicalWidth, wh = kLogicalHeight;
    OutputSize(ow, oh);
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
