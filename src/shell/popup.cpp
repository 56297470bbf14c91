#include "shell/popup.h"

#include <string>

#include "data/ad_ticket_allowance.h"
#include "data/data_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/device/local_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "services/ad_manager.h"
#include "shell/skip_ticket.h"
#include "shell/sound_manager.h"

// The button tables. 0 opens the panel, 3 closes it; the rest:
//
//   GetItemButton  1 put the granted item on (the owning screen's wearGranted)
//   HomeButton     1 save the outfit, then go to character select   2 go without saving
//   SaveButton     1 save the outfit and close                       2 close
//   SettingButton  (toggles call MusicButton and SoundButton)
//   QuitButton     1 quit the game                                    2 close
//   SkipButton     7 the free gift of five tickets, once per installation
//                  8 a rewarded ad for one ticket, at most five a day (after the gift)
//   DraftButton    1 restore the draft (it is on screen already)       2 discard it: the saved outfit

namespace shell {

using DM = data::DataManager;

namespace {
constexpr const char* kTicketFreeKey = "ticketFree";

ui::Toggle* ToggleIn(engine::GameObject* go) {
    return go ? go->GetComponentInChildren<ui::Toggle>(true) : nullptr;
}

// The two numbers every panel shares: 0 opens it as `state`, 3 closes it. True when `param` was one
// of them, so the panel's own numbers are left to the caller.
bool OpenOrClose(Popup& popup, Popup::PopupState state, int param) {
    if (param == 0) {
        popup.popupState = state;
        popup.OpenPopup();
        return true;
    }
    if (param == 3) {
        popup.ClosePopup();
        return true;
    }
    return false;
}
}  // namespace

namespace {
// The run's state as a popup component holds it: taken on first use, as it may come after the popup.
DM* HeldData(engine::Ref<DM>& held) {
    if (!held) held = DM::instance;
    return held.get();
}

shell::SkipTicket* TicketCounter(engine::World& world) {
    engine::GameObject* counterObject = world.FindWithTag(shell::SkipTicket::kTag);
    return counterObject ? counterObject->GetComponent<shell::SkipTicket>() : nullptr;
}
}  // namespace

void Popup::ShowTicketFree() {
    const bool gift = !world().prefs().HasKey(kTicketFreeKey);
    if (objectTicketFree) objectTicketFree->SetActive(gift);
    if (objectTicketAd) objectTicketAd->SetActive(!gift);
    if (ticketHeldText) {
        shell::SkipTicket* counter = TicketCounter(world());
        ticketHeldText->localizationArgs = {std::to_string(counter ? counter->Ticket() : 0)};
    }
    if (ticketAdLeftText)
        ticketAdLeftText->localizationArgs = {std::to_string(data::AdTicketsLeft(world().prefs(), Today()))};
}

DM* Popup::Data() { return HeldData(dm_); }

services::AdManager* Popup::Ads() {
    if (!ads_) ads_ = services::AdManager::instance;
    return ads_.get();
}

int32_t Popup::Today() const {
    if (clock) return data::DayNumber(clock->Now());
    return data::DayNumber(device::SystemLocalClock().Now());
}

// A Popup that sits on the hidden root itself is created only when the root first opens, in the
// middle of a frame; its first-frame step would come a frame late, with the gift shown meanwhile.
void Popup::Awake() { ShowTicketFree(); }
void Popup::Start() {
    ShowTicketFree();
    if (services::AdManager* ads = Ads())
        ads->SetRewardHandler(DM::Ticket, *this, [this] { GrantAdTicket(); });
}

engine::GameObject* Popup::Panel(int state) const {
    return popupObject ? popupObject->GetChild(state) : nullptr;
}
ui::Toggle* Popup::musicToggle() const {
    engine::GameObject* p = Panel(Setting);
    return ToggleIn(p ? p->GetChild(0) : nullptr);
}
ui::Toggle* Popup::soundToggle() const {
    engine::GameObject* p = Panel(Setting);
    return ToggleIn(p ? p->GetChild(1) : nullptr);
}

ui::Toggle* Popup::reduceMotionToggle() const {
    engine::GameObject* p = Panel(Setting);
    return ToggleIn(p ? p->FindChild("ReduceMotionToggle") : nullptr);
}

void Popup::ShowPanelAlone(int state) {
    for (int k = 0; k < kPanelCount; ++k)
        if (engine::GameObject* panel = Panel(k); panel && panel->activeSelf() != (k == state))
            panel->SetActive(k == state);
}

// Two opens in one frame (an unlock and the back key) must not leave two panels on, one of them
// lingering inside the hidden root to show behind the next popup: the panel opened last is the
// only one shown, and closing hides them all.
void Popup::OpenPopup() {
    if (!popupObject) return;
    popupObject->SetActive(true);
    ShowPanelAlone(popupState);
}

void Popup::ClosePopup() {
    if (!popupObject) return;
    ShowPanelAlone(-1);
    popupObject->SetActive(false);
}

void Popup::GetItemButton(int param) {
    if (OpenOrClose(*this, GetItem, param)) return;
    if (param == 1 && wearGranted) wearGranted();
}

void Popup::HomeButton(int param) {
    if (OpenOrClose(*this, Home, param) || (param != 1 && param != 2)) return;
    // An outfit the store refused is not left behind as if saved: the player stays, told by a toast,
    // and can leave without saving (2) knowingly.
    if (param == 1 && saveOutfit && !saveOutfit()) return;
    if (param == 2 && forgetUnsaved) forgetUnsaved();  // the player chose to let the changes go
    if (DM* dm = Data()) dm->LoadScene(1);
}

void Popup::SaveButton(int param) {
    if (OpenOrClose(*this, Save, param) || (param != 1 && param != 2)) return;
    // The panel closes only on a save that was kept; after a refusal it stays open under the toast.
    if (param == 1 && saveOutfit && !saveOutfit()) return;
    ClosePopup();
}

void Popup::SettingButton(int param) {
    OpenOrClose(*this, Setting, param);
    if (param != 0) return;
    // A toggle that is on means muted. Set quietly: opening the panel changes no setting.
    const DM* dm = Data();
    if (ui::Toggle* t = musicToggle(); t && dm) t->SetIsOnWithoutNotify(dm->musicOn == 0);
    if (ui::Toggle* t = soundToggle(); t && dm) t->SetIsOnWithoutNotify(dm->soundOn == 0);
    if (ui::Toggle* t = reduceMotionToggle(); t && dm) t->SetIsOnWithoutNotify(dm->reduceMotion == 1);
}

void Popup::QuitButton(int param) {
    if (OpenOrClose(*this, Quit, param)) return;
    if (param == 1)
        world().Quit();
    else if (param == 2)
        ClosePopup();
}

void Popup::SkipButton(int param) {
    if (OpenOrClose(*this, SkipTicket, param)) {
        if (param == 0) ShowTicketFree();
        return;
    }
    if (param == 8) {
        WatchAdForTicket();
        return;
    }
    if (param != 7) return;
    if (world().prefs().HasKey(kTicketFreeKey)) return;  // once per installation
    shell::SkipTicket* counter = TicketCounter(world());
    // Without a counter on screen the tickets would go nowhere: keep the gift for later.
    if (!counter) return;
    // The tickets and the mark that the gift was taken go to the file together, or neither does and
    // the gift stays on offer (the store's refusal toast says why).
    const int32_t before = counter->Ticket();
    const bool stored = world().prefs().Batch(
        [&](store::PrefStore& prefs) {
            counter->AddTicket(kFreeTickets);
            prefs.SetInt(kTicketFreeKey, 1);
        },
        /*keepRefused=*/false);
    if (!stored) {
        counter->SetTicket(before);
        counter->ShowTicket();
        return;
    }
    ShowTicketFree();
    if (services::AdManager* ads = Ads()) ads->ShowToast(DM::GetTicketFree);
}

void Popup::WatchAdForTicket() {
    services::AdManager* ads = Ads();
    DM* dm = Data();
    if (!ads || !dm || !TicketCounter(world())) return;
    if (data::AdTicketsLeft(world().prefs(), Today()) <= 0) {
        ads->ShowToast(DM::TicketAdLimit);
        return;
    }
    dm->rewardType = DM::Ticket;
    ads->showReward();  // offline or not ready: the ad manager's toasts say so
}

void Popup::GrantAdTicket() {
    shell::SkipTicket* counter = TicketCounter(world());
    // The day may have run out meanwhile (two rewards for one tap): nothing past the allowance.
    const int32_t today = Today();
    if (!counter || data::AdTicketsLeft(world().prefs(), today) <= 0) return;
    const int32_t before = counter->Ticket();
    // The ticket and its count go to the file together, or neither does.
    const bool stored = world().prefs().Batch(
        [&](store::PrefStore& prefs) {
            counter->AddTicket(1);
            data::CountAdTicket(prefs, today);
        },
        /*keepRefused=*/false);
    if (!stored) {
        counter->SetTicket(before);
        counter->ShowTicket();
    }
    ShowTicketFree();
}

void Popup::DraftButton(int param) {
    if (OpenOrClose(*this, Draft, param)) return;
    if (param == 1) ClosePopup();
    if (param == 2 && discardDraft) discardDraft();
}

void Popup::MusicButton(bool bToggle) {
    DM* dm = Data();
    if (!dm) return;
    dm->musicOn = bToggle ? 0 : 1;
    world().prefs().SetInt("musicOn", dm->musicOn);
    SoundManager* sound = SoundManager::instance;
    if (!sound || !sound->musicSource) return;
    if (!bToggle && !sound->musicSource->isPlaying())
        sound->PlayMusic(sound->playSound);
    else if (bToggle && sound->musicSource->isPlaying())
        sound->musicSource->Stop();
}

void Popup::SoundButton(bool bToggle) {
    DM* dm = Data();
    if (!dm) return;
    dm->soundOn = bToggle ? 0 : 1;
    world().prefs().SetInt("soundOn", dm->soundOn);
}

void Popup::ReduceMotionButton(bool bToggle) {
    DM* dm = Data();
    if (!dm) return;
    dm->reduceMotion = bToggle ? 1 : 0;
    world().prefs().SetInt("reduceMotion", dm->reduceMotion);
}

void PopupRoot::OnEnable() {
    if (DM* dm = HeldData(dm_)) dm->isPopup = true;
}

void PopupRoot::OnDisable() {
    if (DM* dm = HeldData(dm_)) dm->isPopup = false;
}

}  // namespace shell
