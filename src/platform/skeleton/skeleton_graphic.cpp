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
    std::shared_ptr<const SkeletonData> data = skeletonData;
    if (!data && !skeletonDataPath.empty() && skeletonDataPath != failedPath_ && world().hasResources()) {
        data = LoadSkeletonResource(world().resources(), skeletonDataPath);
        if (!data) failedPath_ = skeletonDataPath;  // logged once; not tried again every frame
    }
    if (!data) return false;
    skeletonData = data;
    instance_.Init(data);
    Skeleton& sk = instance_.skeleton();
    if (!initialSkinName.empty()) sk.SetSkin(data->FindSkin(initialSkinName));
    sk.SetSlotsToSetupPose();
    if (!animationName.empty()) instance_.state().SetAnimation(0, animationName, loop);
    instance_.Advance(0);  // the first frame shows the starting pose, not the setup pose
    return true;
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
    if (Ensure() && !animationName.empty() && !instance_.state().GetCurrent(0)) {
        instance_.state().SetAnimation(0, animationName, loop);
        instance_.Advance(0);
    }
}

void SkeletonGraphic::Update() {
    if (Ensure()) instance_.Advance(world().deltaTime() * timeScale);
}

void SkeletonGraphic::DrawUI(const ui::UiDrawContext& ctx, const ui::Rect& rect) {
    if (!Ensure()) return;
    const ui::RectTransform* rt = GetComponent<ui::RectTransform>();
    const engine::Vec2 pivot = rt ? rt->pivot : engine::Vec2{0.5f, 0.5f};
    const float k = canvasUnitsPerPixel;
    const engine::Affine2 m = ctx.LocalToScreen(rect, pivot) * engine::Affine2{k, 0, 0, k, 0, 0};
    lastDrawCalls_ = instance_.Draw(ctx.graphics.renderer(), m, drawColor());
}

}  // namespace skeleton
