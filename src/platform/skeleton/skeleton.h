#pragma once
// One character's pose: bones with their local pose and world transforms, slots with their colour
// and attachment, and the draw order. Built on shared SkeletonData.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

struct Bone {
    const BoneData* data;
    int parent;                            // index of an earlier bone, or -1
    float x, y, rotation, scaleX, scaleY;  // local pose; the animation state writes it each frame
    engine::Affine2 world;                 // skeleton space (pixels, y up), from UpdateWorldTransform

    void SetToSetupPose();
};

struct Slot {
    const SlotData* data;
    int index;
    engine::Color color;                           // straight alpha; multiplies the attachment
    std::shared_ptr<const Attachment> attachment;  // none: the slot draws nothing
};

class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    // Slot indices back to front.
    std::vector<int>& DrawOrder() { return drawOrder_; }
    const std::vector<int>& DrawOrder() const { return drawOrder_; }

    // The skin attachments are looked up in first. Changes nothing on screen until the slots are
    // set to the setup pose (or an attachment timeline runs). The skeleton keeps the skin alive;
    // the owner may go on changing it.
    void SetSkin(std::shared_ptr<const Skin> skin) { skin_ = std::move(skin); }
    const Skin* GetSkin() const { return skin_.get(); }

    // Looks `name` up for `slotIndex` in the skeleton's skin, then in the data's "default" skin.
    const std::shared_ptr<const Attachment>* FindAttachment(int slotIndex, std::string_view name) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Draw order back to setup order; every slot its setup colour and its setup attachment
    // (FindAttachment by the setup attachment name; nothing when none is found).
    void SetSlotsToSetupPose();
    void SetSlotToSetupAttachment(Slot& slot);

    Slot* FindSlot(std::string_view name);
    Bone* FindBone(std::string_view name);

    // World transforms of every bone, parents first. `root` places the skeleton's origin.
    void UpdateWorldTransform(const engine::Affine2& root = {});

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const Skin> skin_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
};

}  // namespace skeleton
