#pragma once
// A skin maps (slot index, attachment name) to an attachment.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/attachment.h"

namespace skeleton {

class Skin {
  public:
    struct Entry {
        int slotIndex;
        std::string name;
        std::shared_ptr<const Attachment> attachment;
    };

    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // Stores `attachment` under (slotIndex, name), replacing (and releasing) any entry there.
    void SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<const Attachment> attachment);
    // None when there is no such entry.
    const Attachment* GetAttachment(int slotIndex, std::string_view name) const;
    const std::shared_ptr<const Attachment>* Find(int slotIndex, std::string_view name) const;
    // Removing an absent entry changes nothing.
    void RemoveAttachment(int slotIndex, std::string_view name);
    // Adds every entry of `other` (sharing its attachments), replacing entries of the same key.
    void CopyFrom(const Skin& other);
    void Clear();

    size_t Size() const;
    // Every entry, by slot index and then in the order stored.
    std::vector<Entry> Entries() const;

  private:
    struct Named {
        std::string name;
        std::shared_ptr<const Attachment> attachment;
    };
    std::string name_;
    // Per slot index the few names stored there; a slot rarely has more than two, so a short
    // scan beats hashing on the setup-pose path, which looks up every slot.
    std::vector<std::vector<Named>> bySlot_;
};

}  // namespace skeleton
