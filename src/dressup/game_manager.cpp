#include "dressup/game_manager.h"

#include <algorithm>

#include "character/equip_character.h"
#include "character/equip_visual_component.h"
#include "data/data_manager.h"
#include "data/outfit_record.h"
#include "dressup/colourway_panel.h"
#include "dressup/equip_item_ui.h"
#include "dressup/menu_item_ui.h"
#include "dressup/play_area_fit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "services/ad_manager.h"
#include "shell/popup.h"
#include "shell/skip_ticket.h"

namespace dressup {

namespace {
using DM = data::DataManager;
constexpr int kDefaultHairColours = 8;

// Row i of category c's list, or null when either is out of range or no data is loaded.
const DM::EquipData* RowAt(const DM* dm, int32_t c, int32_t i) {
    if (!dm || i < 0 || c < 0 || c >= int32_t(dm->equipData.size()) || i >= int32_t(dm->equipData[c].size()))
        return nullptr;
    return &dm->equipData[c][i];
}

}  // namespace

// ---------------------------------------------------------------- engine steps

DM* GameManager::Data() const {
    if (!dm_) dm_ = DM::instance;
    return dm_.get();
}

services::AdManager* GameManager::Ads() const {
    if (!ads_) ads_ = services::AdManager::instance;
    return ads_.get();
}

void GameManager::Awake() {
    // A second controller in the same screen gives way; its own state is still built below, so
    // whatever holds it meanwhile finds a whole object.
    if (!instance)
        instance = this;
    else if (instance != this)
        world().Destroy(gameObject());
    // The character shows the registered controller's selection, not a duplicate's.
    if (instance == this && equipCharacter) {
        equipCharacter->outfit = this;
        linkedCharacter_ = equipCharacter;
    }

    popupScript = PopupObject ? PopupObject->GetComponent<shell::Popup>() : nullptr;
    if (popupScript && instance == this) LinkPopup(*popupScript);

    DM* dm = Data();
    const std::size_t n = dm ? dm->equipCode.size() : std::size_t(data::kCategoryCount);
    equipState.assign(n, EquipState{});
    // A fresh character wears item 1 of the categories that have a default item.
    for (std::size_t c = 1; dm && c < n; ++c)
        if (data::Category(int(c)).defaultItem)
            equipState[c].index = GetIndex(int32_t(c), dm->equipCode[c] + 1);
    currentMainMenu = DM::Body;
}

void GameManager::Start() {
    if (services::AdManager* ads = Ads()) {
        if (ads->bannerView) ads->showBanner();
        // An unlocked item is granted here, on the screen's one controller.
        if (instance == this)
            ads->SetRewardHandler(DM::GetItem, *this, [this] { StartRoutine(EarnedRewardAD()); });
    }
    DM* dm = Data();
    if (dm) dm->gameState = DM::MainGame;
    if (engine::GameObject* counter = world().FindWithTag(shell::SkipTicket::kTag))
        skipTicket = counter->GetComponent<shell::SkipTicket>();
    if (sideUITransform) sideUITransform->anchoredPosition = {kSideClosedX, 0};

    // Work the player did not save before the game was closed comes back, and is offered below.
    openedOnDraft_ = dm && world().hasPrefs() && data::record::HasDraft(world().prefs(), dm->characterSlot);
    if (openedOnDraft_)
        data::record::ReadLayerSwitches(world().prefs(), *dm, dm->characterSlot, data::record::kDraftPrefix);
    LoadCoordi(openedOnDraft_ ? data::record::kDraftPrefix : std::string_view{});
    keptOutfit_ = CurrentOutfit();

    m_MenuList.clear();
    for (int32_t c = 1; c < int32_t(equipState.size()); ++c)
        m_MenuList.push_back(std::make_shared<data::ListItemData>(c));
    if (!m_MenuList.empty()) m_MenuList.front()->IsSelected = true;
    if (m_MenuView)
        m_MenuView->InitListView(int(m_MenuList.size()),
                                 [self = engine::Ref<GameManager>(this)](ui::ListView& v, int p) {
                                     return self ? self->MenuOnUpdate(v, p) : nullptr;
                                 });

    FillEquipList(currentMainMenu);
    if (m_EquipView)
        m_EquipView->InitListView(GetEquipViewCount(int32_t(m_EquipList.size())),
                                  [self = engine::Ref<GameManager>(this)](ui::ListView& v, int row) {
                                      return self ? self->EquipOnUpdate(v, row) : nullptr;
                                  });
    SetButtonActive(currentMainMenu);
    if (openedOnDraft_ && popupScript) popupScript->DraftButton(0);
}

void GameManager::LinkPopup(shell::Popup& popup) {
    // The popup goes with this screen, but a button may still be pressed in the frame that ends it.
    const engine::Ref<GameManager> self(this);
    popup.saveOutfit = [self] { return !self || self->SaveCoordi(); };
    popup.forgetUnsaved = [self] {
        if (self) self->ForgetUnsaved();
    };
    popup.discardDraft = [self] {
        if (self) self->DiscardDraft();
    };
    popup.wearGranted = [self] {
        // The outfit controller puts the item on, closes the popup and forgets the picture.
        if (self && self->equipCharacter) self->equipCharacter->PopupItemButton();
    };
}

void GameManager::Update() {
    if (world().backKeyDown()) OnBackKey();
    // A hair list's icons show its part's colour, however the colour changed (a swatch, all hair
    // at once, undo, the shuffle).
    if (isHairMenu(currentMainMenu) && currentMainMenu < int32_t(equipState.size())) {
        const int32_t colour = equipState[currentMainMenu].hairColor;
        if (colour != gridHairColour_ && m_EquipView) m_EquipView->RefreshAllShownItems();
        gridHairColour_ = colour;
    } else {
        gridHairColour_ = -1;
    }
    // The layer button stands at the left edge above the menu, where the side panel opens with a
    // design's swatches: it slides aside with the panel, as undo and redo do under the bar.
    if (layerButtonObject && sideUITransform)
        if (auto* rt = layerButtonObject->GetComponent<ui::RectTransform>()) {
            if (!layerButtonX_) layerButtonX_ = rt->anchoredPosition.x;
            rt->anchoredPosition.x = *layerButtonX_ + std::max(0.f, SidePanelReach());
        }
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The character may outlive this object by a moment at a scene change.
    if (character::EquipCharacter* ch = linkedCharacter_.get(); ch && ch->outfit == this)
        ch->outfit = nullptr;
}

void GameManager::OnBackKey() {
    DM* dm = Data();
    if (!popupScript) return;
    if (!dm || !dm->isPopup) {
        popupScript->HomeButton(0);
        return;
    }
    switch (popupScript->popupState) {
        case shell::Popup::Camera:
            if (cameraBack) cameraBack();
            break;
        case shell::Popup::GetItem:
            // Confirming is what the back key does here: the unlocked item goes on.
            if (equipCharacter) equipCharacter->PopupItemButton();
            break;
        default:
            popupScript->ClosePopup();
            break;
    }
}

// ---------------------------------------------------------------- queries

int32_t GameManager::GetUID(int32_t c, int32_t i) const {
    const DM::EquipData* row = RowAt(Data(), c, i);
    return row ? row->Id() : -1;
}

int32_t GameManager::GetIndex(int32_t c, int32_t UID) const {
    DM* dm = Data();
    if (!dm || UID < 0 || c < 0 || c >= int32_t(dm->equipData.size())) return -1;
    const auto& list = dm->equipData[c];
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Id() == UID) return int32_t(i);
    return -1;
}

