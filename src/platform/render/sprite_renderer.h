#pragma once
// Draws one sprite in the world at its object's transform, the sprite's pivot on the object's origin.
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace render {

class SpriteRenderer : public engine::Cloneable<SpriteRenderer, Renderer> {
  public:
    SpriteHandle sprite;
    engine::Color color{1, 1, 1, 1};
    bool flipX = false;

    void Draw(DrawContext& ctx) override;
    const char* TypeName() const override { return "SpriteRenderer"; }
};

// Fills 4 vertices for a sprite quad under `toScreen` (sprite pixel space -> screen), with tint.
void DrawSpriteQuad(Graphics& g, const Sprite& s, const engine::Affine2& toScreen, engine::Color tint,
                    bool flipX = false);

}  // namespace render
