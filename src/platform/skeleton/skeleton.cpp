/*
 * Keeps one character's live pose on top of shared setup data. The constructor builds bones and
 * slots that point into that data, applies the setup pose and computes world transforms. Later
 * changes to local poses reach the screen through UpdateWorldTransform, while attachments are
 * resolved by name through the skin.
 */
#include "platform/skeleton/skeleton.h"

#include <cassert>

namespace skeleton {

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

// No skin is set yet, so the first setup attachments come from the default skin. drawOrder_ must
// have its size before SetToSetupPose, which writes it by index.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    assert(data_ && "Skeleton needs skeleton data");
    bones_.reserve(data_->bones.size());
    for (const BoneData& b : data_->bones) {
        bones_.push_back({&b, b.parent, b.x, b.y, b.rotation, b.scaleX, b.scaleY, {}});
    }
    slots_.reserve(data_->slots.size());
    for (const SlotData& s : data_->slots) slots_.push_back({&s, s.index, s.color, nullptr});
    drawOrder_.resize(slots_.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

const std::shared_ptr<const Attachment>* Skeleton::FindAttachment(int slotIndex,
                                                                  std::string_view name) const {
    if (skin_) {
        if (auto* found = skin_->Find(slotIndex, name)) return found;
    }
    // When the default skin is also the current one it has just been searched, so a second lookup
    // is skipped.
    if (data_->defaultSkin && data_->defaultSkin != skin_) return data_->defaultSkin->Find(slotIndex, name);
    return nullptr;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotToSetupAttachment(Slot& slot) {
    const std::string& name = slot.data->attachmentName;
    const std::shared_ptr<const Attachment>* found =
        name.empty() ? nullptr : FindAttachment(slot.index, name);
    if (found) {
        if (slot.attachment != *found) slot.attachment = *found;
    } else {
        slot.attachment.reset();
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        drawOrder_[i] = int(i);
        Slot& slot = slots_[i];
        slot.color = slot.data->color;
        SetSlotToSetupAttachment(slot);
    }
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[size_t(i)];
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[size_t(i)];
}

// One forward pass is enough because a parent has a lower index than its child: its world
// transform is already fresh when the child multiplies by it. Only bones without a parent take
// root directly.
void Skeleton::UpdateWorldTransform(const engine::Affine2& root) {
    for (Bone& b : bones_) {
        const engine::Affine2 local = engine::Affine2::Compose({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        b.world = (b.parent < 0 ? root : bones_[size_t(b.parent)].world) * local;
    }
}

}  // namespace skeleton
