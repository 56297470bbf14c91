// The dress-up screen's side of the character's outfit state: the selection read and changed by
// the character layer, and the stage around the character.
#include "dressup/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "shell/popup.h"

namespace dressup {

namespace {
// What a hair category without a selection entry reads: the selection's own default.
constexpr int32_t kFreshHairColour = GameManager::EquipState{}.hairColor;
}  // namespace

character::OutfitState::Choice GameManager::Chosen(int32_t c) const {
    if (c < 0 || c >= int32_t(equipState.size()) || equipState[c].index < 0) return {};
    return {equipState[c].index, GetUID(c, equipState[c].index)};
}

int32_t GameManager::HairColour(int32_t c) const {
    return c >= 0 && c < int32_t(equipState.size()) ? equipState[c].hairColor : kFreshHairColour;
}

void GameManager::TakeOff(int32_t c) {
    if (c >= 0 && c < int32_t(equipState.size())) equipState[c].index = -1;
}

void GameManager::SetHairColour(int32_t c, int32_t colour) {
    if (c >= 0 && c < int32_t(equipState.size())) equipState[c].hairColor = colour;
}

character::OutfitState::HairPick GameManager::PickedHair() const {
    if (!colorToggleGroup || !isHairMenu(currentMainMenu)) return {};
    HairPick pick;
    if (ui::Toggle* on = colorToggleGroup->ActiveToggle())
        pick.colour = on->transform().GetSiblingIndex() + 1;
    pick.all = colorHairAllToggle && colorHairAllToggle->isOn();
    return pick;
}

std::optional<character::OutfitState::StickerPlace> GameManager::PlaceForSticker() {
    if (!accessoryObject || !RoomForSticker()) return std::nullopt;
    // A spot no other sticker covers, so a row of taps does not pile them up on one place.
    return StickerPlace{accessoryObject, accessoryTransform, FreeStickerSpot()};
}

void GameManager::CloseItemPopup() {
    if (popupScript) {
        popupScript->ClosePopup();
    } else if (PopupObject) {
        if (engine::GameObject* panel = PopupObject->GetChild(0)) panel->SetActive(false);
        PopupObject->SetActive(false);
    }
}

}  // namespace dressup
