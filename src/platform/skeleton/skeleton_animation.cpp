#include "platform/skeleton/skeleton_animation.h"

#include <cassert>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"

namespace skeleton {

bool SkeletonAnimation::Ensure() {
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
    if (Ensure() && !animationName.empty() && !instance_.state().GetCurrent(0)) {
        instance_.state().SetAnimation(0, animationName, loop);
        instance_.Advance(0);
    }
}

void SkeletonAnimation::Update() {
    if (Ensure()) instance_.Advance(world().deltaTime() * timeScale);
}

void SkeletonAnimation::Draw(render::DrawContext& ctx) {
    if (!Ensure()) return;
    const float k = 1.f / pixelsPerUnit;
    const engine::Affine2 m =
        ctx.worldToScreen * transform().WorldMatrix() * engine::Affine2{k, 0, 0, k, 0, 0};
    lastDrawCalls_ = instance_.Draw(ctx.graphics.renderer(), m, color);
}

}  // namespace skeleton
