/*
 * Keeps the selected slot number in the data manager and brings the list marks, the arrows and the
 * two previews into line with it. Awake bounds the stored numbers, then Start builds one list item
 * per possible slot and shows the open ones. A cell tap, an arrow or a newly opened slot first
 * changes the number and the controls, then starts SetCharacter, which loads the hidden preview
 * and swaps it in. The isCharacterLoading and slotOpening_ flags, read together through
 * slotChangeBusy, keep a second change from starting halfway through. AddSlot is reached through
 * the ad manager's reward handler, whether an ad or a ticket pays.
 */
#include "select/character_select.h"

#include <algorithm>
#include <utility>

#include "character/equip_visual_component.h"
#include "data/data_manager.h"
#include "data/outfit_record.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "select/load_character.h"
#include "select/slot_item_ui.h"
#include "shell/popup.h"
#include "shell/skip_ticket.h"
#include "shell/sound_manager.h"

namespace charselect {

namespace {
using DM = data::DataManager;
// Lower bound for the stored slot count; std::clamp needs its bounds in order, so
// characterSlotLimit must not be below this.
constexpr int kMinSlots = 2;
}  // namespace

// While the cached reference is empty, each call looks at the global instance again, so the result
// can be null and callers check it.
DM* CharacterSelect::Data() const {
    if (!dm_) dm_ = DM::instance;
    return dm_.get();
}

services::AdManager* CharacterSelect::Ads() const {
    if (!ads_) ads_ = services::AdManager::instance;
    return ads_.get();
}

void CharacterSelect::Awake() {
    prevButtonImage = prevButton ? prevButton->GetComponent<ui::Image>() : nullptr;
    nextButtonImage = nextButton ? nextButton->GetComponent<ui::Image>() : nullptr;
    // The stored count is the player's data: bound it before anything indexes the slot list with
    // it (the previews read the slot in their first-frame steps, after this). Only opening a slot
    // writes the count back.
    if (DM* dm = Data()) {
        // The count is bounded first because the slot's upper bound comes from it. With a limit of
        // 20, a stored count of 35 and slot 27 become 20 and 19.
        dm->characterSlotMax = std::clamp(dm->characterSlotMax, kMinSlots, dm->characterSlotLimit);
        dm->characterSlot = std::clamp(dm->characterSlot, 0, dm->characterSlotMax - 1);
    }
}

void CharacterSelect::Start() {
    if (services::AdManager* ads = Ads()) {
        if (ads->bannerView) ads->showBanner();
        // A slot paid for (an ad watched or a ticket spent) opens here; the routine ends with this
        // screen.
        ads->SetRewardHandler(DM::AddSlot, *this, [this] { StartRoutine(AddSlot()); });
        // The import panel of this screen reads the photos dropped on it.
        ads->SetDropTaker(*this);
    }
    if (shell::SoundManager* sound = shell::SoundManager::instance) sound->PlayMusic(sound->playSound);
    if (engine::GameObject* counter = world().FindWithTag(shell::SkipTicket::kTag))
        skipTicket = counter->GetComponent<shell::SkipTicket>();
    SetDirectionButton();
    currentCharacterObject = 0;
    for (int i = 0; i < 2; ++i)
        loadCharacterScript[size_t(i)] =
            characterObject[size_t(i)] ? characterObject[size_t(i)]->GetComponent<LoadCharacter>() : nullptr;
    DM* dm = Data();
    if (!dm) return;
    dm->gameState = DM::CharacterSelect;
    m_list.clear();
    // Items are made up to the limit, not just for the open slots, so opening a slot only has to
    // raise the view's item count. Item 0 carries number 1.
    for (int i = 0; i < dm->characterSlotLimit; ++i)
        m_list.push_back(std::make_shared<data::ListItemData>(i + 1));
    m_list[size_t(dm->characterSlot)]->IsSelected = true;
    if (!m_view) return;
    m_view->InitListView(int(m_list.size()),
                         [self = engine::Ref<CharacterSelect>(this)](ui::ListView& v, int i) {
                             return self ? self->OnUpdate(v, i) : nullptr;
                         });
    // The view was set up with every item; this cuts it down to the open slots.
    m_view->SetItemCount(dm->characterSlotMax, false);
    ScrollToSelection();
    ShowAddSlotState();
}

void CharacterSelect::ShowAddSlotState() {
    const DM* dm = Data();
    if (!dm) return;
    const bool spent = dm->characterSlotMax >= dm->characterSlotLimit;
    if (addSlotImage && world().hasResources())
        addSlotImage->sprite =
            world().resources().LoadSprite(spent ? "Sprites/UI/slot_add_spent" : "Sprites/UI/slot_add");
    if (addSlotLabel) {
        // The normal colour is saved once, before the first grey can overwrite it, so a later call
        // can put it back.
        if (!addSlotInk_) addSlotInk_ = addSlotLabel->color;
        // Grey, and still dark enough to read against the floor.
        addSlotLabel->color = spent ? engine::Color{0.40f, 0.38f, 0.39f, 1} : *addSlotInk_;
    }
}

void CharacterSelect::Update() {
    if (!world().backKeyDown() || !popupScript) return;
    const DM* dm = Data();
    // The back key closes an open popup first; only with none open does it bring up the quit
    // question.
    if (dm && dm->isPopup) {
        popupScript->ClosePopup();
    } else {
        popupScript->popupState = shell::Popup::Quit;
        popupScript->OpenPopup();
    }
}

engine::GameObject* CharacterSelect::OnUpdate(ui::ListView& view, int index) {
    // A null return gives the list no cell for this index.
    if (index < 0 || index >= int(m_list.size()) || !m_original) return nullptr;
    engine::GameObject* cell = view.NewListViewItem(m_original->gameObject()->name);
    if (!cell) return nullptr;
    if (auto* ui = cell->GetComponent<SlotItemUI>()) ui->SetItemData(m_list[size_t(index)]);
    return cell;
}

void CharacterSelect::Mark(int slot, bool selected) {
    if (slot >= 0 && slot < int(m_list.size())) m_list[size_t(slot)]->IsSelected = selected;
}

void CharacterSelect::ScrollToSelection() {
    const DM* dm = Data();
    if (!m_view || !dm) return;
    // Slots near the start keep the list at its start; later ones come first in view.
    m_view->MovePanelToItemIndex(dm->characterSlot < slotVisibleAtOnce ? 0 : dm->characterSlot, 0);
}

void CharacterSelect::SlotButtonOff(int index) {
    Mark(index, false);
    if (m_view) m_view->RefreshItem(index);
}

void CharacterSelect::SlotButtonOn(int index) {
    DM* dm = Data();
    // The bound is the number of open slots, not the size of m_list, which also holds items for
    // slots still closed.
    if (!dm || index < 0 || index >= dm->characterSlotMax || slotChangeBusy()) return;
    dm->characterSlot = index;
    SetDirectionButton();
    StartRoutine(SetCharacter());
}

void CharacterSelect::PrevButton() {
    DM* dm = Data();
    // Checked before the number changes: SetCharacter reads characterSlot while it runs, so the
    // slot must not move under it.
    if (!dm || dm->characterSlot <= 0 || slotChangeBusy()) return;
    --dm->characterSlot;
    SetDirectionButton();
    Mark(dm->characterSlot, true);
    // The number has already gone down, so the old slot is one above it: from 5 to 4, item 4 is
    // marked and item 5 cleared.
    Mark(dm->characterSlot + 1, false);
    ScrollToSelection();
    if (m_view) m_view->RefreshAllShownItems();
    StartRoutine(SetCharacter());
}

void CharacterSelect::NextButton() {
    DM* dm = Data();
    if (!dm || dm->characterSlot >= dm->characterSlotMax - 1 || slotChangeBusy()) return;
    ++dm->characterSlot;
    SetDirectionButton();
    Mark(dm->characterSlot, true);
    Mark(dm->characterSlot - 1, false);
    ScrollToSelection();
    if (m_view) m_view->RefreshAllShownItems();
    StartRoutine(SetCharacter());
}

void CharacterSelect::SetDirectionButton() {
    const DM* dm = Data();
    if (!dm) return;
    // The first open slot has no previous arrow and the last open one no next arrow, so this must
    // run after any change to the slot or the count.
    const bool prev = dm->characterSlot != 0, next = dm->characterSlot + 1 != dm->characterSlotMax;
    if (prevButton && prevButton->activeSelf() != prev) prevButton->SetActive(prev);
    if (nextButton && nextButton->activeSelf() != next) nextButton->SetActive(next);
}

void CharacterSelect::HideDirectionButton(float c) {
    // The value fills alpha as well as the colour channels: 0 makes the arrows invisible, 1 shows
    // them untinted. Their active state stays with SetDirectionButton.
    for (ui::Image* img : {prevButtonImage, nextButtonImage})
        if (img) img->color = {c, c, c, c};
}

// Swaps the previews' roles, loads the incoming one if needed, then exchanges their places. The
// busy flag stays set across the wait and is cleared only after the swap.
engine::Routine CharacterSelect::SetCharacter() {
    if (DM* dm = Data()) dm->RememberSlot();
    const int prev = currentCharacterObject;
    isCharacterLoading = true;
    currentCharacterObject = 1 - prev;
    const int current = currentCharacterObject;
    HideDirectionButton(0);
    if (loadingAnimation) loadingAnimation->SetActive(true);
    engine::GameObject* shown = characterObject[size_t(current)];
    engine::GameObject* hidden = characterObject[size_t(prev)];
    if (shown) shown->SetActive(true);
    LoadCharacter* loader = loadCharacterScript[size_t(current)];
    const DM* dm = Data();
    // The hidden preview may still hold the wanted slot, as when the player goes from slot 2 to 3
    // and back to 2; then no load is needed.
    if (loader && dm && loader->currentCharacterSlot != dm->characterSlot) {
        const engine::RoutineHandle load = loader->StartRoutine(loader->LoadCoordi(true));
        co_await load;
    }
    auto moveX = [](engine::GameObject* go, float dx) {
        if (!go) return;
        engine::Vec3 p = go->transform().position();
        p.x += dx;
        go->transform().SetPosition(p);
    };
    // The incoming preview stands kSwapDistance to the right of the visible spot. Moving one left
    // and the other right by the same amount keeps that true for the next swap, whichever preview
    // is current.
    moveX(shown, -float(kSwapDistance));
    moveX(hidden, float(kSwapDistance));
    if (LoadCharacter* old = loadCharacterScript[size_t(prev)]; old && old->target)
        old->target->ReStartIdleAnimation();
    if (hidden) hidden->SetActive(false);
    if (loadingAnimation) loadingAnimation->SetActive(false);
    HideDirectionButton(1);
    isCharacterLoading = false;
    // Must follow the clearing of isCharacterLoading, or ReloadPreviews would only postpone itself
    // again.
    if (reloadAfterSwap_) ReloadPreviews();
}

void CharacterSelect::ReloadPreviews() {
    // No slot has number -1, so the hidden preview too will fail SetCharacter's comparison and
    // load afresh at its next turn.
    for (LoadCharacter* loader : loadCharacterScript)
        if (loader) loader->currentCharacterSlot = -1;
    reloadAfterSwap_ = isCharacterLoading;
    if (isCharacterLoading) return;
    if (LoadCharacter* shown = loadCharacterScript[size_t(currentCharacterObject)])
        shown->StartRoutine(shown->LoadCoordi(false));
}

void CharacterSelect::AddSlotButton() {
    DM* dm = Data();
    services::AdManager* ads = Ads();
    if (!dm || !ads) return;
    // Tested before the busy check, so the limit message appears even while a preview is loading.
    if (dm->characterSlotMax >= dm->characterSlotLimit) {
        ads->ShowToast(DM::CharacterSlotMax);
        return;
    }
    if (slotChangeBusy() || isSlotByTicket) return;
    // Set before either way of paying, so that the reward is matched to the handler Start
    // registered for AddSlot.
    dm->rewardType = DM::AddSlot;
    if (skipTicket && skipTicket->isTicket()) {
        isSlotByTicket = true;
        // A second tap in this frame finds the opening on its way and takes no second ticket.
        slotOpening_ = true;
        ads->UserEarnedReward();
    } else {
        ads->showReward();
    }
}

engine::Routine CharacterSelect::AddSlot() {
    slotOpening_ = true;
    co_await engine::EndOfFrame{};
    // Read and cleared in one step, so a later reward from an ad is not charged as a ticket.
    const bool byTicket = std::exchange(isSlotByTicket, false);
    // A reward that comes while a slot change runs (a cell tapped in the frame of the add) waits
    // for it: one change at a time, so one preview ends up showing the selected slot.
    engine::Until idle{[this] { return !isCharacterLoading; }};
    if (isCharacterLoading) co_await idle;
    slotOpening_ = false;
    DM* dm = Data();
    // A second reward must never open a 21st slot.
    if (!dm || dm->characterSlotMax >= dm->characterSlotLimit) co_return;
    // The ticket is checked again because frames may have passed since the tap; without one,
    // nothing has been changed yet.
    if (byTicket && !(skipTicket && skipTicket->isTicket())) co_return;
    ++dm->characterSlotMax;
    // The ticket and the slot reach the file together or not at all.
    world().prefs().Batch([&](store::PrefStore& prefs) {
        if (byTicket) skipTicket->UseTicket();
        prefs.SetInt("characterSlotMax", dm->characterSlotMax);
    });
    // The old selection is unmarked while characterSlot still names it. The new slot is the last
    // open one: going from 5 to 6 open slots selects index 5.
    Mark(dm->characterSlot, false);
    dm->characterSlot = dm->characterSlotMax - 1;
    SetDirectionButton();
    // The list must contain the new row before ScrollToSelection asks for it.
    if (m_view) m_view->SetItemCount(m_view->itemCount() + 1, false);
    Mark(dm->characterSlot, true);
    ScrollToSelection();
    if (m_view) m_view->RefreshAllShownItems();
    ShowAddSlotState();
    StartRoutine(SetCharacter());
}

void CharacterSelect::StartDressUp() {
    DM* dm = Data();
    if (!dm) return;
    if (dm->world().hasPrefs()) data::record::ReadLayerSwitches(dm->world().prefs(), *dm, dm->characterSlot);
    dm->LoadScene(2);
}

}  // namespace charselect