bool GameManager::IsPossibleUnEquip(int32_t c) {
    return c < 1 || c >= data::kCategoryCount || data::Category(c).optional;
}

int32_t GameManager::GetEquipViewCount(int32_t itemCount) {
    m_countPerRow = kCountPerRow;
    return itemCount / m_countPerRow + (itemCount % m_countPerRow != 0 ? 1 : 0);
}

int GameManager::hairColorCount() const {
    return colorToggleGroup ? colorToggleGroup->transform().childCount() : kDefaultHairColours;
}

// ---------------------------------------------------------------- the grid and the menu

void GameManager::FillEquipList(int32_t c) {
    m_EquipList.clear();
    DM* dm = Data();
    if (!dm || c < 0 || c >= int32_t(dm->equipData.size())) return;
    const auto& items = dm->equipData[c];
    m_EquipList.reserve(items.size());
    // One cell per design: the design's own row stands for it in the grid.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].DesignIndex() == int32_t(i))
            m_EquipList.push_back(
                std::make_shared<data::EquipItemData>(int32_t(i), items[i].Id(), items[i].Adtype()));
    const int32_t chosen = c < int32_t(equipState.size()) ? GridPosition(c, equipState[c].index) : -1;
    if (chosen >= 0) m_EquipList[size_t(chosen)]->IsSelected = true;
}

