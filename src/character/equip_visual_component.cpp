/*
 * Draws the character's outfit through one skin owned here. Awake finds the skeleton beside this
 * component, fills the skin with the template's entries and puts it on the skeleton, so it has to
 * run before Equip or UnEquip, which edit that skin and then reset the slots. ChangeColor writes
 * to a live slot, which the next reset undoes, so tints come after the last skin edit. Held poses,
 * the idle loop and the tap cycle all play on track 0, where each replaces the one before.
 */
#include "character/equip_visual_component.h"

#include "character/equip_system.h"
#include "character/outfit_state.h"
#include "data/data_manager.h"
#include "platform/engine/game_object.h"
#include "platform/skeleton/skeleton_animation.h"

namespace character {

std::string_view NextTapPose(std::string_view current) {
    if (current == "idle") return "pose1";
    if (current == "pose1") return "pose2";
    if (current == "pose2") return "pose3";
    if (current == "pose3") return "pose4";
    if (current == "pose4") return "pose5";
    if (current == "pose5") return "pose2";  // pose1 only ever follows idle
    return {};
}

void EquipVisualComponent::Awake() {
    skeletonView = GetComponent<skeleton::SkeletonAnimation>();
    equipsSkin = std::make_shared<skeleton::Skin>("Equips");
    // The skin exists before this test, so Equip and UnEquip have something to edit even with no
    // valid skeleton; only the drawing is left out.
    if (!skeletonView || !skeletonView->valid()) return;
    // The entries share the template's attachments; the composer clones from them, never edits them.
    if (auto templ = skeletonView->skeleton().Data().FindSkin(templateSkinName)) equipsSkin->CopyFrom(*templ);
    skeletonView->skeleton().SetSkin(equipsSkin);
    RefreshSkeletonAttachments();
}

void EquipVisualComponent::Equip(int slotIndex, std::string_view attachmentName,
                                 std::shared_ptr<const skeleton::Attachment> attachment) {
    equipsSkin->SetAttachment(slotIndex, attachmentName, std::move(attachment));
    RefreshSkeletonAttachments();
}

void EquipVisualComponent::UnEquip(int slotIndex, std::string_view attachmentName) {
    equipsSkin->RemoveAttachment(slotIndex, attachmentName);
    RefreshSkeletonAttachments();
}

void EquipVisualComponent::RefreshSkeletonAttachments() {
    if (skeletonView && skeletonView->valid()) skeletonView->skeleton().SetSlotsToSetupPose();
}

void EquipVisualComponent::ChangeColor(std::string_view slotName, engine::Color color) {
    if (!skeletonView || !skeletonView->valid()) return;
    if (skeleton::Slot* slot = skeletonView->skeleton().FindSlot(slotName)) slot->color = color;
}

void EquipVisualComponent::ChangePose(std::string_view aniName, float aniFrame) {
    if (!skeletonView || !skeletonView->valid()) return;
    skeleton::TrackEntry* e = skeletonView->state().SetAnimation(0, aniName, false);
    if (!e) return;
    e->mixDuration = 0;
    // Seconds from frames: frame 45 puts the track at 1.5 s, and the zero time scale below keeps
    // it there.
    e->trackTime = aniFrame / 30.f;
    e->timeScale = 0;
}

void EquipVisualComponent::ReStartIdleAnimation() {
    if (!skeletonView || !skeletonView->valid()) return;
    if (skeleton::TrackEntry* e = skeletonView->state().SetAnimation(0, "idle", true)) e->mixDuration = 0;
}

void EquipVisualComponent::StartPoseAnimation() {
    if (!skeletonView || !skeletonView->valid()) return;
    skeleton::TrackEntry* current = skeletonView->state().GetCurrent(0);
    if (!current) return;
    const std::string_view next = NextTapPose(current->AnimationName());
    // An empty name means the current animation is outside the cycle, and it is left playing.
    if (!next.empty()) skeletonView->state().SetAnimation(0, next, false);  // the data's default mix
}

bool EquipVisualComponent::OnPointerUp(const engine::PointerEvent&) {
    data::DataManager* dm = data::DataManager::instance;
    if (dm && dm->isPopup) return true;
    if (dm && dm->gameState == data::DataManager::MainGame) {
        // The held pose stays while the pose list is on screen.
        const EquipSystem* composer = GetComponent<EquipSystem>();
        // With no composer or no outfit state the list cannot be on screen, so the tap goes
        // through to the cycle.
        if (composer && composer->outfit && composer->outfit->ShownCategory() == data::DataManager::Pose)
            return true;
    }
    StartPoseAnimation();
    return true;
}

}  // namespace character
