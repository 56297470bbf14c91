#pragma once
// A skeleton in the world: holds the character's data, skeleton and animation state, advances the
// animation every frame and draws through each camera.
//
// The layout fills the fields; the runtime is built on first use once the data can be had (Awake,
// or the first call of skeleton() / state() / valid()), so components beside it may reach the
// skeleton in their own Awake whatever the order of the components, and a component added at run
// time may be given its fields after AddComponent. Building it sets the skin, the setup pose and
// the starting animation.
#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "platform/skeleton/skeleton_instance.h"

namespace skeleton {

class SkeletonAnimation : public engine::Cloneable<SkeletonAnimation, render::Renderer> {
  public:
    // Where the data comes from: `skeletonData` when set, else `skeletonDataPath` through the
    // world's resources ("Skeletons/character" -> Skeletons/character.json).
    std::shared_ptr<const SkeletonData> skeletonData;
    std::string skeletonDataPath;
    std::string initialSkinName;         // a skin of the data made the skeleton's skin; empty: none
    std::string animationName = "idle";  // set on track 0 when built; empty: no starting animation
    bool loop = true;
    float timeScale = 1;              // multiplies the frame time
    engine::Color color{1, 1, 1, 1};  // tints the whole skeleton
    float pixelsPerUnit = 100;        // skeleton pixels per world unit

    // False when the data could not be had (the loader's message has been logged).
    bool valid() { return Ensure(); }
    // Only when valid().
    Skeleton& skeleton();
    AnimationState& state();
    // Frees the drawing core's straight-alpha texture copies that nothing uses any more.
    void ClearTextureCache() { instance_.ClearTextureCache(); }
    // SDL_RenderGeometry calls of the last draw.
    int lastDrawCalls() const { return instance_.lastDrawCalls(); }

    void Awake() override;
    void Update() override;
    void Draw(render::DrawContext& ctx) override;
    const char* TypeName() const override { return "SkeletonAnimation"; }

  private:
    bool Ensure();

    SkeletonInstance instance_;
};

}  // namespace skeleton
