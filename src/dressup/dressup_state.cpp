/*
 * Reads the live dress-up screen into one JSON object. DumpScreen is the entry for the whole
 * screen: it takes DumpState's object and lays the stylist tools' keys over it. DumpState gathers
 * the selection, skeleton slots and stickers through the helpers above it and reads the panels and
 * views straight from GameManager. Parts of the layout that are absent mostly leave their key out,
 * so a reader must test for a key before using it.
 */
#include "dressup/dressup_state.h"

#include "character/equip_character.h"
#include "data/catalogue.h"
#include "data/data_manager.h"
#include "data/list_item_data.h"
#include "dressup/category_names.h"
#include "dressup/colourway_panel.h"
#include "dressup/game_manager.h"
#include "dressup/stylist_tools.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace dressup {

namespace {
using nlohmann::json;

json Selection(const GameManager& gm) {
    json out = json::array();
    // Starts at 1 because category 0 is reserved. The array is therefore one off from the category
    // number: category 3 is entry 2, and its "category" field should be used to find it.
    for (int32_t c = 1; c < int32_t(gm.equipState.size()); ++c) {
        const GameManager::EquipState& s = gm.equipState[c];
        json e{
            {"category", c}, {"index", s.index}, {"UID", gm.GetUID(c, s.index)}, {"hairColor", s.hairColor}};
        // The name table has its own length, so a category beyond it is still listed, only without
        // a name.
        if (c < data::kCategoryCount) e["name"] = std::string(data::kCategoryNames[c]);
        out.push_back(std::move(e));
    }
    return out;
}

skeleton::SkeletonAnimation* SkeletonOf(character::EquipCharacter* ch) {
    auto* view = ch ? ch->GetComponent<skeleton::SkeletonAnimation>() : nullptr;
    // A view that is not valid counts as no view, which keeps callers from reaching into its
    // skeleton or animation state.
    return view && view->valid() ? view : nullptr;
}

json Slots(skeleton::SkeletonAnimation* view) {
    json out = json::array();
    if (!view) return out;
    for (const skeleton::Slot& slot : view->skeleton().Slots()) {
        json e{{"slot", slot.data->name}};
        if (slot.attachment) {
            e["attachment"] = slot.attachment->name;
            // An attachment without a sprite gives an empty string, while a slot with no
            // attachment gives a null attachment and no "sprite" key, so the two cases stay
            // distinct.
            e["sprite"] = slot.attachment->sprite ? slot.attachment->sprite->name : "";
        } else {
            e["attachment"] = nullptr;
        }
        e["color"] = {slot.color.r, slot.color.g, slot.color.b, slot.color.a};
        out.push_back(std::move(e));
    }
    return out;
}

json Stickers(const GameManager& gm) {
    json out = json::array();
    if (!gm.accessoryTransform) return out;
    for (engine::Transform* t : gm.accessoryTransform->children()) {
        // A destroyed object can still be among the children, and must not be reported as a
        // sticker.
        if (t->gameObject()->destroyed()) continue;
        const engine::Vec3 p = t->position();
        // x and y are where the sticker stands now; recordX and recordY are the coordinates for
        // the stored outfit, taken with the view at rest. The pairs can differ while the view is
        // moved or scaled.
        const engine::Vec2 r = gm.StickerRecordPosition(*t);
        out.push_back({{"name", t->gameObject()->name},
                       {"x", p.x},
                       {"y", p.y},
                       {"scale", t->localScale.x},
                       {"recordX", r.x},
                       {"recordY", r.y}});
    }
    return out;
}
}  // namespace

json DumpSkeletonSlots(skeleton::SkeletonAnimation* view) {
    // An invalid view gives the same empty array as a null one.
    return Slots(view && view->valid() ? view : nullptr);
}

