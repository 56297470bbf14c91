#pragma once
// A skeleton inside a UI canvas (effects such as the item-get burst and the touch sparkle): the
// same runtime as SkeletonAnimation, drawn in canvas units with the skeleton's origin on the
// element's pivot. It lets the pointer through unless raycastTarget is set.
#include <memory>
#include <string>

#include "platform/skeleton/skeleton_instance.h"
#include "platform/ui/graphic.h"

namespace skeleton {

class SkeletonGraphic : public engine::Cloneable<SkeletonGraphic, ui::Graphic> {
  public:
    SkeletonGraphic() { raycastTarget = false; }

    std::shared_ptr<const SkeletonData> skeletonData;  // or loaded from skeletonDataPath
    std::string skeletonDataPath;
    std::string initialSkinName;
    std::string animationName;  // set on track 0 when built; empty: none (effects start on demand)
    bool loop = false;
    float timeScale = 1;
    float canvasUnitsPerPixel = 1;  // size of a skeleton pixel in canvas units

    bool valid() { return Ensure(); }
    Skeleton& skeleton();
    AnimationState& state();
    void ClearTextureCache() { instance_.ClearTextureCache(); }
    int lastDrawCalls() const { return instance_.lastDrawCalls(); }

    void Awake() override;
    void Update() override;
    void DrawUI(const ui::UiDrawContext& ctx, const ui::Rect& rect) override;
    const char* TypeName() const override { return "SkeletonGraphic"; }

  private:
    bool Ensure();

    SkeletonInstance instance_;
};

}  // namespace skeleton
