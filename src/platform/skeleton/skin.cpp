/*
 * Keeps one list of named attachments per slot index and searches a slot's list linearly by name.
 * GetAttachment reads through Find, while CopyFrom writes through SetAttachment, so a name stays
 * unique within its slot.
 */
#include "platform/skeleton/skin.h"

#include <cassert>

namespace skeleton {

void Skin::SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<const Attachment> attachment) {
    assert(slotIndex >= 0 && "Skin::SetAttachment: slot index must not be negative");
    // A null attachment means removal, so no stored entry ever holds null.
    if (!attachment) {
        RemoveAttachment(slotIndex, name);
        return;
    }
    // Grows only as far as needed: slot 5 on an empty skin makes six lists, the first five empty.
    if (size_t(slotIndex) >= bySlot_.size()) bySlot_.resize(size_t(slotIndex) + 1);
    for (Named& n : bySlot_[size_t(slotIndex)]) {
        if (n.name == name) {
            n.attachment = std::move(attachment);
            return;
        }
    }
    bySlot_[size_t(slotIndex)].push_back({std::string(name), std::move(attachment)});
}

// The result points into the slot's list, so a later set, remove or clear can leave it dangling;
// copy the shared_ptr to keep the attachment.
const std::shared_ptr<const Attachment>* Skin::Find(int slotIndex, std::string_view name) const {
    if (slotIndex < 0 || size_t(slotIndex) >= bySlot_.size()) return nullptr;
    for (const Named& n : bySlot_[size_t(slotIndex)]) {
        if (n.name == name) return &n.attachment;
    }
    return nullptr;
}

const Attachment* Skin::GetAttachment(int slotIndex, std::string_view name) const {
    const std::shared_ptr<const Attachment>* found = Find(slotIndex, name);
    return found ? found->get() : nullptr;
}

void Skin::RemoveAttachment(int slotIndex, std::string_view name) {
    if (slotIndex < 0 || size_t(slotIndex) >= bySlot_.size()) return;
    auto& list = bySlot_[size_t(slotIndex)];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->name == name) {
            // Erasing invalidates the iterator, so the loop must end here; names are unique, so no
            // second match remains.
            list.erase(it);
            return;
        }
    }
}

void Skin::CopyFrom(const Skin& other) {
    if (&other == this) return;
    for (size_t slot = 0; slot < other.bySlot_.size(); ++slot) {
        for (const Named& n : other.bySlot_[slot]) SetAttachment(int(slot), n.name, n.attachment);
    }
}

void Skin::Clear() { bySlot_.clear(); }

size_t Skin::Size() const {
    size_t n = 0;
    // Counts entries, not slots, since lists may be empty.
    for (const auto& list : bySlot_) n += list.size();
    return n;
}

std::vector<Skin::Entry> Skin::Entries() const {
    std::vector<Entry> out;
    for (size_t slot = 0; slot < bySlot_.size(); ++slot) {
        for (const Named& n : bySlot_[slot]) out.push_back({int(slot), n.name, n.attachment});
    }
    return out;
}

}  // namespace skeleton