json DumpState(GameManager& gm) {
    json j;
    j["currentMainMenu"] = gm.currentMainMenu;
    using DM = data::DataManager;
    const DM* dm = gm.Data();
    if (dm) {
        j["characterSlot"] = dm->characterSlot;
        const int s = dm->characterSlot;
        // Both the slot and, below, each category are checked against the stored rows, so a slot
        // out of range leaves "layerState" out altogether.
        if (s >= 0 && s < int(dm->layerState.size())) {
            json layers = json::object();
            for (int c : data::kLayerSwitchCategories)
                if (c < int(dm->layerState[s].size())) layers[std::to_string(c)] = dm->layerState[s][c];
            j["layerState"] = layers;
        }
    }
    j["selection"] = Selection(gm);
    json marked = json::array();
    // These marks come from the grid's own item data, apart from the selection above, so a dump
    // can show whether the two agree.
    for (const auto& e : gm.m_EquipList)
        if (e->IsSelected) marked.push_back(e->Id());
    j["gridMarked"] = marked;
    skeleton::SkeletonAnimation* view = SkeletonOf(gm.equipCharacter);
    j["slots"] = Slots(view);
    // Track 0 is the one read; with nothing playing there, "animation" is left out.
    if (view)
        if (skeleton::TrackEntry* t = view->state().GetCurrent(0))
            j["animation"] = std::string(t->AnimationName());
    j["stickers"] = Stickers(gm);
    if (gm.sideUITransform) j["sidePanelX"] = gm.sideUITransform->anchoredPosition.x;
    if (gm.colorPanel) j["colorPanelShown"] = gm.colorPanel->activeSelf();
    if (dm && gm.colourwayPanel && gm.colourwayPanel->gameObject()->activeSelf()) {
        // The swatches shown, in their order: the colourway's UID, ringed, locked.
        json swatches = json::array();
        const int32_t c = gm.currentMainMenu;
        // ColourwayAt returns -1 past the end of the list, which stops the loop. Three colourways
        // are read at k 0, 1 and 2, and k 3 ends it.
        for (int k = 0; gm.colourwayPanel->ColourwayAt(k) >= 0; ++k) {
            const int32_t i = gm.colourwayPanel->ColourwayAt(k);
            // The panel holds bare list positions without their category, so this index is right
            // only while the panel was filled for currentMainMenu.
            const auto& item = dm->equipData[size_t(c)][size_t(i)];
            swatches.push_back(
                {{"uid", item.Id()},
                 {"chosen", i == gm.equipState[size_t(c)].index},
                 {"locked", item.Adtype() == DM::Interstitial || item.Adtype() == DM::Reward}});
        }
        j["colourways"] = swatches;
    }
    if (gm.gameUITransform) j["gameUIY"] = gm.gameUITransform->anchoredPosition.y;
    if (gm.coordiViewTransform) {
        const engine::Vec3 p = gm.coordiViewTransform->position();
        j["viewPosition"] = {p.x, p.y};
    }
    if (gm.hideToggle) j["hideToggleOn"] = gm.hideToggle->isOn();
    if (gm.coordiViewTransform) j["viewScale"] = gm.coordiViewTransform->localScale.x;
    // The popup panels switched on, hidden root or not: only one may ever be.
    json panels = json::array();
    if (gm.PopupObject)
        for (engine::Transform* t : gm.PopupObject->transform().children())
            if (t->gameObject()->activeSelf()) panels.push_back(t->gameObject()->name);
    j["popupPanels"] = panels;
    if (gm.m_MenuView) j["menuScroll"] = gm.m_MenuView->scrollPosition();
    if (gm.m_EquipView) j["gridScroll"] = gm.m_EquipView->scrollPosition();
    j["isSideScroll"] = gm.isSideScroll;
    j["isHideScroll"] = gm.isHideScroll;
    if (CategoryNames* names = gm.world().FindObjectOfType<CategoryNames>(true)) {
        if (names->header) j["categoryName"] = names->header->shownText();
        // Null while the bubble is hidden, so the key is there whenever the screen has a
        // CategoryNames.
        j["categoryTip"] =
            names->tipCategory() >= 0 && names->tipText ? json(names->tipText->shownText()) : json(nullptr);
    }
    return j;
}

nlohmann::json DumpScreen(engine::World& world) {
    GameManager* gm = GameManager::instance;
    // Becomes a JSON null, not an empty object, which tells a screen that is not up from one with
    // little to report.
    if (!gm) return nullptr;
    nlohmann::json j = DumpState(*gm);
    const nlohmann::json tools = DumpStylist(world);
    // Assignment by key means a tool's entry replaces one of the same name from DumpState, so new
    // keys on either side must differ.
    for (auto it = tools.begin(); it != tools.end(); ++it) j[it.key()] = *it;
    return j;
}

}  // namespace dressup
