#pragma once
// The outfit composer: turns catalogue items into the look of the skeletal character. For each slot
// of an item's category it loads the item's sprite by name, clones the slot's template attachment
// to draw it, and stores the clone in the composed skin of the EquipVisualComponent beside it.
//
// Abstract: the dress-up screen uses EquipCharacter, the character-select previews LoadCharacter.
// Every operation is virtual and always called through the object, so a subclass sees them all.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/texture.h"
#include "platform/skeleton/attachment.h"

namespace skeleton {
class SkeletonAnimation;
struct SkeletonData;
}  // namespace skeleton

namespace data {
class DataManager;
}  // namespace data

namespace character {

class EquipVisualComponent;
class OutfitState;

inline constexpr int kMaxParts = 6;

class EquipSystem : public engine::Component {
  public:
    // The one work record every composing step fills and consumes.
    struct EquipAsset {
        std::string slot;  // part name, or part name + "_Slot" for a layer slot
        std::string templateSkin = "default";
        std::string templateAttachment;
        render::SpriteHandle sprite;  // none: the slot is emptied
    };

    std::shared_ptr<const skeleton::SkeletonData> skeletonAsset;  // first-frame step
    EquipVisualComponent* target = nullptr;                       // first-frame step
    std::unique_ptr<EquipAsset> equipAsset;                       // first-frame step
    engine::Color color{1, 1, 1, 1};                              // the skin colour applied
    std::vector<std::string> skinColor;                           // creation step: Body row r's colour
    // Set-up: the selection this character shows, and the stage around it (stickers, background).
    // None: nothing is chosen, hair takes its default colour, and there is no stage.
    OutfitState* outfit = nullptr;

    EquipSystem() = default;
    ~EquipSystem() override;

    void Awake() override;
    void Start() override;
    const char* TypeName() const override { return "EquipSystem"; }

    virtual void GenerateAttachmentAndEquip();
    virtual void SetSkin(int UID);
    virtual void ChangeSkinColorAll();
    virtual void SetEquip(int UID);
    virtual void SetEquip(int UID, int colorIndex);
    virtual void SetEquipShirt(int UID);
    virtual void SetEquipLayer(int UID);
    virtual void SetAccessory(int UID);
    virtual void SetBackground(int UID);
    virtual void SetPose(int UID);
    // A routine for the caller to start on this component after a batch of changes: lets the engine
    // release the sprites that taken-off items no longer use.
    engine::Routine UnloadResourceAsset();

    // Read-only views for tests and tools.
    const std::vector<std::string>& skinSlotNames() const { return skinSlotName; }
    int PartCount(int category) const;
    const std::string& PartName(int category, int part) const;  // part from 1
    int SlotIndexOf(const std::string& attachmentName) const;

  protected:
    // Category of a UID by its code; -1 when no category has that code.
    int CategoryOf(int UID, int* code) const;
    render::SpriteHandle LoadSprite(int a) const;
    render::SpriteHandle LoadSprite(int a, int b) const;
    void StoreFor(const std::string& slotName, render::SpriteHandle sprite);
    // The run's catalogue, taken on first use: it outlives every character.
    data::DataManager* Data() const;

  private:
    mutable engine::Ref<data::DataManager> dm_;
    bool applyPMA = true;  // clones always use premultiplied sprite textures
    std::vector<std::string> skinSlotName;
    std::vector<int> equipSlotNum;
    std::vector<std::array<std::string, kMaxParts>> equipSlotName;
    std::vector<std::array<std::string, 2>> equipPose;
    skeleton::SkeletonAnimation* skeletonView = nullptr;
    const skeleton::SkeletonData* skeletonData = nullptr;
    std::vector<std::shared_ptr<const skeleton::Attachment>> templateAttachment;
    std::unordered_map<std::string, int> slotIndex;
};

}  // namespace character
