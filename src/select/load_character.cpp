#include "select/load_character.h"

#include "character/equip_visual_component.h"
#include "data/data_manager.h"
#include "data/outfit_record.h"
#include "dressup/main_game_layout.h"
#include "platform/engine/game_object.h"
#include "platform/engine/html_color.h"
#include "platform/engine/world.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/store/prefs.h"

namespace charselect {

namespace {
using DM = data::DataManager;
// The swatches of the side panel: a stored colour outside them is not one the game wrote.
constexpr int kHairColours = dressup::MainGameFrame::kHairColours;
}  // namespace

void LoadCharacter::Start() {
    // While the object is still active, so the composer captures the template attachments.
    EquipSystem::Start();
    const DM* dm = Data();
    count = dm ? int(dm->equipCode.size()) : 0;
    currentCharacterSlot = -1;
    if (gameObject()->name == "0")
        StartRoutine(LoadCoordi(false));
    else
        gameObject()->SetActive(false);
}

int LoadCharacter::IndexOf(int c, int uid) const {
    const DM* dm = Data();
    if (!dm || uid < 1 || dm->CategoryOf(uid) != c || c >= int(dm->equipData.size())) return -1;
    const auto& items = dm->equipData[size_t(c)];
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Id() == uid) return int(i);
    return -1;
}

character::OutfitState::Choice LoadCharacter::Chosen(int32_t c) const {
    return c >= 0 && c < int32_t(worn_.size()) ? worn_[size_t(c)].choice : Choice{};
}

int32_t LoadCharacter::HairColour(int32_t c) const {
    return c >= 0 && c < int32_t(worn_.size()) ? worn_[size_t(c)].hairColour : Worn{}.hairColour;
}

void LoadCharacter::TakeOff(int32_t c) {
    if (c >= 0 && c < int32_t(worn_.size())) worn_[size_t(c)].choice = {};
}

void LoadCharacter::SetHairColour(int32_t c, int32_t colour) {
    if (c >= 0 && c < int32_t(worn_.size())) worn_[size_t(c)].hairColour = colour;
}

void LoadCharacter::ResetToFresh() {
    worn_.assign(size_t(count), Worn{});
    // The skin tone a fresh character starts in (Body item 1), not white: the pack paints its skin
    // sprites neutral and tints them.
    color = {1, 1, 1, 1};
    if (!skinColor.empty()) engine::TryParseHtmlColor(skinColor.front(), color);
    if (!target || !target->equipsSkin) return;
    // Back to the fresh outfit of the template skin, not to the skeleton's bare default: nothing of
    // the earlier outfit stays, and skipped default items look as the dress-up screen shows them.
    target->equipsSkin->Clear();
    if (target->skeletonView && target->skeletonView->valid())
        if (auto templ = target->skeletonView->skeleton().Data().FindSkin(target->templateSkinName))
            target->equipsSkin->CopyFrom(*templ);
    target->RefreshSkeletonAttachments();
}

void LoadCharacter::ApplyValue(int c, const std::string& value, int slot) {
    DM* dm = Data();
    const int code = dm->equipCode[size_t(c)];
    if (data::Category(c).hair) {
        splitCount = 0;
        for (char ch : value) splitCount += ch == '|';
        const data::record::Hair hair = data::record::ParseHair(value, kHairColours);
        if (hair.kind == data::record::Hair::Invalid) return;
        const int index = hair.kind == data::record::Hair::Item ? IndexOf(c, hair.UID) : -1;
        if (index >= 0) {
            dataArr = {std::to_string(hair.UID), std::to_string(hair.colour)};
            Choose(c, hair.UID, index);
            SetHairColour(c, hair.colour);
            if (!DM::IsDefaultEquip(c, hair.UID, hair.colour)) SetEquip(hair.UID, hair.colour);
            return;
        }
        // "-1", or an item the catalogue does not have: nothing chosen.
        if (data::Category(c).bareLook) SetEquip(code);
        return;
    }
    if (c == petIndex || c == backgroundIndex || c == poseIndex) return;
    if (data::Category(c).layerSwitch) {
        layerKey = data::record::LayerKey(slot, code);
        const store::PrefStore& prefs = world().prefs();
        if (prefs.HasKey(layerKey))
            if (const auto on = data::record::ParseLayer(prefs.GetString(layerKey)))
                dm->layerState[size_t(slot)][size_t(c)] = *on;
    }
    const auto parsed = data::record::ParseInt(value);
    if (!parsed) return;  // not in the writer's form: the category stays fresh
    UID = *parsed;
    const int index = IndexOf(c, UID);
    if (index < 0) {
        if (data::Category(c).bareLook) SetEquip(code);  // the bare look
        return;
    }
    Choose(c, UID, index);
    if (DM::IsDefaultEquip(c, UID, 0)) {
        // The fresh shirt is already on, but as the template draws it: sleeved and layered.
        if (c == shirtIndex && outerUID_ >= 1 && !dm->IsSleevelessOuter(outerUID_))
            SetEquipShirt(UID);
        else if (c == shirtIndex && dm->layerState[size_t(slot)][size_t(c)] != 1)
            SetEquipLayer(UID);
        return;
    }
    if (c == bodyIndex)
        SetSkin(UID);
    else if (c == shirtIndex && outerUID_ >= 1 && !dm->IsSleevelessOuter(outerUID_))
        SetEquipShirt(UID);
    else
        SetEquip(UID);
}

engine::Routine LoadCharacter::LoadCoordi(bool isDelay) {
    DM* dm = Data();
    if (!dm || !world().hasPrefs()) co_return;
    const int s = dm->characterSlot;
    if (s < 0 || s >= int(dm->layerState.size())) co_return;
    loading_ = true;
    isDelay_ = isDelay;
    const store::PrefStore& prefs = world().prefs();

    key = data::record::CategoryKey(s, dm->equipCode[DM::Outer]);
    outerUID_ = -1;
    if (prefs.HasKey(key))
        if (const auto outer = data::record::ParseInt(prefs.GetString(key));
            outer && IndexOf(DM::Outer, *outer) >= 0)
            outerUID_ = *outer;
    dataArr.clear();
    currentCharacterSlot = s;
    ResetToFresh();

    for (loop_ = 1; loop_ < count; ++loop_) {
        key = data::record::CategoryKey(s, dm->equipCode[size_t(loop_)]);
        if (!prefs.HasKey(key)) continue;
        ApplyValue(loop_, prefs.GetString(key), s);
        if (isDelay_) co_await engine::NextFrame{};
    }
    ChangeSkinColorAll();
    loading_ = false;
    StartRoutine(UnloadResourceAsset());
}

void LoadCharacter::initPose() {
    if (target) target->ReStartIdleAnimation();
}

}  // namespace charselect
