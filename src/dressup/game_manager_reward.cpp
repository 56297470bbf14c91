// Unlocking a locked item: a ticket or an advertisement, then the grant and the item-get popup.
#include <string>
#include <utility>

#include "character/equip_character.h"
#include "data/data_manager.h"
#include "data/list_item_data.h"
#include "dressup/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/html_color.h"
#include "platform/engine/world.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/list_view.h"
#include "services/ad_manager.h"
#include "shell/popup.h"
#include "shell/skip_ticket.h"
#include "shell/sound_manager.h"

namespace dressup {

namespace {
using DM = data::DataManager;

// The item picture of the item-get page: the first child of the page's second child.
ui::Image* ItemPicture(engine::GameObject* popupRoot) {
    engine::GameObject* page = popupRoot ? popupRoot->GetChild(shell::Popup::GetItem) : nullptr;
    engine::GameObject* card = page ? page->GetChild(1) : nullptr;
    engine::GameObject* picture = card ? card->GetChild(0) : nullptr;
    return picture ? picture->GetComponent<ui::Image>() : nullptr;
}
}  // namespace

void GameManager::UnlockPendingItem(int32_t index) {
    DM* dm = Data();
    services::AdManager* ads = Ads();
    const int32_t c = currentMainMenu;
    if (!dm || !ads || c < 0 || c >= int32_t(dm->equipData.size()) || index < 0 ||
        index >= int32_t(dm->equipData[c].size()))
        return;
    if (skipTicket && skipTicket->isTicket()) {
        // No advertisement, whichever the ad type: the grant follows at the end of this frame and
        // spends the ticket with the unlock.
        isRewardByTicket = true;
        ads->UserEarnedReward();
        return;
    }
    switch (dm->equipData[c][index].Adtype()) {
        case DM::Interstitial:
            ads->showInterstitial();
            break;
        case DM::Reward:
            ads->showReward();
            break;
        default:
            break;
    }
}

engine::Routine GameManager::EarnedRewardAD() {
    // From here to the grant, taps on locked items wait: the reward in DataManager is this one's.
    isRewardPending = true;
    co_await engine::EndOfFrame{};
    isRewardPending = false;
    const bool byTicket = std::exchange(isRewardByTicket, false);
    DM* dm = Data();
    if (!dm || dm->rewardType != DM::GetItem) co_return;
    // A grant paid with a ticket needs the ticket still there; one that cannot be granted keeps it.
    if (byTicket && !(skipTicket && skipTicket->isTicket())) co_return;
    // The category the item was tapped in, not the one shown now: the player may have moved on
    // between the tap (or the ad) and the grant.
    const int32_t c = dm->rewardCategory;
    const int32_t i = dm->rewardIndex;
    if (c < 1 || c >= int32_t(equipState.size()) || c >= int32_t(dm->equipData.size()) || i < 0 ||
        i >= int32_t(dm->equipData[c].size()) || dm->equipData[c][i].Id() != dm->rewardUID)
        co_return;
    const int32_t old = equipState[c].index;

    dm->equipData[c][i].SetAdtype(DM::None);
    // The ticket and the unlock reach the file together or not at all.
    world().prefs().Batch([&](store::PrefStore& prefs) {
        if (byTicket) skipTicket->UseTicket();
        prefs.SetInt("item_" + std::to_string(dm->rewardUID), 1);
    });
    // The grid shows the marks only while it shows that category; otherwise they are rebuilt from
    // equipState when the player comes back to it.
    if (currentMainMenu == c) {
        // The item chosen before loses its mark (not the design just granted, should it be the same).
        if (old >= 0 && DesignOf(c, old) != DesignOf(c, i)) Unmark(old);
        if (const int32_t p = GridPosition(c, i); p >= 0) {
            data::EquipItemData& cell = *m_EquipList[size_t(p)];
            cell.IsSelected = true;
            if (cell.Index() == i) cell.SetAdType(DM::None);
            if (m_EquipView) m_EquipView->RefreshItem(p / m_countPerRow);
        }
    }
    equipState[c].index = i;
    if (currentMainMenu == c) SetSideUIPosition(c);

    if (ui::Image* picture = ItemPicture(PopupObject)) {
        picture->sprite = dm->rewardSprite;
        // Skin colours share one figure, tinted like their grid cell.
        picture->color = {1, 1, 1, 1};
        if (c == DM::Body && equipCharacter && i < int32_t(equipCharacter->skinColor.size()))
            engine::TryParseHtmlColor(equipCharacter->skinColor[i], picture->color);
    }
    if (popupScript) {
        popupScript->popupState = shell::Popup::GetItem;
        popupScript->OpenPopup();
    }
    StartRoutine(EffectgetAnimation());
}

engine::Routine GameManager::EffectgetAnimation() {
    co_await engine::EndOfFrame{};
    // With reduce motion the card shows the item alone, without the burst behind it.
    const data::DataManager* dm = Data();
    const bool still = dm && dm->reduceMotion == 1;
    if (effectgetSkeleton && effectgetSkeleton->valid()) {
        effectgetSkeleton->gameObject()->SetActive(!still);
        effectgetSkeleton->state().ClearTracks();
        effectgetSkeleton->skeleton().SetToSetupPose();
        if (!still) effectgetSkeleton->state().SetAnimation(0, "effect", false);
    }
    if (shell::SoundManager* sound = shell::SoundManager::instance) sound->PlaySound(sound->itemGetSound);
}

}  // namespace dressup
