#include "character/equip_character.h"

#include "character/equip_visual_component.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "shell/popup.h"

namespace character {

namespace {
using DM = data::DataManager;
using dressup::GameManager;

bool Chosen(const GameManager& gm, int c) {
    return c < int(gm.equipState.size()) && gm.equipState[c].index >= 0;
}
// An outer with sleeves of its own is on: the shirt under it is drawn without its sleeves.
bool SleevedOuterOn(const GameManager& gm) {
    DM* dm = DM::instance;
    return Chosen(gm, DM::Outer) &&
           !(dm && dm->IsSleevelessOuter(gm.GetUID(DM::Outer, gm.equipState[DM::Outer].index)));
}
int Code(int c) {
    DM* dm = DM::instance;
    return dm && c < int(dm->equipCode.size()) ? dm->equipCode[c] : c * 1000;
}
}  // namespace

void EquipCharacter::PutOnShirt(int UID) {
    GameManager* gm = GameManager::instance;
    if (gm && SleevedOuterOn(*gm)) {
        SetEquipShirt(UID);
        isSleeveless = true;
    } else {
        SetEquip(UID);
        isSleeveless = false;
    }
}

void EquipCharacter::PutOnOther(int menuIndex, int UID) {
    GameManager* gm = GameManager::instance;
    SetEquip(UID);
    if (!gm) return;
    TakeOffExcluded(*gm, menuIndex);
    if (menuIndex == DM::Pants && Chosen(*gm, DM::Skirt)) {
        SetEquip(Code(DM::Skirt));
        gm->equipState[DM::Skirt].index = -1;
    } else if (menuIndex == DM::Skirt && Chosen(*gm, DM::Pants)) {
        SetEquip(Code(DM::Pants));
        gm->equipState[DM::Pants].index = -1;
    } else if (menuIndex == DM::Outer && Chosen(*gm, DM::Shirt) && SleevedOuterOn(*gm) != isSleeveless) {
        // A sleeved outer takes the shirt's sleeves; a vest (or a sleeved outer swapped for one)
        // gives them back.
        const int shirt = gm->GetUID(DM::Shirt, gm->equipState[DM::Shirt].index);
        isSleeveless = !isSleeveless;
        if (isSleeveless)
            SetEquipShirt(shirt);
        else
            SetEquip(shirt);
    }
}

void EquipCharacter::TakeOffExcluded(GameManager& gm, int menuIndex) {
    DM* dm = DM::instance;
    if (!dm || menuIndex < 0 || menuIndex >= int(gm.equipState.size())) return;
    const int32_t worn = gm.equipState[menuIndex].index;
    for (int k = DM::Brow; k <= DM::Glasses && k < int(gm.equipState.size()); ++k) {
        if (k == menuIndex || !dm->Excludes(menuIndex, worn, k, gm.equipState[k].index)) continue;
        gm.equipState[k].index = -1;
        SetEquip(Code(k));
    }
}

void EquipCharacter::Finish() {
    ChangeSkinColorAll();
    StartRoutine(UnloadResourceAsset());
}

void EquipCharacter::EquipButton(int menuIndex, int UID) {
    GameManager* gm = GameManager::instance;
    if (UID < 0) {
        SetEquip(Code(menuIndex));
        if (menuIndex == DM::Outer && gm && Chosen(*gm, DM::Shirt)) {
            SetEquip(gm->GetUID(DM::Shirt, gm->equipState[DM::Shirt].index));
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
    GameManager* gm = GameManager::instance;
    if (!gm || menuIndex < 0 || menuIndex >= int(gm->equipState.size())) return;
    GameManager::EquipState& s = gm->equipState[menuIndex];
    if (colorIndex == s.hairColor) return;
    s.hairColor = colorIndex;
    if (s.index >= 0) SetEquip(gm->GetUID(menuIndex, s.index));
}

void EquipCharacter::HairColorButton(bool bToggle) {
    GameManager* gm = GameManager::instance;
    // Only a hair list shows the colours; a swatch reached anywhere else (a panel caught mid-slide)
    // must not put the current category's item on again outside its own rules.
    if (!bToggle || !gm || !gm->colorToggleGroup || !GameManager::isHairMenu(gm->currentMainMenu)) return;
    int colour = 0;
    if (ui::Toggle* on = gm->colorToggleGroup->ActiveToggle()) colour = on->transform().GetSiblingIndex() + 1;
    if (colour <= 0) return;
    if (gm->colorHairAllToggle && gm->colorHairAllToggle->isOn()) {
        for (int c : data::kHairCategories) ChangeHairColor(c, colour);
    } else {
        ChangeHairColor(gm->currentMainMenu, colour);
    }
    Finish();
}

void EquipCharacter::PopupItemButton() {
    GameManager* gm = GameManager::instance;
    DM* dm = DM::instance;
    if (!gm || !dm) return;
    // The category of the granted item, whichever the grid shows now.
    const int c = dm->rewardCategory;
    const int UID = dm->rewardUID;
    if (c == DM::Pet) {
        SetAccessory(UID);
    } else if (c == DM::Background) {
        SetBackground(UID);
    } else if (c == DM::Pose) {
        // A pose is held only while the pose list shows; elsewhere it is just the choice.
        if (gm->currentMainMenu == DM::Pose) SetPose(UID);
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
    if (gm->popupScript) {
        gm->popupScript->ClosePopup();
    } else if (gm->PopupObject) {
        if (engine::GameObject* panel = gm->PopupObject->GetChild(0)) panel->SetActive(false);
        gm->PopupObject->SetActive(false);
    }
    dm->rewardSprite = nullptr;
    StartRoutine(UnloadResourceAsset());
}

void EquipCharacter::BackgroundButton(int UID) {
    SetBackground(UID);
    world().resources().UnloadUnusedAssets();
}

}  // namespace character