int32_t GameManager::DesignOf(int32_t c, int32_t index) const {
    const DM::EquipData* row = RowAt(Data(), c, index);
    return row ? row->DesignIndex() : -1;
}

int32_t GameManager::GridPosition(int32_t c, int32_t index) const {
    const int32_t design = DesignOf(c, index);
    if (design < 0) return -1;
    // The grid lists the designs in table order.
    const auto it = std::lower_bound(
        m_EquipList.begin(), m_EquipList.end(), design,
        [](const std::shared_ptr<data::EquipItemData>& e, int32_t i) { return e->Index() < i; });
    return it != m_EquipList.end() && (*it)->Index() == design ? int32_t(it - m_EquipList.begin()) : -1;
}

void GameManager::Unmark(int32_t index) {
    const int32_t position = GridPosition(currentMainMenu, index);
    if (position < 0) return;
    m_EquipList[size_t(position)]->IsSelected = false;
    if (m_EquipView) m_EquipView->RefreshItem(position / m_countPerRow);
}

void GameManager::Mark(int32_t index) {
    const int32_t position = GridPosition(currentMainMenu, index);
    if (position < 0 || m_EquipList[size_t(position)]->IsSelected) return;
    m_EquipList[size_t(position)]->IsSelected = true;
    if (m_EquipView) m_EquipView->RefreshItem(position / m_countPerRow);
}

int32_t GameManager::ColourwayCount(int32_t c) const {
    DM* dm = Data();
    if (!dm || c < 1 || c >= int32_t(equipState.size()) || isHairMenu(c)) return 0;
    return int32_t(dm->Colourways(c, DesignOf(c, equipState[c].index)).size());
}

bool GameManager::WantsSidePanel(int32_t c) const { return isHairMenu(c) || ColourwayCount(c) > 1; }

float GameManager::SidePanelReach() const {
    if (!sideUITransform) return 0;
    const bool swatches = colourwayPanel && colourwayPanel->gameObject()->activeSelf();
    const float width = swatches ? colourwayPanel->ShownWidth() : -kSideClosedX;
    return sideUITransform->anchoredPosition.x + width;
}

void GameManager::ChooseColourway(int32_t index) {
    const int32_t c = currentMainMenu;
    DM* dm = Data();
    if (!dm || c < 1 || c >= int32_t(equipState.size()) || DesignOf(c, index) < 0) return;
    // Only a colourway of the design worn is offered; a stale swatch of another design does nothing.
    if (DesignOf(c, index) != DesignOf(c, equipState[c].index)) return;
    const int32_t lock = dm->equipData[c][index].Adtype();
    if (lock == DM::Interstitial || lock == DM::Reward) {
        OnLockedItemTap(index, colourwayPanel ? colourwayPanel->IconOf(index) : nullptr);
        return;
    }
    if (index != equipState[c].index) ChangeEquip(index);
}

void GameManager::RefreshColourways() {
    if (!colourwayPanel) return;
    DM* dm = Data();
    const int32_t c = currentMainMenu;
    if (!dm || c < 1 || c >= int32_t(equipState.size())) return;
    const int32_t chosen = equipState[c].index;
    colourwayPanel->Show(*dm, c, dm->Colourways(c, DesignOf(c, chosen)), chosen);
}

