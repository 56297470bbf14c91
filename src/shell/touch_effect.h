#pragma once
// A short sparkle under the player's finger: every time the primary pointer goes down, the effect
// skeleton on this object jumps to the pointer and plays "effect" from its first frame, so a second
// quick touch restarts it where it lands.
//
// Its canvas lies over every screen (the managers build it, see BuildTouchLayer) and catches no
// pointer: the skeleton lets taps through and the canvas has no picture of its own, so what lies
// under the effect still gets the tap. On a screen less than 1.59 times as tall as it is wide the
// canvas keeps the reference height instead of the width (match 1), so the effect keeps its size
// on squat tablets.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
namespace skeleton {
class SkeletonGraphic;
}

namespace shell {

class TouchEffect : public engine::Component {
  public:
    static constexpr float kTallScreenRatio = 1.59f;
    static constexpr const char* kAnimation = "effect";

    engine::Ref<skeleton::SkeletonGraphic> skeletonView;
    // Touches on the screen of this name play nothing (the splash, whose logo sequence is not
    // to be interrupted by sparkles). Empty: every screen.
    std::string quietScene;

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "TouchEffect"; }
};

// Sorting order of the touch canvas: over the popups, their open dropdown lists and the ad
// overlay, under the toast.
inline constexpr int kTouchSortingOrder = 31500;

// A surviving canvas "TouchCanvas" with the effect object "TouchEffect" on it. Call once, from the
// layout that makes the surviving managers.
TouchEffect* BuildTouchLayer(engine::World& world);

}  // namespace shell
