#pragma once
// One character's runtime over shared data: its skeleton, animation state and drawing core. The
// two skeleton components (world and UI) are thin layers over this.
#include <memory>
#include <string>
#include <string_view>

#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_draw.h"

namespace render {
class Resources;
}

namespace skeleton {

class SkeletonInstance {
  public:
    SkeletonInstance() = default;
    // A copy shares the data, takes the skeleton as it stands (skin, slots, pose) and starts with
    // an empty animation state.
    SkeletonInstance(const SkeletonInstance& other) { CopyFrom(other); }
    SkeletonInstance& operator=(const SkeletonInstance& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }

    // Builds the skeleton (setup pose, world transforms) and an empty animation state.
    void Init(std::shared_ptr<const SkeletonData> data);
    // What the components do on first use: takes `data`, or when it is empty loads `path` through
    // `resources` (null while the world has none) and stores the result in `data`; then Init, the
    // skin named `skinName` (empty: none), the slots' setup pose and `animationName` on track 0
    // (empty: none), posed at time 0. A path that failed is not tried again: its message was
    // logged once, not every frame. False when there is no data.
    bool Build(std::shared_ptr<const SkeletonData>& data, const std::string& path,
               render::Resources* resources, std::string_view skinName, std::string_view animationName,
               bool loop);
    // Sets `animationName` on track 0 when nothing plays there, as in a copy (empty: nothing).
    void StartIfIdle(std::string_view animationName, bool loop);
    bool valid() const { return skeleton_ != nullptr; }

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    Skeleton& skeleton() { return *skeleton_; }
    AnimationState& state() { return *state_; }

    // Advances the animation by dt seconds and poses the skeleton (bones' world transforms too).
    void Advance(float dt);
    // Draws with the drawing core of `renderer` (made on first use, remade if the renderer
    // changes). Returns the number of SDL_RenderGeometry calls, also kept as lastDrawCalls().
    int Draw(SDL_Renderer* renderer, const engine::Affine2& skeletonToScreen, engine::Color tint);
    int lastDrawCalls() const { return lastDrawCalls_; }
    void ClearTextureCache();

  private:
    void CopyFrom(const SkeletonInstance& other);

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::unique_ptr<SkeletonRenderer> renderer_;
    std::string failedPath_;
    int lastDrawCalls_ = 0;
};

// Skeleton data by content path ("Skeletons/character" reads Skeletons/character.json), loaded once
// per Resources and shared by every character that asks; attachment sprites come through the same
// Resources. None for a missing or broken file, which is logged once with the loader's message.
std::shared_ptr<const SkeletonData> LoadSkeletonResource(render::Resources& resources, std::string_view path);

}  // namespace skeleton