engine::GameObject* GameManager::MenuOnUpdate(ui::ListView& view, int position) {
    if (position < 0 || position >= int(m_MenuList.size()) || !m_MenuOriginal) return nullptr;
    engine::GameObject* cell = view.NewListViewItem(m_MenuOriginal->name);
    if (!cell) return nullptr;
    if (auto* ui = cell->GetComponent<MenuItemUI>()) ui->SetItemData(m_MenuList[position]);
    return cell;
}

engine::GameObject* GameManager::EquipOnUpdate(ui::ListView& view, int row) {
    if (row < 0 || !m_EquipOriginal) return nullptr;
    engine::GameObject* cell = view.NewListViewItem(m_EquipOriginal->name);
    if (!cell) return nullptr;
    rowCells_.clear();
    cell->GetComponentsInChildren<EquipItemUI>(rowCells_, true);
    for (int k = 0; k < m_countPerRow && k < int(rowCells_.size()); ++k) {
        const int i = row * m_countPerRow + k;
        engine::GameObject* go = rowCells_[k]->gameObject();
        const bool has = i < int(m_EquipList.size());
        if (go->activeSelf() != has) go->SetActive(has);
        if (has) rowCells_[k]->SetItemData(m_EquipList[i]);
    }
    return cell;
}

void GameManager::ChangeMenu(int32_t index) {
    if (index < 1 || index >= int32_t(equipState.size())) return;
    const int32_t previous = currentMainMenu;
    if (previous >= 1 && previous <= int32_t(m_MenuList.size())) {
        m_MenuList[previous - 1]->IsSelected = false;
        if (m_MenuView) m_MenuView->RefreshItem(previous - 1);
    }
    currentMainMenu = index;
    SetSideUIPosition(index);
    SetButtonActive(index);

    FillEquipList(index);
    // A fresh start of the grid: back to its first row, each row in view drawn once.
    if (m_EquipView)
        m_EquipView->InitListView(GetEquipViewCount(int32_t(m_EquipList.size())),
                                  [self = engine::Ref<GameManager>(this)](ui::ListView& v, int row) {
                                      return self ? self->EquipOnUpdate(v, row) : nullptr;
                                  });

    if (isHairMenu(index)) {
        // Shows the category's colour; nobody is told, so nothing is recoloured.
        const int32_t colour = equipState[index].hairColor;
        if (colorToggleGroup && colour >= 1)
            if (engine::Transform* t = colorToggleGroup->transform().GetChild(colour - 1))
                if (auto* toggle = t->gameObject()->GetComponent<ui::Toggle>())
                    toggle->SetIsOnWithoutNotify(true);
    } else if (index == DM::Pose) {
        if (equipCharacter) equipCharacter->SetPose(GetUID(DM::Pose, equipState[DM::Pose].index));
        isPoseHeld = true;
    } else if (isPoseHeld) {
        // The pose stays through the hair lists (they are looked at with it) and ends at the
        // first other list, however the player got there from Pose.
        isPoseHeld = false;
        if (equipCharacter && equipCharacter->target) equipCharacter->target->ReStartIdleAnimation();
    }
}

