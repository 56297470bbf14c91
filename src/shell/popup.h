#pragma once
// The popup layer of a screen (title, character select, dress-up): one root object whose children
// are the modal panels, in the order of PopupState, and the buttons that drive them.
//
// Every panel method takes the number of the button pressed: 0 opens the panel, 3 closes it, the
// others are the panel's own (see the .cpp for the table); a number a panel does not list does
// nothing. Callers that open a panel themselves set `popupState` first, then call OpenPopup.
//
// DataManager::isPopup follows the root: true while it is shown, false once it is hidden or
// destroyed with its screen (PopupRoot, on the root, tells it).
#include <cstdint>
#include <functional>

#include "platform/engine/component.h"
#include "services/ad_manager.h"

namespace data {
class DataManager;
}
namespace engine {
class GameObject;
}
namespace ui {
class Text;
class Toggle;
}  // namespace ui
namespace device {
class LocalClock;
}

namespace shell {

class Popup : public engine::Component {
  public:
    enum PopupState : int32_t {
        GetItem = 0,
        Home = 1,
        Save = 2,
        Setting = 3,
        Camera = 4,
        Quit = 5,
        SkipTicket = 6,
        // The dress-up screen opened on a slot's unsaved draft: restore it or discard it.
        Draft = 7
    };
    static constexpr int kPanelCount = 8;

    engine::GameObject* objectTicketFree = nullptr;  // layout: the free-gift control in the SkipTicket panel
    engine::GameObject* objectTicketAd =
        nullptr;                                // layout: "watch an ad for a ticket", once the gift is taken
    ui::Text* ticketHeldText = nullptr;         // layout: how many tickets the player holds ("{0}")
    ui::Text* ticketAdLeftText = nullptr;       // layout: tickets the ads may still give today ("{0}")
    const device::LocalClock* clock = nullptr;  // layout: the player's day; none: the system's
    PopupState popupState = GetItem;
    engine::GameObject* popupObject = nullptr;  // layout: the root; child k is the panel of state k

    // What the panels ask of the screen that owns the popup, set by that screen (the dress-up screen)
    // when it is created. Unset, the panel goes on without it: Home leaves without saving, Save
    // just closes, the draft and the item-get panels do nothing more.
    std::function<bool()> saveOutfit;     // false when the store refused it (a toast has said so)
    std::function<void()> forgetUnsaved;  // the player lets the unsaved changes go
    std::function<void()> discardDraft;   // back to the saved outfit, away from the draft
    std::function<void()> wearGranted;    // puts on the item just granted and closes the popup

    // The free gift is offered exactly while the store has no "ticketFree" key.
    void Awake() override;
    void Start() override;
    const char* TypeName() const override { return "Popup"; }

    void OpenPopup();
    void ClosePopup();
    void GetItemButton(int param);
    void HomeButton(int param);
    void SaveButton(int param);
    void SettingButton(int param);
    void QuitButton(int param);
    void SkipButton(int param);
    // The rewarded ad for a ticket has paid: one ticket, counted against today's allowance.
    void GrantAdTicket();
    void DraftButton(int param);
    // Settings toggles, with the toggle's new state: true means off.
    void MusicButton(bool bToggle);
    void SoundButton(bool bToggle);
    // The reduce-motion switch, with its new state: true means the screens keep still.
    void ReduceMotionButton(bool bToggle);

    engine::GameObject* Panel(int state) const;
    // The Setting panel's first child carries the music toggle, its second the sound toggle.
    ui::Toggle* musicToggle() const;
    ui::Toggle* soundToggle() const;
    ui::Toggle* reduceMotionToggle() const;  // "ReduceMotionToggle" in the Setting panel

    // The ticket gift's size.
    static constexpr int kFreeTickets = 5;

  private:
    // The ticket panel's state: the count, the gift while it is on offer, else the ad for a ticket
    // with what it may still give today.
    void ShowTicketFree();
    void WatchAdForTicket();
    int32_t Today() const;
    // Shows the panel of `state` and hides every other one (all of them for a state out of range).
    void ShowPanelAlone(int state);
    // The run's state (settings, the screen change, the pending reward) and the ad manager, the
    // two the panels act through; looked up when first needed, as either may come after the popup.
    data::DataManager* Data();
    services::AdManager* Ads();
    engine::Ref<data::DataManager> dm_;
    engine::Ref<services::AdManager> ads_;
};

// On the popup root: keeps DataManager::isPopup equal to whether the root is shown.
class PopupRoot : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "PopupRoot"; }

  private:
    engine::Ref<data::DataManager> dm_;
};

}  // namespace shell
