/*
 * Shows a skeleton as an element of a canvas, building it the first time that anything asks for
 * it. Every entry point here goes through Ensure(), which answers true once the skeleton exists;
 * without one, Awake, Update and DrawUI do nothing, while skeleton() and state() assert. Update
 * moves time and poses, and DrawUI paints that pose without changing it.
 */
#include "platform/skeleton/skeleton_graphic.h"

#include <cassert>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/ui/rect_transform.h"

namespace skeleton {

bool SkeletonGraphic::Ensure() {
    if (instance_.valid()) return true;
    if (!gameObject()) return false;
    render::Resources* resources = world().hasResources() ? &world().resources() : nullptr;
    return instance_.Build(skeletonData, skeletonDataPath, resources, initialSkinName, animationName, loop);
}

Skeleton& SkeletonGraphic::skeleton() {
    [[maybe_unused]] const bool ok = Ensure();
    assert(ok && "SkeletonGraphic::skeleton(): no skeleton data; check valid() first");
    return instance_.skeleton();
}

AnimationState& SkeletonGraphic::state() {
    [[maybe_unused]] const bool ok = Ensure();
    assert(ok && "SkeletonGraphic::state(): no skeleton data; check valid() first");
    return instance_.state();
}

void SkeletonGraphic::Awake() {
    // A copied character arrives with its skeleton but an empty animation state.
    if (Ensure()) instance_.StartIfIdle(animationName, loop);
}

void SkeletonGraphic::Update() {
    if (Ensure()) instance_.Advance(world().deltaTime() * timeScale);
}

void SkeletonGraphic::DrawUI(const ui::UiDrawContext& ctx, const ui::Rect& rect) {
    if (!Ensure()) return;
    const ui::RectTransform* rt = GetComponent<ui::RectTransform>();
    const engine::Vec2 pivot = rt ? rt->pivot : engine::Vec2{0.5f, 0.5f};
    const float k = canvasUnitsPerPixel;
    // Scales skeleton pixels to canvas units about the skeleton's origin, then maps to the screen:
    // with k = 2 the point (10, 5) lands 20 and 10 canvas units from the pivot.
    const engine::Affine2 m = ctx.LocalToScreen(rect, pivot) * engine::Affine2{k, 0, 0, k, 0, 0};
    instance_.Draw(ctx.graphics.renderer(), m, drawColor());
}

}  // namespace skeleton