void GameManager::ChangeEquip(int32_t index) {
    const int32_t c = currentMainMenu;
    DM* dm = Data();
    if (!dm || c < 1 || c >= int32_t(equipState.size()) || c >= int32_t(dm->equipData.size())) return;
    if (index >= int32_t(dm->equipData[c].size())) return;
    const int32_t old = equipState[c].index;
    const int32_t UID = GetUID(c, index);
    if (old >= 0 && DesignOf(c, old) != DesignOf(c, index)) Unmark(old);
    equipState[c].index = index;
    // A swatch changes the colourway and keeps the design's cell marked; a cell tap marked it itself.
    if (!data::Category(c).sticker) Mark(index);
    // The swatches follow the design worn: out for one with colourways, away for the rest.
    SetSideUIPosition(c);
    if (!equipCharacter) return;
    switch (c) {
        case DM::Background:
            equipCharacter->SetBackground(UID);
            if (world().hasResources()) world().resources().UnloadUnusedAssets();
            break;
        case DM::Pet:
            // Every tap is one more sticker; no Pet item stays chosen.
            equipCharacter->SetAccessory(UID);
            equipState[DM::Pet].index = -1;
            break;
        case DM::Body:
            equipCharacter->SetSkin(UID);
            break;
        case DM::Pose:
            equipCharacter->SetPose(UID);
            break;
        default:
            equipCharacter->EquipButton(c, UID);
            break;
    }
}

void GameManager::OnLockedItemTap(int32_t index, render::SpriteHandle icon) {
    DM* dm = Data();
    // One unlock at a time: a second tap before the grant (two fingers, a stalled frame) would
    // spend a second ticket and overwrite the item that the first one paid for.
    if (!dm || isRewardPending) return;
    dm->rewardType = DM::GetItem;
    dm->rewardCategory = currentMainMenu;
    dm->rewardUID = GetUID(currentMainMenu, index);
    dm->rewardIndex = index;
    dm->rewardSprite = std::move(icon);
    UnlockPendingItem(index);
}

// ---------------------------------------------------------------- buttons

void GameManager::SetButtonActive(int32_t c) {
    const bool layer = data::Category(c).layerSwitch;
    if (layerButtonObject && layerButtonObject->activeSelf() != layer) layerButtonObject->SetActive(layer);
    DM* dm = Data();
    if (layer && layerToggle && dm) {
        const int s = dm->characterSlot;
        const bool on = s >= 0 && s < int(dm->layerState.size()) && c < int32_t(dm->layerState[s].size()) &&
                        dm->layerState[s][c] == 1;
        layerToggle->SetIsOnWithoutNotify(on);
    }
    const bool reset = IsPossibleUnEquip(c);
    if (recycleButtonObject && recycleButtonObject->activeSelf() != reset)
        recycleButtonObject->SetActive(reset);
}

void GameManager::LayerButton(bool bToggle) {
    DM* dm = Data();
    const int32_t c = currentMainMenu;
    if (!dm || c < 1 || c >= int32_t(equipState.size())) return;
    const int s = dm->characterSlot;
    if (s >= 0 && s < int(dm->layerState.size()) && c < int32_t(dm->layerState[s].size()))
        dm->layerState[s][c] = bToggle ? 1 : 0;
    // The item goes on again so that the new layer shows; with no shirt on, the bare shirt look
    // follows the switch too, as a reload of the saved slot (and its preview) draws it.
    const int32_t index = equipState[c].index;
    if (index >= 0 && equipCharacter && data::Category(c).worn)
        equipCharacter->EquipButton(c, GetUID(c, index));
    else if (index < 0 && equipCharacter && c == DM::Shirt && c < int32_t(dm->equipCode.size()))
        equipCharacter->EquipButton(c, dm->equipCode[c]);
}

void GameManager::RecycleButton() {
    const int32_t c = currentMainMenu;
    if (data::Category(c).sticker) {
        DeleteAccessory();
        if (world().hasResources()) world().resources().UnloadUnusedAssets();
        return;
    }
    // Where the chosen item cannot come off the button is not shown; a stray call changes nothing.
    if (!IsPossibleUnEquip(c) || c < 1 || c >= int32_t(equipState.size())) return;
    const int32_t index = equipState[c].index;
    if (index < 0) return;
    Unmark(index);
    equipState[c].index = -1;
    SetSideUIPosition(c);
    if (equipCharacter) equipCharacter->EquipButton(c, -1);
}

void GameManager::DeleteAccessory() {
    if (!accessoryTransform) return;
    for (engine::Transform* t : accessoryTransform->children()) {
        engine::GameObject* sticker = t->gameObject();
        if (sticker->destroyed()) continue;
        // The object goes at the end of the frame; its picture is let go now, so that the release
        // that follows a reset can free it.
        if (auto* sr = sticker->GetComponent<render::SpriteRenderer>()) sr->sprite = nullptr;
        world().Destroy(sticker);
    }
}

