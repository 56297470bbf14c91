/*
 * Applies the screen's outfit changes through the inherited SetEquip operations, then adjusts the
 * other categories that a change affects. EquipButton and PopupItemButton send a shirt to
 * PutOnShirt and other worn items to PutOnOther, which runs the exclusion, skirt-and-pants and
 * sleeve rules. These rules look up the current choices in `outfit`, so the selection must already
 * hold the new item when an entry point is called. isSleeveless records which form of the shirt
 * was last drawn, so that PutOnOther can tell whether a new outer requires a redraw.
 */
#include "character/equip_character.h"

#include "character/equip_visual_component.h"
#include "character/outfit_state.h"
#include "data/data_manager.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"

namespace character {

namespace {
using DM = data::DataManager;

// Index 0 is a real choice; a negative index means the category has nothing on.
bool Chosen(const OutfitState& outfit, int c) { return outfit.Chosen(c).index >= 0; }
// An outer with sleeves of its own is on: the shirt under it is drawn without its sleeves.
bool SleevedOuterOn(const DM* dm, const OutfitState& outfit) {
    // Without a catalogue, a chosen outer counts as sleeved.
    return Chosen(outfit, DM::Outer) && !(dm && dm->IsSleevelessOuter(outfit.Chosen(DM::Outer).UID));
}
// The category's bare code, passed to SetEquip as "no item". Without a table entry it is c * 1000,
// so category 7 gives 7000.
int Code(const DM* dm, int c) { return dm && c < int(dm->equipCode.size()) ? dm->equipCode[c] : c * 1000; }
}  // namespace

void EquipCharacter::PutOnShirt(int UID) {
    // The flag is set together with the form drawn, because PutOnOther later compares the two.
    // Without an outfit the shirt keeps its sleeves.
    if (outfit && SleevedOuterOn(Data(), *outfit)) {
        SetEquipShirt(UID);
        isSleeveless = true;
    } else {
        SetEquip(UID);
        isSleeveless = false;
    }
}

void EquipCharacter::PutOnOther(int menuIndex, int UID) {
    SetEquip(UID);
    if (!outfit) return;
    OutfitState& state = *outfit;
    // Exclusions run before the pair rules, whose tests then read the selection afresh.
    TakeOffExcluded(state, menuIndex);
    if (menuIndex == DM::Pants && Chosen(state, DM::Skirt)) {
        SetEquip(Code(Data(), DM::Skirt));
        state.TakeOff(DM::Skirt);
    } else if (menuIndex == DM::Skirt && Chosen(state, DM::Pants)) {
        // For Pants the bare code still loads sprites for parts 1 to 3, so those slots are not
        // simply emptied.
        SetEquip(Code(Data(), DM::Pants));
        state.TakeOff(DM::Pants);
    } else if (menuIndex == DM::Outer && Chosen(state, DM::Shirt) &&
               SleevedOuterOn(Data(), state) != isSleeveless) {
        // A sleeved outer takes the shirt's sleeves; a vest (or a sleeved outer swapped for one)
        // gives them back.
        const int shirt = state.Chosen(DM::Shirt).UID;
        // The branch is entered on a mismatch, so flipping the flag makes it agree with the outer.
        // Swapping one sleeved outer for another compares true with true and leaves the shirt
        // alone.
        isSleeveless = !isSleeveless;
        if (isSleeveless)
            SetEquipShirt(shirt);
        else
            SetEquip(shirt);
    }
}

void EquipCharacter::TakeOffExcluded(OutfitState& state, int menuIndex) {
    DM* dm = Data();
    if (!dm || menuIndex < 0) return;
    const int32_t worn = state.Chosen(menuIndex).index;
    for (int k = DM::Brow; k <= DM::Glasses; ++k) {
        // An item is not tested against its own category. Categories with nothing on are passed
        // too, with their negative index.
        if (k == menuIndex || !dm->Excludes(menuIndex, worn, k, state.Chosen(k).index)) continue;
        state.TakeOff(k);
        SetEquip(Code(dm, k));
    }
}

void EquipCharacter::Finish() {
    // Colouring comes after the equipping, which may have replaced attachments in the skin slots.
    ChangeSkinColorAll();
    StartRoutine(UnloadResourceAsset());
}

void EquipCharacter::EquipButton(int menuIndex, int UID) {
    if (UID < 0) {
        SetEquip(Code(Data(), menuIndex));
        // Removing the outer redraws the shirt with its sleeves. With no shirt on, the flag stays
        // as it was until PutOnShirt sets it again.
        if (menuIndex == DM::Outer && outfit && Chosen(*outfit, DM::Shirt)) {
            SetEquip(outfit->Chosen(DM::Shirt).UID);
            isSleeveless = false;
        }
    } else {
        if (menuIndex == DM::Shirt)
            PutOnShirt(UID);
        else
            PutOnOther(menuIndex, UID);
        if (target) target->StartPoseAnimation();
    }
    Finish();
}

void EquipCharacter::ChangeHairColor(int menuIndex, int colorIndex) {
    if (!outfit || menuIndex < 0 || colorIndex == outfit->HairColour(menuIndex)) return;
    // The colour is stored before SetEquip, which reads it back from the outfit to build the
    // sprite name. A category with nothing on just keeps the colour for later.
    outfit->SetHairColour(menuIndex, colorIndex);
    if (const OutfitState::Choice chosen = outfit->Chosen(menuIndex); chosen.index >= 0) SetEquip(chosen.UID);
}

void EquipCharacter::HairColorButton(bool bToggle) {
    // The toggle that is being switched off also reports here, with false, and is ignored.
    if (!bToggle || !outfit) return;
    const OutfitState::HairPick pick = outfit->PickedHair();
    if (pick.colour <= 0) return;
    if (pick.all) {
        for (int c : data::kHairCategories) ChangeHairColor(c, pick.colour);
    } else {
        ChangeHairColor(outfit->ShownCategory(), pick.colour);
    }
    Finish();
}

void EquipCharacter::PopupItemButton() {
    DM* dm = Data();
    if (!outfit || !dm) return;
    // The category of the granted item, whichever the grid shows now.
    const int c = dm->rewardCategory;
    const int UID = dm->rewardUID;
    if (c == DM::Pet) {
        SetAccessory(UID);
    } else if (c == DM::Background) {
        SetBackground(UID);
    } else if (c == DM::Pose) {
        // A pose is held only while the pose list shows; elsewhere it is just the choice.
        if (outfit->ShownCategory() == DM::Pose) SetPose(UID);
    } else if (c == DM::Body) {
        // The item grid puts skin colours on with SetSkin; the popup does the same.
        SetSkin(UID);
    } else if (data::Category(c).worn) {
        if (c == DM::Shirt)
            PutOnShirt(UID);
        else
            PutOnOther(c, UID);
        ChangeSkinColorAll();
        if (target) target->StartPoseAnimation();
    }
    // The popup closes whichever branch ran, even when the category matched none.
    outfit->CloseItemPopup();
    // Drops the catalogue's handle before the release routine starts, so it does not keep the
    // sprite in use.
    dm->rewardSprite = nullptr;
    StartRoutine(UnloadResourceAsset());
}

void EquipCharacter::BackgroundButton(int UID) {
    // No attachment of the character changes here, so the release runs at once, without the
    // routine that clears the skeleton's texture cache first.
    SetBackground(UID);
    world().resources().UnloadUnusedAssets();
}

}  // namespace character
