#pragma once
// The dress-up screen's controller ("MainGame"): the per-category selection, the category shown in
// the grid, the side panel with the hair colours, the layer, reset and hide controls, the back key,
// and saving and loading the current slot's outfit.
//
// One per dress-up screen, reachable as GameManager::instance while the screen exists. The layout
// (main_game_layout.cpp) fills the fields marked "layout" before the creation steps run, and puts
// this object after the character's, so that the composer's first-frame step has run when this
// one's loads the outfit.
//
// Three numbers name an item: the category c (DataManager::Equip), the list position i in
// DataManager::equipData[c] (== EquipState::index == the grid entry's Index), and the UID.
// The grid shows one cell per design (a row of its own, or the first row of a set of colourways);
// grid position p (GridPosition) stands in row p / 6, cell p % 6. The colourways of the design
// worn are the swatches of the side panel.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "character/outfit_state.h"
#include "data/category_facts.h"
#include "data/outfit_record.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/texture.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace data {
class ListItemData;
class EquipItemData;
}  // namespace data
namespace ui {
struct Rect;
class Toggle;
class ToggleGroup;
class ListView;
class RectTransform;
}  // namespace ui
namespace skeleton {
class SkeletonGraphic;
}
namespace data {
class DataManager;
}  // namespace data
namespace services {
class AdManager;
}  // namespace services
namespace character {
class EquipCharacter;
}
namespace shell {
class Popup;
class SkipTicket;
}  // namespace shell

namespace dressup {

class PlayAreaFit;
class EquipItemUI;
class ColourwayPanel;

// The selection it owns is the character's outfit state (character::OutfitState): the character
// reads it, and the outfit rules' changes come back through it.
class GameManager : public engine::Component, public character::OutfitState {
  public:
    struct EquipState {
        int32_t index = -1;  // position in DataManager.equipData[c]; -1: nothing chosen
        int32_t hairColor = data::kDefaultHairColour;  // counted from 1; only the hair categories use it
    };

    // The side panel's horizontal anchored position, and the steps of its slide.
    static constexpr float kSideClosedX = -222, kSideOpenX = 0, kSideStep = 37;
    // The main UI's vertical anchored position when hidden, the UI's and the character view's step.
    static constexpr float kHiddenY = -470, kHideStep = 94, kViewHideStep = 0.2f;
    // Seconds between two steps of either slide.
    static constexpr float kSlideStepSeconds = 0.01f;
    static constexpr int kCountPerRow = 6;
    // A sticker's local scale at the standard size (the player resizes from 0.5 to 2 times it).
    static constexpr float kStickerScale = 0.35f;

    // The photo mode as the back key reaches it (ScreenShare.CameraButton(3)): it links itself
    // here when it joins the screen; until then the back key leaves the camera popup alone.
    std::function<void()> cameraBack;

    inline static GameManager* instance = nullptr;

    character::EquipCharacter* equipCharacter = nullptr;     // layout
    skeleton::SkeletonGraphic* effectgetSkeleton = nullptr;  // layout
    std::vector<EquipState> equipState;                      // one per category, made in Awake
    int32_t currentMainMenu = 1;                             // Body
    ui::ToggleGroup* colorToggleGroup = nullptr;             // layout; child k-1 is hair colour k
    ui::Toggle* colorHairAllToggle = nullptr;                // layout
    engine::GameObject* colorPanel = nullptr;                // layout
    ColourwayPanel* colourwayPanel = nullptr;                // layout: the worn design's swatches
    engine::GameObject* accessoryObject = nullptr;           // layout: the sticker template
    engine::Transform* accessoryTransform = nullptr;         // layout: the stickers' parent
    ui::RectTransform* sideUITransform = nullptr;            // layout: x -222 closed, 0 open
    ui::RectTransform* gameUITransform = nullptr;            // layout: y 0 shown, -470 hidden
    engine::Transform* coordiViewTransform = nullptr;        // layout: the character view
    engine::Vec3 viewRestPosition{};                         // layout: its world position at rest
    // layout: fits the view under the top bar; the hide slide grows the view through it. Without
    // one, the slide moves the view down by kViewHideStep a step instead.
    PlayAreaFit* playAreaFit = nullptr;
    bool isSideScroll = false;
    bool isHideScroll = false;
    // An item grant has started and not yet run (EarnedRewardAD waits for the end of the frame).
    bool isRewardPending = false;
    // The pending grant is paid with a ticket: the ticket is spent by the grant, in the same store
    // transaction as the unlock, so a kill between the two can never keep one without the other.
    bool isRewardByTicket = false;
    // The character holds the chosen pose: from entering Pose to the first list that is neither
    // Pose nor a hair list.
    bool isPoseHeld = false;
    ui::Toggle* hideToggle = nullptr;                   // layout: the toggle bound to SetHideToggle
    ui::Toggle* layerToggle = nullptr;                  // layout
    engine::GameObject* layerButtonObject = nullptr;    // layout
    engine::GameObject* recycleButtonObject = nullptr;  // layout
    engine::GameObject* PopupObject = nullptr;          // layout: the popup root
    shell::Popup* popupScript = nullptr;                // the Popup of PopupObject, found in Awake
    engine::GameObject* bgObject = nullptr;             // layout
    shell::SkipTicket* skipTicket = nullptr;            // on the object tagged "SkipTicket", found in Start
    ui::ListView* m_MenuView = nullptr;                 // layout
    engine::GameObject* m_MenuOriginal = nullptr;       // layout: the menu cell template
    std::vector<std::shared_ptr<data::ListItemData>> m_MenuList;  // one per category, Body at 0
    ui::ListView* m_EquipView = nullptr;                          // layout
    engine::GameObject* m_EquipOriginal = nullptr;                // layout: the grid row template
    int32_t m_countPerRow = kCountPerRow;
    std::vector<std::shared_ptr<data::EquipItemData>> m_EquipList;  // the grid of the category shown

