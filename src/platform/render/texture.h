#pragma once
// GPU textures and sprites: what every drawing component hands to the renderer.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/math.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace render {

// Owns one SDL texture, or the pixels of one. Textures made by the resource loader hold
// premultiplied-alpha pixels where the renderer has the premultiplied blend, else straight pixels
// with bled edges.
//
// On the game's own software frame a picture starts as its pixels alone, held here: SDL clears
// every texture it makes before anything is written to it, a whole pass over the picture that a
// load would pay on top of its decode (a quarter of the load for an outfit's large pictures). Our
// fill and blits read these pixels where they are; SDL gets a texture of them, and these go, the
// first time it has to draw the picture itself (SdlTexture()).
struct Texture {
    SDL_Texture* sdl = nullptr;
    std::unique_ptr<std::uint8_t[]> pixels;  // RGBA32, rows of width * 4 bytes; while there is no `sdl`
    SDL_Renderer* renderer = nullptr;        // whose picture the pixels are
    int width = 0, height = 0;
    bool premultiplied = false;
    // Known from the file or the load's one pass over the pixels (false when not known): an opaque
    // texture may be drawn without blending, an invisible one need not be drawn at all.
    bool opaque = false;
    bool invisible = false;

    Texture() = default;
    Texture(SDL_Texture* t, int w, int h, bool pma) : sdl(t), width(w), height(h), premultiplied(pma) {}
    Texture(SDL_Renderer* r, std::unique_ptr<std::uint8_t[]> rgba, int w, int h, bool pma)
        : pixels(std::move(rgba)), renderer(r), width(w), height(h), premultiplied(pma) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    bool Drawable() const { return (sdl || pixels) && !invisible; }
    // The SDL texture, made now from the pixels held here if there is none yet (its blend mode is
    // the caller's to set). Null when it cannot be made.
    SDL_Texture* SdlTexture();
};

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;  // in texture pixels, y down from the top edge
};

// A picture inside a texture. Sprites are the resource unit content authors name ("Sprites/1001").
struct Sprite {
    std::shared_ptr<Texture> texture;
    PixelRect rect;
    engine::Vec2 pivot{0.5f, 0.5f};  // normalised, (0,0) = bottom-left of rect, (1,1) = top-right
    float pixelsPerUnit = 100.f;
    std::string name;

    // Size in world units.
    engine::Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

using SpriteHandle = std::shared_ptr<Sprite>;

}  // namespace render
