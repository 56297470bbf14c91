#pragma once
// The dress-up screen's composer: the entry points through which the screen changes the outfit, and
// the rules that tie categories together (a sleeved outer makes the shirt sleeveless; a skirt and
// pants exclude each other, as do the items whose catalogue row excludes another's category). Every change
// ends with the skin colour again and a resource release.
//
// The rules read the selection from `outfit` (the screen's OutfitState) and tell it what they change
// there: an item they take off, a hair colour. The screen applies it; nothing here writes the screen.
#include "character/equip_system.h"

namespace character {

class OutfitState;

class EquipCharacter : public EquipSystem {
  public:
    const char* TypeName() const override { return "EquipCharacter"; }
    void Start() override { EquipSystem::Start(); }

    // Puts UID on in category menuIndex (2 to 21), or takes the category's item off when UID < 0.
    void EquipButton(int menuIndex, int UID);
    void ChangeHairColor(int menuIndex, int colorIndex);
    // Handler of the hair-colour toggles, with the toggle's new value.
    void HairColorButton(bool bToggle);
    // Puts on the item just unlocked and closes the item-get popup.
    void PopupItemButton();
    void SkinButton(int UID) { SetSkin(UID); }
    void AccessoryButton(int UID) { SetAccessory(UID); }
    void BackgroundButton(int UID);
    void PoseButton(int UID) { SetPose(UID); }

    bool sleeveless() const { return isSleeveless; }

  private:
    void PutOnShirt(int UID);
    void PutOnOther(int menuIndex, int UID);
    // Takes off what the item just worn in menuIndex cannot be worn with (its row's, or theirs,
    // "excludes" column).
    void TakeOffExcluded(OutfitState& state, int menuIndex);
    void Finish();
    bool isSleeveless = false;
};

}  // namespace character
