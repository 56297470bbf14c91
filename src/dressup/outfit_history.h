#pragma once
// Undo and redo on the dress-up screen: what a look is, how to capture it from the screen and bring
// the screen back to it, and the history of looks the player went through.
//
// A look is what the player chose, not what is drawn: the selection of every category with its
// hair colour, the slot's layer switches, and the pet stickers (pet UID and position in the
// character view's own space, so that the hide slide and the zoom do not count as changes). The
// drawing follows from it through the composer, and ApplyLook redraws only what differs, so an undo
// costs what the change it takes back cost.
//
// The history lives as long as the screen and is never saved.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "data/category_facts.h"
#include "dressup/game_manager.h"
#include "platform/engine/math.h"

namespace dressup {

struct OutfitLook {
    struct Sticker {
        int32_t UID = -1;
        engine::Vec3 local;  // in the sticker parent's space
        engine::Vec3 scale{GameManager::kStickerScale, GameManager::kStickerScale, 0};  // size and mirror
    };
    std::vector<GameManager::EquipState> state;  // one per category, entry 0 unused
    // The current slot's layer switches, in the order of data::kLayerSwitchCategories.
    std::array<int32_t, data::kLayerSwitchCategories.size()> layers{};
    std::vector<Sticker> stickers;  // in the sticker parent's child order
};

bool operator==(const OutfitLook& a, const OutfitLook& b);

OutfitLook CaptureLook(const GameManager& gm);
// True when the screen shows `look`; allocates nothing, so it can run every frame.
bool ShowsLook(const GameManager& gm, const OutfitLook& look);
// Brings the selection, the layer switches, the character, the grid's marks, the colour and layer
// toggles and the stickers to `look`. Only what differs is redrawn; the outfit rules see the new
// selection whole while it is drawn, so a shirt under an outer comes back sleeveless.
void ApplyLook(GameManager& gm, const OutfitLook& look);

class OutfitHistory {
  public:
    // Steps kept; the oldest goes when a new one would pass it.
    static constexpr std::size_t kMaxSteps = 200;

    // Starts over from `now`: no step to undo or redo.
    void Reset(OutfitLook now);
    // `now` is the look after a change: the look before it becomes one step to undo, and whatever
    // was undone before can no longer be redone. Nothing happens when `now` is the current look.
    bool Record(OutfitLook now);
    // The look to go back (forward) to, which becomes current; null at the end of the history.
    const OutfitLook* Undo();
    const OutfitLook* Redo();

    const OutfitLook& current() const { return current_; }
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Looks in the history besides the current one, and how many of them lie behind it.
    std::size_t length() const { return undo_.size() + redo_.size(); }
    std::size_t position() const { return undo_.size(); }

  private:
    std::deque<OutfitLook> undo_, redo_;
    OutfitLook current_;
};

}  // namespace dressup
