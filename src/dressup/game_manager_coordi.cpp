// Saving and loading the current slot's outfit record (format in outfit_record.h).
//
// The loader never trusts the store: a value that is not in the writer's form leaves its category
// (or its sticker) in the fresh state, and a UID that the catalogue no longer has counts as nothing
// chosen. Only then do the composer calls follow, so the composer only ever sees items it knows.
#include <string>

#include "character/equip_character.h"
#include "character/equip_visual_component.h"
#include "data/data_manager.h"
#include "data/outfit_record.h"
#include "dressup/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/store/prefs.h"
#include "services/ad_manager.h"
#include "shell/cdrag.h"

namespace dressup {

namespace {
using DM = data::DataManager;

int32_t CategoryCount(const std::vector<GameManager::EquipState>& state, const DM& dm) {
    return int32_t(std::min(state.size(), dm.equipCode.size()));
}
}  // namespace

data::record::OutfitValues GameManager::CurrentOutfit() const {
    data::record::OutfitValues out;
    DM* dm = Data();
    if (!dm) return out;
    const int32_t slot = dm->characterSlot;
    const int32_t n = std::min<int32_t>(CategoryCount(equipState, *dm), int32_t(out.values.size()));
    if (n < 2) return out;
    for (int32_t c = 1; c < n; ++c) {
        std::string& value = out.values[size_t(c)];
        const int32_t UID = GetUID(c, equipState[c].index);
        if (isHairMenu(c)) {
            value = UID >= 0 ? data::record::HairValue(UID, equipState[c].hairColor) : "-1";
        } else if (data::Category(c).sticker) {
            if (accessoryTransform)
                for (engine::Transform* t : accessoryTransform->children()) {
                    if (t->gameObject()->destroyed()) continue;  // removed this frame
                    const engine::Vec2 p = StickerRecordPosition(*t);
                    data::record::AppendSticker(value, t->gameObject()->name, p.x, p.y, StickerScale(*t),
                                                StickerFlip(*t));
                }
            if (value.empty()) value = "-1";
        } else {
            value = std::to_string(UID);
            if (slot >= 0 && slot < int32_t(dm->layerState.size()) &&
                c < int32_t(dm->layerState[slot].size()))
                out.layers[size_t(c)] = dm->layerState[slot][c];
        }
    }
    return out;
}

bool GameManager::SaveCoordi() {
    DM* dm = Data();
    // Nothing to save is nothing lost.
    if (!dm || !world().hasPrefs()) return true;
    const data::record::OutfitValues outfit = CurrentOutfit();
    // The record and the end of its draft go together: a draft never outlives the save it preceded.
    const bool kept = world().prefs().Batch([&](store::PrefStore& prefs) {
        data::record::WriteOutfit(prefs, dm->characterSlot, dm->equipCode, outfit);
        data::record::DropDraft(prefs, dm->characterSlot, dm->equipCode);
    });
    if (!kept) return false;
    keptOutfit_ = outfit;
    if (services::AdManager* ads = Ads()) ads->ShowToast(DM::Saved);
    return true;
}

bool GameManager::HasUnsavedChanges() const {
    const data::record::OutfitValues now = CurrentOutfit();
    return now.values != keptOutfit_.values || now.layers != keptOutfit_.layers;
}

bool GameManager::KeepDraft() {
    DM* dm = Data();
    if (!dm || !world().hasPrefs() || !HasUnsavedChanges()) return false;
    const data::record::OutfitValues outfit = CurrentOutfit();
    if (!data::record::WriteDraft(world().prefs(), dm->characterSlot, dm->equipCode, outfit)) return false;
    keptOutfit_ = outfit;
    return true;
}

void GameManager::OnSuspend() { KeepDraft(); }

void GameManager::ForgetUnsaved() {
    DM* dm = Data();
    if (!dm) return;
    if (world().hasPrefs()) data::record::DropDraft(world().prefs(), dm->characterSlot, dm->equipCode);
    // The layer switches live beside the screen: the unsaved ones go too, or the next way in (which
    // reads only the stored ones) would show them. The saved ones over the fresh ones.
    const int32_t slot = dm->characterSlot;
    if (slot < 0 || slot >= int32_t(dm->layerState.size())) return;
    for (int32_t c : data::kLayerSwitchCategories)
        if (c < int32_t(dm->layerState[size_t(slot)].size()))
            dm->layerState[size_t(slot)][size_t(c)] = data::Category(c).layerOn;
    if (world().hasPrefs()) data::record::ReadLayerSwitches(world().prefs(), *dm, slot);
}

void GameManager::DiscardDraft() {
    ForgetUnsaved();
    if (DM* dm = Data()) dm->LoadScene(2);
}

void GameManager::LoadCoordi(std::string_view prefix) {
    DM* dm = Data();
    if (!dm || !world().hasPrefs()) return;
    const store::PrefStore& prefs = world().prefs();
    const int32_t slot = dm->characterSlot;
    const int32_t n = CategoryCount(equipState, *dm);
    auto keyOf = [&](int32_t c) {
        return std::string(prefix) + data::record::CategoryKey(slot, dm->equipCode[c]);
    };

    // The outer and the skirt first, without dressing: the shirt and pants rules ask for them.
    for (int32_t c : {int32_t(DM::Outer), int32_t(DM::Skirt)}) {
        if (c >= n) continue;
        const std::string key = keyOf(c);
        const auto UID = prefs.HasKey(key) ? data::record::ParseInt(prefs.GetString(key)) : std::nullopt;
        equipState[c].index = UID ? GetIndex(c, *UID) : -1;
    }
    // Then every category in order; one without a key keeps its fresh state.
    for (int32_t c = 1; c < n; ++c) {
        const std::string key = keyOf(c);
        if (!prefs.HasKey(key)) continue;
        const std::string value = prefs.GetString(key);
        if (isHairMenu(c))
            LoadHair(c, value);
        else if (data::Category(c).sticker)
            LoadStickers(value);
        else
            LoadItem(c, value);
    }
    if (equipCharacter && equipCharacter->target) equipCharacter->target->ReStartIdleAnimation();
}

void GameManager::LoadHair(int32_t c, const std::string& value) {
    const data::record::Hair hair = data::record::ParseHair(value, hairColorCount());
    if (hair.kind == data::record::Hair::Invalid) return;
    if (hair.kind == data::record::Hair::Item) {
        if (DM::IsDefaultEquip(c, hair.UID, hair.colour)) return;
        const int32_t index = GetIndex(c, hair.UID);
        if (index >= 0) {
            equipState[c].index = index;
            equipState[c].hairColor = hair.colour;
            if (equipCharacter) equipCharacter->EquipButton(c, hair.UID);
            return;
        }
        // An item the catalogue no longer has: as if nothing had been chosen.
    }
    if (data::Category(c).bareLook) {
        equipState[c].index = -1;
        if (equipCharacter) equipCharacter->EquipButton(c, Data()->equipCode[c]);  // the bare look
    }
}

void GameManager::LoadStickers(const std::string& value) {
    DM* dm = Data();
    // No more than play could have placed: a longer record (a hand edit) shows its first ones.
    for (const data::record::Sticker& s : data::record::ParseStickers(value)) {
        if (std::size_t(StickerCount()) >= data::record::kMaxStickers) break;
        if (dm->CategoryOf(s.UID) == DM::Pet && GetIndex(DM::Pet, s.UID) >= 0)
            if (engine::GameObject* sticker = PlaceSticker(s.UID, s.x, s.y)) {
                SetStickerLook(sticker->transform(), s.scale, s.flip);
                // Grown, it may reach past the view's edge.
                if (auto* drag = sticker->GetComponent<shell::CDrag>()) drag->KeepInsideBounds();
            }
    }
}

void GameManager::LoadItem(int32_t c, const std::string& value) {
    DM* dm = Data();
    const auto parsed = data::record::ParseInt(value);
    if (!parsed) return;
    const int32_t UID = *parsed;
    if (UID >= 1) {
        if (DM::IsDefaultEquip(c, UID, 0)) {
            // The fresh state already shows it, but the fresh shirt shows its layer switched on: a
            // slot saved with the switch off must come back off.
            const int32_t slot = dm->characterSlot;
            if (c == DM::Shirt && equipCharacter && slot >= 0 && slot < int32_t(dm->layerState.size()) &&
                dm->layerState[slot][c] != 1)
                equipCharacter->SetEquipLayer(UID);
            return;
        }
        const int32_t index = GetIndex(c, UID);
        if (index >= 0) {
            equipState[c].index = index;
            if (!equipCharacter || c == DM::Pose) return;  // a pose is held only while its list is open
            if (c == DM::Background) {
                equipCharacter->SetBackground(UID);
                if (world().hasResources()) world().resources().UnloadUnusedAssets();
            } else if (c == DM::Body) {
                equipCharacter->SetSkin(UID);
            } else {
                equipCharacter->EquipButton(c, UID);
            }
            return;
        }
        // Unknown to the catalogue: nothing chosen, as below.
    }
    if (c == DM::Shirt) {
        equipState[c].index = -1;
        if (equipCharacter) equipCharacter->EquipButton(c, dm->equipCode[c]);  // the bare shirt look
    } else if (c == DM::Pants) {
        equipState[c].index = -1;
        // A chosen skirt has already put the bare pants on.
        if (equipCharacter && equipState[DM::Skirt].index < 0)
            equipCharacter->EquipButton(c, dm->equipCode[c]);
    }
}

}  // namespace dressup
