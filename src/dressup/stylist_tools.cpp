#include "dressup/stylist_tools.h"

#include <algorithm>
#include <cmath>

#include "data/data_manager.h"
#include "dressup/menu_item_ui.h"
#include "dressup/sticker_bin.h"
#include "dressup/view_zoom.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace dressup {

namespace {
// The right column: its buttons' width and the gap between controls.
constexpr float kColumnGap = 8, kColumnStep = 112 + kColumnGap;
using DM = data::DataManager;

bool PopupOpen(const GameManager* gm) {
    const DM* dm = gm ? gm->Data() : nullptr;
    return dm && dm->isPopup;
}

// Writes only on a change, because Update calls this every frame.
void SetInteractable(ui::Button* b, bool on) {
    if (b && b->interactable != on) b->interactable = on;
}

// The colour group has one child per colour; 8 stands in when the layout gives no group.
int32_t HairColourCount(const GameManager& gm) {
    return gm.colorToggleGroup ? gm.colorToggleGroup->transform().childCount() : 8;
}
}  // namespace

// ---------------------------------------------------------------- the tools

void StylistTools::Awake() {
    rng_.seed(seed ? *seed : std::random_device{}());
    if (historyRow) historyX_ = historyRow->anchoredPosition.x;
    if (shuffleButton) shuffleX_ = shuffleButton->anchoredPosition.x;
    if (shuffleOptionsButton) shuffleOptionsX_ = shuffleOptionsButton->anchoredPosition.x;
    // The locks the player set in an earlier run: one bit per category number.
    if (world().hasPrefs()) {
        const int32_t bits = world().prefs().GetInt(kLocksKey, 0);
        for (int32_t c = 1; c < int32_t(locks_.size()) && c < 31; ++c) locks_[c] = (bits >> c) & 1;
    }
}

void StylistTools::Reseed(uint32_t value) {
    seed = value;
    rng_.seed(value);
}

// Nothing held (no press, no finger of a gesture) and no popup: a change has settled.
bool StylistTools::Idle() const {
    return gameManager && !world().pointerHeld() && world().touches().empty() && !PopupOpen(gameManager);
}

void StylistTools::Settle() {
    if (!gameManager) return;
    // The baseline is taken even with the pointer down or a popup open; Idle guards only the later
    // steps.
    if (!watching_) {
        // The first look is the loaded outfit: nothing to undo yet.
        history_.Reset(CaptureLook(*gameManager));
        watching_ = true;
        return;
    }
    // The comparison keeps an unchanged look from adding a step every frame.
    if (Idle() && !ShowsLook(*gameManager, history_.current())) history_.Record(CaptureLook(*gameManager));
}

void StylistTools::Update() {
    Settle();
    const bool popup = PopupOpen(gameManager);
    SetInteractable(undoButton, history_.canUndo() && !popup);
    SetInteractable(redoButton, history_.canRedo() && !popup);
    if (lockToggle && gameManager) lockToggle->SetIsOnWithoutNotify(locked(gameManager->currentMainMenu));
    // The side panel opens along the left edge, under the bar: undo and redo slide aside with it,
    // as far as its picture reaches (a design's few swatches take a narrower strip than the hair's).
    if (historyRow && gameManager && gameManager->sideUITransform)
        historyRow->anchoredPosition.x = historyX_ + std::max(0.f, gameManager->SidePanelReach());
    KeepShuffleClearOfTheColumn();
}

void StylistTools::KeepShuffleClearOfTheColumn() {
    if (!shuffleButton || !gameManager) return;
    // The column's top: the highest of its shown controls.
    float columnTop = -1e9f;
    for (engine::GameObject* go : {gameManager->hideToggle ? gameManager->hideToggle->gameObject() : nullptr,
                                   gameManager->recycleButtonObject})
        if (go && go->activeInHierarchy()) columnTop = std::max(columnTop, ui::RectOf(*go).yMax());
    // The bar moves the shuffle up and down only, so its foot is the same at either place.
    const float foot = ui::RectOf(*shuffleButton->gameObject()).y;
    const float shift = foot - kColumnGap < columnTop ? kColumnStep : 0;
    if (shift == shuffleShift_) return;
    shuffleShift_ = shift;
    shuffleButton->anchoredPosition.x = shuffleX_ - shift;
    if (shuffleOptionsButton) shuffleOptionsButton->anchoredPosition.x = shuffleOptionsX_ - shift;
}

void StylistTools::Shuffle() {
    DM* dm = gameManager ? gameManager->Data() : nullptr;
    if (!dm || PopupOpen(gameManager)) return;
    Settle();
    const OutfitLook next =
        ShuffleLook(*dm, CaptureLook(*gameManager), locks_, options, HairColourCount(*gameManager), rng_);
    ApplyLook(*gameManager, next);
    history_.Record(CaptureLook(*gameManager));
}