// ---------------------------------------------------------------- slides

void GameManager::SetSideUIPosition(int32_t c) {
    if (!sideUITransform) return;
    const bool open = WantsSidePanel(c);
    const float wanted = open ? kSideOpenX : kSideClosedX;
    // A slide under way is never turned round: it ends where it was going, then looks again at
    // the category shown (ScrollSideUI), so the panel never stays where the category does not want it.
    if (isSideScroll) return;
    if (sideUITransform->anchoredPosition.x == wanted) {
        // Out already: from the hair colours to a design's swatches, or from one design to another.
        if (open) ShowSideContent(true);
        return;
    }
    isSideScroll = true;
    StartRoutine(ScrollSideUI(open));
}

void GameManager::ShowSideContent(bool open) {
    const bool hair = open && isHairMenu(currentMainMenu);
    if (colorPanel && colorPanel->activeSelf() != hair) colorPanel->SetActive(hair);
    if (!colourwayPanel) return;
    // A slide that goes on after the design came off (it is never turned round) shows no swatches.
    const bool colourways = open && !isHairMenu(currentMainMenu) && ColourwayCount(currentMainMenu) > 1;
    if (colourways) RefreshColourways();
    if (colourwayPanel->gameObject()->activeSelf() != colourways)
        colourwayPanel->gameObject()->SetActive(colourways);
}

engine::Routine GameManager::ScrollSideUI(bool isColorUI) {
    const float target = isColorUI ? kSideOpenX : kSideClosedX;
    const float step = isColorUI ? kSideStep : -kSideStep;
    for (;;) {
        engine::Vec2& pos = sideUITransform->anchoredPosition;
        if (pos.x == target) break;
        // A panel laid out off the 37-unit grid stops on the target instead of passing it for ever.
        pos.x = (isColorUI ? pos.x + step > target : pos.x + step < target) ? target : pos.x + step;
        ShowSideContent(isColorUI);
        co_await engine::WaitForSeconds{kSlideStepSeconds};
    }
    ShowSideContent(isColorUI);
    isSideScroll = false;
    // A category change during the slide was dropped; the panel now goes where that category wants it.
    SetSideUIPosition(currentMainMenu);
}

void GameManager::SetHideToggle(bool bToggle) {
    if (!gameUITransform) return;
    if (isHideScroll) {
        // Dropped: the toggle goes back to what the running slide will show, or the next tap
        // would ask for where the UI already is and do nothing visible.
        ShowHideState(hideTarget_);
        return;
    }
    isHideScroll = true;
    hideTarget_ = bToggle;
    StartRoutine(ScrollHide(bToggle));
}

void GameManager::ShowHideState(bool hidden) {
    if (hideToggle && hideToggle->isOn() != hidden) hideToggle->SetIsOnWithoutNotify(hidden);
}

engine::Routine GameManager::ScrollHide(bool bToggle) {
    const float target = bToggle ? kHiddenY : 0.f;
    const float step = bToggle ? -kHideStep : kHideStep;
    for (;;) {
        engine::Vec2& pos = gameUITransform->anchoredPosition;
        if (pos.y == target) break;
        pos.y = (bToggle ? pos.y + step < target : pos.y + step > target) ? target : pos.y + step;
        if (playAreaFit) {
            // The view grows into the room the grid leaves, its feet going down with the grid.
            playAreaFit->SetGrowth(pos.y / kHiddenY);
        } else if (coordiViewTransform) {
            engine::Vec3 p = coordiViewTransform->position();
            p.y += bToggle ? -kViewHideStep : kViewHideStep;
            coordiViewTransform->SetPosition(p);
        }
        co_await engine::WaitForSeconds{kSlideStepSeconds};
    }
    isHideScroll = false;
    ShowHideState(bToggle);
}

}  // namespace dressup
