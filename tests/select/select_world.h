#pragma once
// Character select on the real engine (support/game_world.h), with the helpers its tests share:
// the screen's controller and previews, and outfit records written the way the dress-up screen
// writes them.
#include <string>

#include "data/data_enums.h"
#include "data/outfit_record.h"
#include "platform/skeleton/skeleton_animation.h"
#include "select/character_select.h"
#include "select/load_character.h"
#include "support/game_world.h"

namespace charselect::test {

using DM = data::DataManager;
using testing_support::GameWorld;

inline CharacterSelect* Screen(GameWorld& g) {
    engine::GameObject* go = g.world().Find("CharacterSelect");
    return go ? go->GetComponent<CharacterSelect>() : nullptr;
}

inline LoadCharacter* Loader(GameWorld& g, int i) {
    CharacterSelect* s = Screen(g);
    return s && s->characterObject[size_t(i)] ? s->characterObject[size_t(i)]->GetComponent<LoadCharacter>()
                                              : nullptr;
}

// The attachment a preview's skeleton slot shows, by the sprite it draws ("" for none).
inline std::string SlotSprite(engine::GameObject* preview, const std::string& slotName) {
    auto* view = preview ? preview->GetComponent<skeleton::SkeletonAnimation>() : nullptr;
    if (!view || !view->valid()) return "?";
    for (const skeleton::Slot& slot : view->skeleton().Slots())
        if (slot.data->name == slotName)
            return slot.attachment && slot.attachment->sprite ? slot.attachment->sprite->name : "";
    return "?";
}

inline void Put(store::PrefStore& prefs, int slot, int category, const std::string& value) {
    prefs.SetString(data::record::CategoryKey(slot, category * 1000), value);
}

// A record for all 24 categories with item 2 of each (hair in colour 5), a sticker, and the three
// layer switches: what a save of a fully dressed character writes (pants, so no skirt: "-1").
inline void PutFullRecord(store::PrefStore& prefs, int slot, int shirtLayer = 1) {
    for (int c = 1; c <= 24; ++c) {
        const int uid = c * 1000 + 2;
        if (c >= 7 && c <= 9)
            Put(prefs, slot, c, data::record::HairValue(uid, 5));
        else if (c == 12)
            Put(prefs, slot, c, "-1");
        else if (c == 22)
            Put(prefs, slot, c, "22002,1.25,1.5");
        else
            Put(prefs, slot, c, std::to_string(uid));
    }
    prefs.SetString(data::record::LayerKey(slot, 10000), std::to_string(shirtLayer));
    prefs.SetString(data::record::LayerKey(slot, 15000), "1");
    prefs.SetString(data::record::LayerKey(slot, 17000), "1");
}

}  // namespace charselect::test