void StylistTools::Undo() {
    if (!gameManager || PopupOpen(gameManager)) return;
    Settle();  // a change not yet recorded is the step to take back
    if (const OutfitLook* look = history_.Undo()) ApplyLook(*gameManager, *look);
}

void StylistTools::Redo() {
    if (!gameManager || PopupOpen(gameManager)) return;
    Settle();
    if (const OutfitLook* look = history_.Redo()) ApplyLook(*gameManager, *look);
}

void StylistTools::SetLock(int32_t c, bool on) {
    if (c < 1 || c >= int32_t(locks_.size()) || locks_[c] == on) return;
    locks_[c] = on;
    if (!world().hasPrefs()) return;
    int32_t bits = 0;
    for (int32_t k = 1; k < int32_t(locks_.size()) && k < 31; ++k) bits |= int32_t(locks_[k]) << k;
    world().prefs().SetInt(kLocksKey, bits);
}

void StylistTools::ToggleOptions() {
    if (optionsPanel) optionsPanel->SetActive(!optionsPanel->activeSelf());
}

// ---------------------------------------------------------------- the menu cells

void MenuCellLock::Awake() {
    badge_ = gameObject()->FindChild(kBadgeName);
    button_ = GetComponent<ui::Button>();
    cell_ = GetComponent<MenuItemUI>();
}

bool MenuCellLock::OnPointerDown(const engine::PointerEvent& e) {
    pressing_ = true;
    pressedAt_ = world().time();
    pressedPos_ = e.position;
    return false;  // the button and the list around it see the press as always
}

void MenuCellLock::Update() {
    ui::Button* button = button_;
    // A cell without data gets -1, which locked() reports as unlocked and the long press below
    // does not toggle.
    const int32_t c = cell_ && cell_->m_data ? cell_->m_data->Id() : -1;
    StylistTools* t = tools.get();
    if (pressing_) {
        // The slide is measured from where the press began. A move of (8, 8) is about 11.3 and
        // still counts as holding; (9, 9) is about 12.7 and ends the press.
        const engine::Vec2 p = world().pointerPosition(), d{p.x - pressedPos_.x, p.y - pressedPos_.y};
        // A press that slid (the list scrolls) or ended early is an ordinary tap or drag.
        if (!world().pointerHeld() || std::hypot(d.x, d.y) > 12.f) {
            pressing_ = false;
        } else if (world().time() - pressedAt_ >= kLongPressSeconds) {
            // Cleared before the toggle, so one hold flips the lock once and not on every further
            // frame.
            pressing_ = false;
            if (t && c >= 1) t->ToggleLock(c);
            // The release that follows is not a tap: the grid stays where it is.
            if (button) button->SetEnabled(false);
            swallowing_ = true;
        }
    } else if (swallowing_ && !world().pointerHeld()) {
        swallowing_ = false;
        if (button) button->SetEnabled(true);
    }
    // Read from the shared locks each frame, so a lock set with the toggle beside the grid shows
    // here too.
    const bool show = t && t->locked(c);
    if (badge_ && badge_->activeSelf() != show) badge_->SetActive(show);
}

// ---------------------------------------------------------------- the dump

nlohmann::json DumpStylist(engine::World& world) {
    nlohmann::json j = nlohmann::json::object();
    // A section is left out when its component is not found, so a reader must expect missing keys.
    if (StylistTools* t = world.FindObjectOfType<StylistTools>()) {
        nlohmann::json locks = nlohmann::json::array();
        for (int32_t c = 1; c < int32_t(t->locks().size()); ++c)
            if (t->locked(c)) locks.push_back(c);
        j["shuffle"] = {{"locks", locks},
                        {"pet", t->options.pet},
                        {"background", t->options.background},
                        {"pose", t->options.pose},
                        {"seed", t->seed ? nlohmann::json(*t->seed) : nlohmann::json(nullptr)},
                        {"optionsShown", t->optionsPanel && t->optionsPanel->activeSelf()}};
        const OutfitHistory& h = t->history();
        j["history"] = {{"length", h.length()},
                        {"position", h.position()},
                        {"canUndo", h.canUndo()},
                        {"canRedo", h.canRedo()},
                        {"maxSteps", OutfitHistory::kMaxSteps}};
    }
    if (ViewZoom* z = world.FindObjectOfType<ViewZoom>()) {
        const engine::Vec2 c = z->cameraPosition();
        j["zoom"] = {{"scale", z->zoom()}, {"camera", {c.x, c.y}}};
    }
    if (StickerBin* b = world.FindObjectOfType<StickerBin>(true))
        j["stickerBin"] = {{"shown", b->shown()}, {"hover", b->hovered()}};
    return j;
}

}  // namespace dressup
