#pragma once
// A box-shaped touch area in the object's local space. A zero size takes the size of the sprite of
// the object's SpriteRenderer when the collider is created.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace render {

class BoxCollider2D : public engine::Cloneable<BoxCollider2D> {
  public:
    engine::Vec2 size{0, 0};
    engine::Vec2 offset{0, 0};

    void Awake() override;
    bool ContainsWorldPoint(engine::Vec2 world) const;
    const char* TypeName() const override { return "BoxCollider2D"; }
};

}  // namespace render
