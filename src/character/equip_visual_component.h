#pragma once
// The character's visual end: owns the composed skin "Equips" into which the outfit composer stores
// its cloned attachments, re-poses the slots, tints them, holds pose frames, returns to the idle loop
// and plays the tap cycle of short poses.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/skeleton/attachment.h"
#include "platform/skeleton/skin.h"

namespace skeleton {
class SkeletonAnimation;
}

namespace character {

class EquipVisualComponent : public engine::Component {
  public:
    skeleton::SkeletonAnimation* skeletonView = nullptr;  // beside this component; set in Awake
    std::string templateSkinName = "template";            // layout: the skin whose attachments are templates
    std::shared_ptr<skeleton::Skin> equipsSkin;           // the composed skin, the skeleton's skin for good

    void Awake() override;
    bool OnPointerUp(const engine::PointerEvent& e) override;
    const char* TypeName() const override { return "EquipVisualComponent"; }

    void Equip(int slotIndex, std::string_view attachmentName,
               std::shared_ptr<const skeleton::Attachment> attachment);
    void UnEquip(int slotIndex, std::string_view attachmentName);
    // Every slot back to its setup state: draw order, colour, attachment (looked up in "Equips" first,
    // then in the data's default skin). Tints are lost, so outfit changes end with the skin colour again.
    void RefreshSkeletonAttachments();
    void ChangeColor(std::string_view slotName, engine::Color color);
    // Holds `aniName` at `aniFrame` (30 frames a second), with no cross-fade and no movement.
    void ChangePose(std::string_view aniName, float aniFrame);
    void ReStartIdleAnimation();
    // idle -> pose1 -> pose2 -> ... -> pose5 -> pose2 ...; any other current animation: nothing.
    void StartPoseAnimation();
};

// The tap cycle: the animation that follows `current`, or empty when the cycle does not go on.
std::string_view NextTapPose(std::string_view current);

}  // namespace character
