/*
 * Drives a skeleton instance from a world object's fields and callbacks. Awake, Update, Draw and
 * the accessors all go through Ensure, so whichever runs first builds the instance, and a failed
 * build is tried again on the next call.
 */
#include "platform/skeleton/skeleton_animation.h"

#include <cassert>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"

namespace skeleton {

// Once the instance is valid the fields passed to Build are not read here again. Without a game
// object it stops before touching world().
bool SkeletonAnimation::Ensure() {
    if (instance_.valid()) return true;
    if (!gameObject()) return false;
    render::Resources* resources = world().hasResources() ? &world().resources() : nullptr;
    return instance_.Build(skeletonData, skeletonDataPath, resources, initialSkinName, animationName, loop);
}

Skeleton& SkeletonAnimation::skeleton() {
    [[maybe_unused]] const bool ok = Ensure();
    assert(ok && "SkeletonAnimation::skeleton(): no skeleton data; check valid() first");
    return instance_.skeleton();
}

AnimationState& SkeletonAnimation::state() {
    [[maybe_unused]] const bool ok = Ensure();
    assert(ok && "SkeletonAnimation::state(): no skeleton data; check valid() first");
    return instance_.state();
}

void SkeletonAnimation::Awake() {
    // A copied character arrives with its skeleton but an empty animation state.
    if (Ensure()) instance_.StartIfIdle(animationName, loop);
}

void SkeletonAnimation::Update() {
    if (Ensure()) instance_.Advance(world().deltaTime() * timeScale);
}

void SkeletonAnimation::Draw(render::DrawContext& ctx) {
    if (!Ensure()) return;
    const float k = 1.f / pixelsPerUnit;
    // Applied right to left: pixels to units, object to world, world to screen. At 100 pixels per
    // unit, (50, 200) becomes (0.5, 2) first.
    const engine::Affine2 m =
        ctx.worldToScreen * transform().WorldMatrix() * engine::Affine2{k, 0, 0, k, 0, 0};
    instance_.Draw(ctx.graphics.renderer(), m, color);
}

}  // namespace skeleton