    // --- engine steps ---
    // Claims `instance`, builds the fresh selection and hands it to the character.
    void Awake() override;
    // Start-up: closes the side panel, loads the outfit, builds the menu and the grid.
    void Start() override;
    // The back key.
    void Update() override;
    void OnDestroy() override;
    // The app is closing or going away: unsaved changes are kept as the slot's draft.
    void OnSuspend() override;
    const char* TypeName() const override { return "GameManager"; }

    // --- bound to the screen's cells and controls ---
    void ChangeMenu(int32_t index);
    // `index`: a list position of the category shown, or -1 to take its item off.
    void ChangeEquip(int32_t index);
    void LayerButton(bool bToggle);
    void RecycleButton();
    void DeleteAccessory();
    void SetHideToggle(bool bToggle);

    // A swatch of the design worn in the category shown: puts that colourway (list position `index`)
    // on, or starts its unlock flow when it is locked. A colourway of another design is ignored.
    void ChooseColourway(int32_t index);

    // A tap on a locked item (ad type 1 or 2) at list position `index` of the category shown, with
    // the picture its cell shows: notes the pending reward (rewardType GetItem, rewardUID,
    // rewardIndex, rewardSprite) and hands over to the unlock flow (UnlockPendingItem).
    void OnLockedItemTap(int32_t index, render::SpriteHandle icon);

    // --- queries ---
    // UID of equipData[c][i]; -1 for a negative or out-of-range position.
    int32_t GetUID(int32_t menuIndex, int32_t equipIndex) const;
    // First position of UID in equipData[c]; -1 when negative or absent.
    int32_t GetIndex(int32_t menuIndex, int32_t UID) const;
    static bool isHairMenu(int32_t c) { return data::Category(c).hair; }
    // Whether c may be left with nothing on (the reset button, a second tap on the chosen cell, a
    // shuffle): the category table's `optional`; true for a number outside the table.
    static bool IsPossibleUnEquip(int32_t c);
    // The list position of the design that list position `index` of category c is a colourway of
    // (itself for a design of its own); -1 for no item.
    int32_t DesignOf(int32_t c, int32_t index) const;
    // Where the design of list position `index` of category c stands in the grid shown
    // (m_EquipList, which shows category currentMainMenu); -1 when there is no such cell.
    int32_t GridPosition(int32_t c, int32_t index) const;
    // Colourways of the design chosen in category c (0 with none chosen, and for hair).
    int32_t ColourwayCount(int32_t c) const;
    // The side panel is out for the hair colours, or for the swatches of a design with colourways.
    bool WantsSidePanel(int32_t c) const;
    // Where the side panel's picture ends on the screen, canvas units from the left edge: the
    // swatches' strip while it shows a design's colourways, else the whole panel; 0 or less while
    // it is away. What stands at the left edge under the bar and above the menu moves aside by it.
    float SidePanelReach() const;
    // Rows of a grid of `itemCount` items, six to a row.
    int32_t GetEquipViewCount(int32_t itemCount);

    // --- steps of ChangeMenu and the list views ---
    void SetButtonActive(int32_t equipIndex);
    void SetSideUIPosition(int32_t equipIndex);
    // The side panel's content for the category shown: hair colours or the design's swatches.
    void ShowSideContent(bool open);
    // The swatches again, after the colourway worn or a lock changed.
    void RefreshColourways();
    engine::Routine ScrollSideUI(bool isColorUI);
    engine::Routine ScrollHide(bool bToggle);
    engine::GameObject* MenuOnUpdate(ui::ListView& view, int position);
    engine::GameObject* EquipOnUpdate(ui::ListView& view, int row);

    // --- the outfit record of the current slot (game_manager_coordi.cpp) ---
    // The outfit on screen in the record's forms: what SaveCoordi writes, and what a photo carries.
    data::record::OutfitValues CurrentOutfit() const;
    // True when the outfit reached the store; a refusal is told to the player by the store's listener.
    // A kept save drops the slot's draft with it and shows the "Saved!" toast.
    bool SaveCoordi();
    // Reads the slot's record (`prefix` kDraftPrefix: its draft) onto the fresh character.
    void LoadCoordi(std::string_view prefix = {});

