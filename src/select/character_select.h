#pragma once
// The character-select screen's controller (on the object named "CharacterSelect"). The player picks one of
// the open slots from the slot list or with the two arrows; the slot's saved outfit shows on a preview
// character; one more slot opens for a ticket or a watched rewarded ad, up to 20.
//
// Two previews take turns: the hidden one loads the newly chosen slot (one category a frame, under
// the loading animation) and the two swap places. Slot changes run one at a time: while one runs,
// or a slot is being opened, cells, arrows and add-slot do nothing (a reward that opens a slot
// meanwhile waits for the running change); the start control always works.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "data/list_item_data.h"
#include "platform/engine/component.h"
#include "services/ad_manager.h"

namespace data {
class DataManager;
}
namespace engine {
class GameObject;
}
namespace ui {
class Image;
class ListView;
class Text;
}  // namespace ui
namespace shell {
class Popup;
class SkipTicket;
}  // namespace shell

namespace charselect {

class LoadCharacter;
class SlotItemUI;

class CharacterSelect : public engine::Component {
  public:
    engine::GameObject* prevButton = nullptr;             // layout
    engine::GameObject* nextButton = nullptr;             // layout
    ui::Image* addSlotImage = nullptr;                    // layout: "Add a slot", spent at the slot limit
    ui::Text* addSlotLabel = nullptr;                     // layout
    shell::Popup* popupScript = nullptr;                  // layout
    int currentCharacterObject = 0;                       // which preview shows: 0 or 1
    std::array<LoadCharacter*, 2> loadCharacterScript{};  // first-frame step
    bool isCharacterLoading = false;
    // The slot on its way is paid with a ticket, spent by AddSlot in the same store transaction
    // that opens the slot.
    bool isSlotByTicket = false;
    engine::GameObject* loadingAnimation = nullptr;        // layout
    std::array<engine::GameObject*, 2> characterObject{};  // layout: previews "0" and "1"
    shell::SkipTicket* skipTicket = nullptr;               // first-frame step
    ui::ListView* m_view = nullptr;                        // layout: the slot list
    SlotItemUI* m_original = nullptr;                      // layout: the cell template

    static constexpr int kSwapDistance = 100;  // world units between the two previews

    void Awake() override;
    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "CharacterSelect"; }

    void PrevButton();
    void NextButton();
    void SlotButtonOn(int index);
    void SlotButtonOff(int index);
    void AddSlotButton();
    // The timed routine that opens one more slot, once a reward has paid for it.
    engine::Routine AddSlot();
    void SetDirectionButton();
    // A slot change runs or a slot opening is on its way: another change is refused.
    bool slotChangeBusy() const { return isCharacterLoading || slotOpening_; }
    // The selected slot's record changed under the previews (an outfit imported into it): the
    // shown preview loads it again, now or once a running slot change is over.
    void ReloadPreviews();
    // The dress-up screen for the selected slot, with the slot's stored layer switches in place:
    // the preview may not have reached them yet when Start is tapped during a slot change.
    void StartDressUp();

    // The run's managers, taken on first use: they outlive the screen. The slot cells act through
    // this screen's.
    data::DataManager* Data() const;
    services::AdManager* Ads() const;

    // What the list and the dump see.
    const std::vector<std::shared_ptr<data::ListItemData>>& list() const { return m_list; }
    const ui::Image* prevImage() const { return prevButtonImage; }
    const ui::Image* nextImage() const { return nextButtonImage; }

  private:
    void HideDirectionButton(float color);
    // "Add a slot" looks spent (grey) once every slot is open; a tap still says why.
    void ShowAddSlotState();
    engine::Routine SetCharacter();
    engine::GameObject* OnUpdate(ui::ListView& view, int index);
    void Mark(int slot, bool selected);
    void ScrollToSelection();

    ui::Image* prevButtonImage = nullptr;
    ui::Image* nextButtonImage = nullptr;
    std::vector<std::shared_ptr<data::ListItemData>> m_list;
    const int slotVisibleAtOnce = 4;
    bool reloadAfterSwap_ = false;
    bool slotOpening_ = false;  // a ticket was taken for a slot that AddSlot has not opened yet
    std::optional<engine::Color> addSlotInk_;  // the label's colour while slots can be opened
    mutable engine::Ref<data::DataManager> dm_;
    mutable engine::Ref<services::AdManager> ads_;
};

}  // namespace charselect
