/*
 * Fits a touch box to the object's sprite and tests world points in local space, where the box
 * stays axis-aligned.
 */
#include "platform/render/box_collider.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace render {

void BoxCollider2D::Awake() {
    // One nonzero side is enough to keep both size and offset as set.
    if (size.x != 0 || size.y != 0) return;
    auto* sr = GetComponent<SpriteRenderer>();
    if (!sr || !sr->sprite) return;
    size = sr->sprite->WorldSize();
    // Centre on the picture, not on the pivot.
    offset = {(0.5f - sr->sprite->pivot.x) * size.x, (0.5f - sr->sprite->pivot.y) * size.y};
}

bool BoxCollider2D::ContainsWorldPoint(engine::Vec2 world) const {
    const engine::Vec2 p = transform().WorldMatrix().Inverse().Apply(world);
    // Edges count as inside, and a size.x of -2 reaches 1 either side of offset.x, just as 2 does.
    return std::abs(p.x - offset.x) <= std::abs(size.x) / 2 &&
           std::abs(p.y - offset.y) <= std::abs(size.y) / 2;
}

}  // namespace render
