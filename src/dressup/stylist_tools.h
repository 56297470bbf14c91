#pragma once
// The stylist's tools of the dress-up screen: shuffle with per-category locks and its options, and
// undo / redo over every change of the look.
//
// The history watches the look instead of being told about each change: once the pointer is up
// and no popup is open, a look that differs from the last one recorded becomes one step. A tap on
// an item, a hair colour, a layer switch, a reset, a sticker placed, dragged or thrown away, an
// unlocked item put on: each settles into one step, however many calls it took, and a drag counts
// once, when it is let go. The shuffle, undo and redo set the look themselves.
//
// A long press on a menu cell (MenuCellLock, on the menu cell template) or the lock toggle beside
// the grid locks a category; a padlock badge on the menu cell shows it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "dressup/outfit_history.h"
#include "dressup/shuffle.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Button;
class RectTransform;
class Toggle;
}  // namespace ui

namespace dressup {

class MenuItemUI;

class StylistTools : public engine::Component {
  public:
    // --- layout ---
    GameManager* gameManager = nullptr;
    ui::RectTransform* historyRow = nullptr;  // undo and redo; kept beside the side panel
    ui::Button* undoButton = nullptr;
    ui::Button* redoButton = nullptr;
    ui::Toggle* lockToggle = nullptr;  // locks the category shown
    // The shuffle and its options button, under the top bar at the right edge; when a notch and
    // the banner push them down onto the right column (hide, reset) they step left beside it.
    ui::RectTransform* shuffleButton = nullptr;
    ui::RectTransform* shuffleOptionsButton = nullptr;
    engine::GameObject* optionsPanel = nullptr;
    std::optional<uint32_t> seed;  // --shuffle-seed: shuffles repeat run after run

    void Awake() override;
    void Update() override;
    const char* TypeName() const override { return "StylistTools"; }

    // --- bound to the controls ---
    void Shuffle();
    // How far the shuffle stands left of its place (0, or a column's width).
    float shuffleShift() const { return shuffleShift_; }
    void Undo();
    void Redo();
    void SetLock(int32_t c, bool locked);
    void ToggleLock(int32_t c) { SetLock(c, !locked(c)); }
    void ToggleOptions();
    // The locks, kept across runs: bit c set while category c is locked.
    static constexpr const char* kLocksKey = "shuffleLocks";
    // Starts the shuffle's generator again from `value`: the shuffles that follow repeat.
    void Reseed(uint32_t value);
    ShuffleOptions options;

    bool locked(int32_t c) const { return c >= 0 && c < int32_t(locks_.size()) && locks_[c]; }
    const ShuffleLocks& locks() const { return locks_; }
    const OutfitHistory& history() const { return history_; }

  private:
    void KeepShuffleClearOfTheColumn();
    float shuffleShift_ = 0;
    float shuffleX_ = 0, shuffleOptionsX_ = 0;
    // Records the look as one step once it has settled.
    void Settle();
    bool Idle() const;
    ShuffleLocks locks_{};
    OutfitHistory history_;
    bool watching_ = false;
    float historyX_ = 0;  // the row's x as laid out, with the side panel closed
    std::mt19937 rng_;
};

// On each menu cell: a long press on it locks or unlocks its category (the tap that ends it does not
// switch the grid), and the padlock badge child shows the lock.
class MenuCellLock : public engine::Cloneable<MenuCellLock> {
  public:
    static constexpr float kLongPressSeconds = 0.5f;
    static constexpr const char* kBadgeName = "LockBadge";
    engine::Ref<StylistTools> tools;  // layout (on the template; every copy shares it)

    void Awake() override;
    bool OnPointerDown(const engine::PointerEvent& e) override;
    void Update() override;
    const char* TypeName() const override { return "MenuCellLock"; }

  private:
    engine::GameObject* badge_ = nullptr;
    ui::Button* button_ = nullptr;
    const MenuItemUI* cell_ = nullptr;
    bool pressing_ = false, swallowing_ = false;
    double pressedAt_ = 0;
    engine::Vec2 pressedPos_{};
};

// The tools' part of the automation dump (docs/automation.md): locks, options, history, zoom, bin.
nlohmann::json DumpStylist(engine::World& world);

}  // namespace dressup