    // --- the slot's draft (outfit_record.h) ---
    // The outfit differs from the one last loaded, saved or kept as a draft.
    bool HasUnsavedChanges() const;
    // Writes the unsaved outfit as the slot's draft; false when there was nothing to keep or the
    // store refused it.
    bool KeepDraft();
    // Forgets what was not saved: the slot's draft and the layer switches flipped since the save
    // (a leave without saving).
    void ForgetUnsaved();
    // The restore offer's "Discard": forgets the draft and opens the screen again on the saved outfit.
    void DiscardDraft();
    // One pet sticker from the template, at (x, y) of the record's frame (below), brought inside
    // the character view when it lies outside.
    engine::GameObject* PlaceSticker(int32_t UID, float x, float y);
    // A sticker's size, as a factor of the standard size (kept within the record's 0.5 to 2), and
    // its mirror; the record and the photo's outfit code store both.
    static void SetStickerLook(engine::Transform& sticker, float scale, bool flip);
    static float StickerScale(const engine::Transform& sticker);
    static bool StickerFlip(const engine::Transform& sticker);

    // --- where pet stickers go (game_manager_stickers.cpp) ---
    // A record stores a sticker where it would stand with the character view at rest
    // (viewRestPosition, unscaled): the same numbers whether the grid is hidden, the photo mode
    // has moved the view or the view is fitted under a notch. Records from before this rule were
    // written with the view at rest, so they read the same.
    engine::Vec2 StickerRecordPosition(const engine::Transform& sticker) const;
    // The world position for a new sticker: the first of a few spots around the character (then of
    // a grid over the view) that neither a control nor a sticker covers, else, of the spots clear
    // of the controls, the one farthest from the stickers.
    engine::Vec3 FreeStickerSpot() const;
    // The stickers on the character now (one removed this frame no longer counts).
    int32_t StickerCount() const;
    // True while one more sticker fits the outfit (data::record::kMaxStickers); at the limit the player
    // is told, and false.
    bool RoomForSticker();
    // The screen rectangles (canvas units) of the buttons, toggles and lists shown now, which a new
    // sticker keeps clear of.
    std::vector<ui::Rect> ControlRects() const;

    // The back key's step, run from Update when the key went down this frame.
    void OnBackKey();

    // --- the outfit state the character reads (game_manager_outfit.cpp) ---
    Choice Chosen(int32_t c) const override;
    int32_t HairColour(int32_t c) const override;
    int32_t ShownCategory() const override { return currentMainMenu; }
    void TakeOff(int32_t c) override;
    void SetHairColour(int32_t c, int32_t colour) override;
    HairPick PickedHair() const override;
    std::optional<StickerPlace> PlaceForSticker() override;
    engine::GameObject* BackgroundObject() const override { return bgObject; }
    void CloseItemPopup() override;

    // --- unlocking a locked item (game_manager_reward.cpp) ---
    // The unlock flow of a tap on a locked item whose pending reward is set: a ticket at once when
    // the counter holds one, else the advertisement of the item's ad type.
    void UnlockPendingItem(int32_t index);
    // Grants the pending item at the end of the frame: marked, free for good ("item_{UID}"), chosen
    // in its category, presented in the item-get popup. Started by the ad manager's UserEarnedReward.
    engine::Routine EarnedRewardAD();
    // At the end of the frame: the item-get effect from its first frame, and the item-get sound.
    engine::Routine EffectgetAnimation();

    // The run's managers, taken on first use: they outlive the screen, and a test may make them late.
    // The screen's tools act through this screen's.
    data::DataManager* Data() const;
    services::AdManager* Ads() const;

  private:
    // Gives the popup layer what its panels ask of this screen: the save, the draft, the item-get.
    void LinkPopup(shell::Popup& popup);
    // LoadCoordi's readers of one stored value each.
    void LoadHair(int32_t c, const std::string& value);
    void LoadStickers(const std::string& value);
    void LoadItem(int32_t c, const std::string& value);
    void FillEquipList(int32_t c);
    // The hide toggle shows `hidden` without telling its listeners.
    void ShowHideState(bool hidden);
    bool hideTarget_ = false;                // where the running hide slide goes: true hidden
    data::record::OutfitValues keptOutfit_;  // as last loaded, saved or kept as a draft
    bool openedOnDraft_ = false;             // the screen opened on the slot's draft, and offers it
    int32_t gridHairColour_ = -1;            // the hair colour the grid's icons show
    // The grid cell of the design of list position `index` loses or gains its mark.
    void Unmark(int32_t index);
    void Mark(int32_t index);
    int hairColorCount() const;
    std::vector<EquipItemUI*> rowCells_;
    engine::Ref<character::EquipCharacter> linkedCharacter_;  // the character this state was handed to
    mutable engine::Ref<data::DataManager> dm_;
    mutable engine::Ref<services::AdManager> ads_;
    std::optional<float>
        layerButtonX_;  // the layer button's place with the side panel away  // scratch for EquipOnUpdate
};

}  // namespace dressup
