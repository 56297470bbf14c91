#pragma once
// GPU textures and sprites: what every drawing component hands to the renderer.
#include <memory>
#include <string>

#include "platform/engine/math.h"

struct SDL_Texture;

namespace render {

// Owns one SDL texture. Textures made by the resource loader hold premultiplied-alpha pixels
// where the renderer has the premultiplied blend, else straight pixels with bled edges.
struct Texture {
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;
    bool premultiplied = false;
    // Known from the file or the load's one pass over the pixels (false when not known): an opaque
    // texture may be drawn without blending, an invisible one need not be drawn at all.
    bool opaque = false;
    bool invisible = false;

    Texture() = default;
    Texture(SDL_Texture* t, int w, int h, bool pma) : sdl(t), width(w), height(h), premultiplied(pma) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();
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
