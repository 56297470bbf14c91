/*
 * Builds, steps and draws one skeleton over shared data, and loads that data through the resource
 * cache. Build finds the data and calls Init, which must come before any use of skeleton_ or
 * state_; Init makes or drops the two together, so valid() need test only one. After that Advance
 * poses and Draw paints, in that order each frame.
 */
#include "platform/skeleton/skeleton_instance.h"

#include <SDL.h>

#include <string>

#include "platform/render/resources.h"
#include "platform/skeleton/skeleton_loader.h"

namespace skeleton {

void SkeletonInstance::CopyFrom(const SkeletonInstance& other) {
    Init(other.data_);
    // Init left a fresh skeleton on the same data, and the assignment brings over the current
    // pose. Init also dropped renderer_, so the copy makes its own at its first Draw.
    if (other.skeleton_) *skeleton_ = *other.skeleton_;
    failedPath_ = other.failedPath_;
    lastDrawCalls_ = other.lastDrawCalls_;
}

void SkeletonInstance::Init(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    skeleton_.reset();
    state_.reset();
    renderer_.reset();
    if (!data_) return;
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
}

bool SkeletonInstance::Build(std::shared_ptr<const SkeletonData>& data, const std::string& path,
                             render::Resources* resources, std::string_view skinName,
                             std::string_view animationName, bool loop) {
    // Null resources are not recorded as a failure, so a later call can still load; a changed path
    // gets a new try as well.
    if (!data && !path.empty() && path != failedPath_ && resources) {
        data = LoadSkeletonResource(*resources, path);
        if (!data) failedPath_ = path;
    }
    if (!data) return false;
    Init(data);
    if (!skinName.empty()) skeleton_->SetSkin(data->FindSkin(skinName));
    skeleton_->SetSlotsToSetupPose();
    if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
    Advance(0);  // the first frame shows the starting pose, not the setup pose
    return true;
}

void SkeletonInstance::StartIfIdle(std::string_view animationName, bool loop) {
    if (!valid() || animationName.empty() || state_->GetCurrent(0)) return;
    state_->SetAnimation(0, animationName, loop);
    Advance(0);
}

void SkeletonInstance::Advance(float dt) {
    if (!valid()) return;
    state_->Update(dt);
    // Apply writes the pose that UpdateWorldTransform then turns into world transforms; swapped,
    // they would lag one step behind.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

int SkeletonInstance::Draw(SDL_Renderer* renderer, const engine::Affine2& skeletonToScreen,
                           engine::Color tint) {
    // Cleared first, so a skipped draw reports 0 and not the previous count.
    lastDrawCalls_ = 0;
    if (!valid() || !renderer) return 0;
    if (!renderer_ || renderer_->Renderer() != renderer)
        renderer_ = std::make_unique<SkeletonRenderer>(renderer);
    lastDrawCalls_ = renderer_->Draw(*skeleton_, skeletonToScreen, tint);
    return lastDrawCalls_;
}

void SkeletonInstance::ClearTextureCache() {
    if (renderer_) renderer_->ClearTextureCache();
}

std::shared_ptr<const SkeletonData> LoadSkeletonResource(render::Resources& resources,
                                                         std::string_view path) {
    std::string file(path);
    // "hero" becomes "hero.json" and "hero.json" stays, so both spellings share one cache entry.
    // The length test keeps size() - 5 from wrapping.
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
    // The resource cache stores mutable pointers; nothing writes through this one.
    auto data = resources.Cached<SkeletonData>("skeleton:" + file, [&]() -> std::shared_ptr<SkeletonData> {
        std::string text;
        if (!resources.ReadFile(file, text)) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s: cannot read the skeleton file", file.c_str());
            return nullptr;
        }
        LoadResult r =
            LoadSkeletonData(text, file, [&](std::string_view p) { return resources.LoadSprite(p); });
        if (!r) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", r.error.c_str());
            return nullptr;
        }
        return std::const_pointer_cast<SkeletonData>(r.data);
    });
    return data;
}

}  // namespace skeleton
