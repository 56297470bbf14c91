/*
 * Turns the character-select screen's present state into one JSON object. DumpState takes the slot
 * numbers and layer switches from the data manager, then the list, arrows and loading animation
 * from the screen, and passes each of the two preview objects to Preview. An absent part leaves
 * its key out, or shows as null or a resting value, and the rest of the dump goes on.
 */
#include "select/select_dump.h"

#include "character/equip_visual_component.h"
#include "data/data_manager.h"
#include "dressup/dressup_state.h"
#include "platform/engine/game_object.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/ui/image.h"
#include "platform/ui/list_view.h"
#include "select/character_select.h"
#include "select/load_character.h"

namespace charselect {

namespace {
using nlohmann::json;
using DM = data::DataManager;

// A missing button reads as not shown and a missing image as alpha 0, the same as a hidden or
// fully transparent arrow.
json Arrow(const engine::GameObject* button, const ui::Image* image) {
    return {{"shown", button && button->activeSelf()}, {"alpha", image ? image->color.a : 0.f}};
}

json Preview(engine::GameObject* go, LoadCharacter* loader) {
    if (!go) return nullptr;
    json j{{"name", go->name}, {"active", go->activeSelf()}, {"x", go->transform().position().x}};
    // Without a loader this is -1, which is also what a loader holds before its first load.
    j["currentCharacterSlot"] = loader ? loader->currentCharacterSlot : -1;
    j["loading"] = loader && loader->loading();
    auto* view = go->GetComponent<skeleton::SkeletonAnimation>();
    // The "animation" key exists only when track 0 has an entry, so a reader must allow for its
    // absence.
    if (view && view->valid())
        if (skeleton::TrackEntry* t = view->state().GetCurrent(0))
            j["animation"] = std::string(t->AnimationName());
    j["slots"] = dressup::DumpSkeletonSlots(view);
    return j;
}
}  // namespace

json DumpState(CharacterSelect& s) {
    const DM* dm = s.Data();
    json j;
    if (dm) {
        j["characterSlot"] = dm->characterSlot;
        j["characterSlotMax"] = dm->characterSlotMax;
        const int slot = dm->characterSlot;
        if (slot >= 0 && slot < int(dm->layerState.size())) {
            const auto& row = dm->layerState[size_t(slot)];
            // Made an object up front, so that a row with no matching category gives {} and not
            // null.
            json layers = json::object();
            for (int c : data::kLayerSwitchCategories)
                if (c < int(row.size())) layers[std::to_string(c)] = row[size_t(c)];
            j["layerState"] = layers;
        }
    }
    j["currentCharacterObject"] = s.currentCharacterObject;
    j["isCharacterLoading"] = s.isCharacterLoading;
    if (ui::ListView* v = s.m_view) {
        json marked = json::array();
        // List ids count from 1 and characterSlot from 0, so slot 2 appears here as 3.
        for (const auto& e : s.list())
            if (e->IsSelected) marked.push_back(e->Id());
        j["list"] = {{"itemCount", v->itemCount()},
                     {"firstShown", v->firstShownIndex()},
                     {"lastShown", v->lastShownIndex()},
                     {"scroll", v->scrollPosition()},
                     {"marked", marked}};
    }
    j["prev"] = Arrow(s.prevButton, s.prevImage());
    j["next"] = Arrow(s.nextButton, s.nextImage());
    j["loadingShown"] = s.loadingAnimation && s.loadingAnimation->activeSelf();
    json previews = json::array();
    for (int i = 0; i < 2; ++i)
        previews.push_back(Preview(s.characterObject[size_t(i)], s.loadCharacterScript[size_t(i)]));
    j["previews"] = previews;
    return j;
}

}  // namespace charselect
