#pragma once
// What the character layer reads of the screen that drives it: the dress-up screen's selection
// (GameManager) or the preview's replayed record (LoadCharacter). It is handed to the composer at
// set-up (EquipSystem::outfit); the character never looks a screen up itself.
//
// The composer and the outfit rules only draw. When a rule changes the selection (pants come off for
// a skirt, a swatch sets a hair colour) it tells the state through TakeOff / SetHairColour, and the
// screen that owns the selection records it; nothing else of the screen is written from below.
#include <cstdint>
#include <optional>

#include "platform/engine/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace character {

class OutfitState {
  public:
    // The item chosen in a category: its list position in DataManager::equipData[c] and its UID.
    struct Choice {
        int32_t index = -1;  // -1: nothing chosen
        int32_t UID = -1;
    };
    // The choice of category c; nothing chosen for a category the state does not hold.
    virtual Choice Chosen(int32_t c) const = 0;
    // The hair colour of hair category c, counted from 1.
    virtual int32_t HairColour(int32_t c) const = 0;
    // The category whose list is on screen; -1 where the screen shows none.
    virtual int32_t ShownCategory() const = 0;

    // An outfit rule took category c's item off: nothing is chosen there any more.
    virtual void TakeOff(int32_t c) = 0;
    virtual void SetHairColour(int32_t c, int32_t colour) = 0;

    // ---- what only the dress-up screen has; a screen without it keeps these defaults

    // The hair swatch switched on, counted from 1, and whether the "all hair" toggle sends it to all
    // three hair parts. Colour 0 with none on, and while the list shown is not a hair list: a
    // swatch reached there (a panel caught mid-slide) must not put that list's item on again.
    struct HairPick {
        int32_t colour = 0;
        bool all = false;
    };
    virtual HairPick PickedHair() const { return {}; }
    // Where one more pet sticker goes: the hidden template it is copied from, the stickers' parent
    // and a free spot (world position). Nothing where the screen has no stickers, or when the outfit
    // holds all it may (asking tells the player so).
    struct StickerPlace {
        engine::GameObject* templ = nullptr;
        engine::Transform* parent = nullptr;
        engine::Vec3 spot{};
    };
    virtual std::optional<StickerPlace> PlaceForSticker() { return std::nullopt; }
    // The object whose sprite renderer draws the background; null where there is none.
    virtual engine::GameObject* BackgroundObject() const { return nullptr; }
    // The item-get popup has been answered (its item is on): the screen hides the popup.
    virtual void CloseItemPopup() {}

  protected:
    ~OutfitState() = default;
};

}  // namespace character
