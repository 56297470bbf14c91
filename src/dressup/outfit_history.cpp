#include "dressup/outfit_history.h"

#include <algorithm>
#include <utility>

#include "character/equip_character.h"
#include "character/equip_visual_component.h"
#include "data/data_manager.h"
#include "data/list_item_data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/list_view.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace dressup {

namespace {
using DM = data::DataManager;

bool SameState(const GameManager::EquipState& a, const GameManager::EquipState& b) {
    return a.index == b.index && a.hairColor == b.hairColor;
}

bool Live(const engine::Transform* t) { return !t->gameObject()->destroyed(); }

int32_t* LayerOf(const GameManager& gm, int32_t c) {
    DM* dm = gm.Data();
    if (!dm) return nullptr;
    const int s = dm->characterSlot;
    if (s < 0 || s >= int(dm->layerState.size()) || c >= int32_t(dm->layerState[s].size())) return nullptr;
    return &dm->layerState[s][c];
}

// A sticker is named after its pet UID (at most nine digits); any other name is no sticker of ours.
int32_t StickerUID(const engine::GameObject& go) {
    if (go.name.empty() || go.name.size() > 9) return -1;
    int32_t v = 0;
    for (char ch : go.name) {
        if (ch < '0' || ch > '9') return -1;
        v = v * 10 + (ch - '0');
    }
    return v;
}

void RemoveSticker(engine::World& world, engine::GameObject* sticker) {
    // Its picture is let go at once, so the release at the end of the change can free it.
    if (auto* sr = sticker->GetComponent<render::SpriteRenderer>()) sr->sprite = nullptr;
    world.Destroy(sticker);
}

// The stickers: the ones that already stand in the right order stay (moved where they belong);
// from the first difference on, the rest go and the look's own are placed again.
void ApplyStickers(GameManager& gm, const std::vector<OutfitLook::Sticker>& want) {
    if (!gm.accessoryTransform) return;
    std::size_t k = 0;
    std::vector<engine::GameObject*> going;
    for (engine::Transform* t : gm.accessoryTransform->children()) {
        if (!Live(t)) continue;
        if (going.empty() && k < want.size() && StickerUID(*t->gameObject()) == want[k].UID) {
            t->localPosition = want[k].local;
            t->localScale = want[k].scale;
            ++k;
        } else {
            going.push_back(t->gameObject());
        }
    }
    // Outside a frame a destroy happens at once, so none runs while the children are walked.
    for (engine::GameObject* s : going) RemoveSticker(gm.world(), s);
    for (; k < want.size(); ++k)
        if (engine::GameObject* s = gm.PlaceSticker(want[k].UID, 0, 0)) {
            s->transform().localPosition = want[k].local;
            s->transform().localScale = want[k].scale;
        }
}

void RefreshMarks(GameManager& gm) {
    const int32_t c = gm.currentMainMenu;
    if (c < 1 || c >= int32_t(gm.equipState.size())) return;
    const int32_t chosen = gm.GridPosition(c, gm.equipState[c].index);
    // Only the rows whose mark changes are drawn again, as a tap on a cell does. Every mark is set
    // before any row is drawn: a row drawn at its first changed entry would show its second stale.
    std::vector<int32_t> rows;
    for (size_t p = 0; p < gm.m_EquipList.size(); ++p) {
        data::EquipItemData& e = *gm.m_EquipList[p];
        const bool marked = int32_t(p) == chosen;
        if (e.IsSelected == marked) continue;
        e.IsSelected = marked;
        const int32_t row = int32_t(p) / std::max(gm.m_countPerRow, 1);
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
    }
    if (gm.m_EquipView)
        for (int32_t row : rows) gm.m_EquipView->RefreshItem(row);
    // The design's swatches come, go or move their ring with the colourway now worn.
    gm.SetSideUIPosition(c);
    if (GameManager::isHairMenu(c) && gm.colorToggleGroup && gm.equipState[c].hairColor >= 1)
        if (engine::Transform* t = gm.colorToggleGroup->transform().GetChild(gm.equipState[c].hairColor - 1))
            if (auto* toggle = t->gameObject()->GetComponent<ui::Toggle>())
                toggle->SetIsOnWithoutNotify(true);
    if (gm.layerToggle)
        if (const int32_t* layer = LayerOf(gm, c); layer && data::Category(c).layerSwitch)
            gm.layerToggle->SetIsOnWithoutNotify(*layer == 1);
}

// Whether going from `was` to `now` made the screen draw the shirt again: put on or taken off, its
// layer switch flipped (the bare look follows the switch too), or, while one is worn, an outer
// coming or going.
bool ShirtRedrawn(const std::vector<GameManager::EquipState>& was, int32_t wasLayer,
                  const std::vector<GameManager::EquipState>& now, int32_t nowLayer) {
    constexpr int32_t kShirt = 10, kOuter = 11;
    if (int32_t(now.size()) <= kOuter || int32_t(was.size()) <= kOuter) return false;
    if (was[kShirt].index != now[kShirt].index || wasLayer != nowLayer) return true;
    return now[kShirt].index >= 0 && (was[kOuter].index >= 0) != (now[kOuter].index >= 0);
}
}  // namespace

bool operator==(const OutfitLook& a, const OutfitLook& b) {
    if (a.layers != b.layers || a.state.size() != b.state.size() || a.stickers.size() != b.stickers.size())
        return false;
    for (std::size_t c = 0; c < a.state.size(); ++c)
        if (!SameState(a.state[c], b.state[c])) return false;
    for (std::size_t i = 0; i < a.stickers.size(); ++i)
        if (a.stickers[i].UID != b.stickers[i].UID || !(a.stickers[i].local == b.stickers[i].local) ||
            !(a.stickers[i].scale == b.stickers[i].scale))
            return false;
    return true;
}

OutfitLook CaptureLook(const GameManager& gm) {
    OutfitLook look;
    look.state = gm.equipState;
    for (std::size_t i = 0; i < data::kLayerSwitchCategories.size(); ++i)
        if (const int32_t* layer = LayerOf(gm, data::kLayerSwitchCategories[i])) look.layers[i] = *layer;
    if (gm.accessoryTransform)
        for (engine::Transform* t : gm.accessoryTransform->children())
            if (Live(t))
                look.stickers.push_back({StickerUID(*t->gameObject()), t->localPosition, t->localScale});
    return look;
}

bool ShowsLook(const GameManager& gm, const OutfitLook& look) {
    if (gm.equipState.size() != look.state.size()) return false;
    for (std::size_t c = 0; c < look.state.size(); ++c)
        if (!SameState(gm.equipState[c], look.state[c])) return false;
    for (std::size_t i = 0; i < data::kLayerSwitchCategories.size(); ++i)
        if (const int32_t* layer = LayerOf(gm, data::kLayerSwitchCategories[i]);
            layer && *layer != look.layers[i])
            return false;
    std::size_t k = 0;
    if (gm.accessoryTransform)
        for (engine::Transform* t : gm.accessoryTransform->children()) {
            if (!Live(t)) continue;
            if (k >= look.stickers.size() || look.stickers[k].UID != StickerUID(*t->gameObject()) ||
                !(look.stickers[k].local == t->localPosition) || !(look.stickers[k].scale == t->localScale))
                return false;
            ++k;
        }
    return k == look.stickers.size();
}

void ApplyLook(GameManager& gm, const OutfitLook& look) {
    DM* dm = gm.Data();
    const int32_t n = int32_t(std::min(gm.equipState.size(), look.state.size()));
    if (!dm || n < 1) return;

    // What must be drawn again, judged against the selection as it stands before anything moves.
    std::array<bool, data::kCategoryCount> redraw{};
    std::array<bool, data::kLayerSwitchCategories.size()> layerChanged{};
    for (std::size_t i = 0; i < data::kLayerSwitchCategories.size(); ++i)
        if (int32_t* layer = LayerOf(gm, data::kLayerSwitchCategories[i]))
            layerChanged[i] = *layer != look.layers[i];
    for (int32_t c = 1; c < n && c < data::kCategoryCount; ++c) {
        const GameManager::EquipState &was = gm.equipState[c], &want = look.state[c];
        bool r = was.index != want.index;
        if (GameManager::isHairMenu(c) && want.index >= 0) r |= was.hairColor != want.hairColor;
        for (std::size_t i = 0; i < data::kLayerSwitchCategories.size(); ++i)
            if (data::kLayerSwitchCategories[i] == c && want.index >= 0) r |= layerChanged[i];
        // The shirt changes form when an outer comes or goes over it.
        if (c == DM::Shirt) {
            const int32_t* layer = LayerOf(gm, DM::Shirt);
            r = ShirtRedrawn(gm.equipState, layer ? *layer : 0, look.state, look.layers[0]);
        }
        redraw[c] = r;
    }

    // The new selection first, whole: the composer and the outfit rules read it while drawing.
    for (int32_t c = 0; c < n; ++c) gm.equipState[c] = look.state[c];
    for (std::size_t i = 0; i < data::kLayerSwitchCategories.size(); ++i)
        if (int32_t* layer = LayerOf(gm, data::kLayerSwitchCategories[i])) *layer = look.layers[i];

    character::EquipCharacter* ch = gm.equipCharacter;
    // `drew`: something went past the outfit controller, which finishes its own changes.
    bool drew = false, putOn = false, animated = false;
    for (int32_t c = 1; ch && c < n && c < data::kCategoryCount; ++c) {
        if (!redraw[c]) continue;
        const int32_t index = look.state[c].index;
        const int32_t UID = gm.GetUID(c, index);
        switch (c) {
            case DM::Body:
                if (UID >= 0) ch->SetSkin(UID);
                break;
            case DM::Pet:
                break;  // a Pet choice is only a mark; the stickers follow below
            case DM::Background:
                if (UID >= 0) ch->SetBackground(UID);
                break;
            case DM::Pose:
                // A pose is held only while its list is open.
                if (gm.currentMainMenu == DM::Pose && UID >= 0) ch->SetPose(UID);
                break;
            case DM::Shirt:
                if (UID >= 0) {
                    // Through the outfit controller, which keeps its own note of the sleeveless form.
                    ch->EquipButton(c, UID);
                    animated = true;
                    continue;
                }
                ch->SetEquip(dm->equipCode[c]);
                break;
            default:
                ch->SetEquip(UID >= 0 ? UID : dm->equipCode[c]);
                putOn |= UID >= 0;
                break;
        }
        drew = true;
    }
    if (ch && drew) {
        ch->ChangeSkinColorAll();
        if (putOn && !animated && ch->target) ch->target->StartPoseAnimation();
        ch->StartRoutine(ch->UnloadResourceAsset());
    }
    ApplyStickers(gm, look.stickers);
    RefreshMarks(gm);
}

// ---------------------------------------------------------------- the history

void OutfitHistory::Reset(OutfitLook now) {
    undo_.clear();
    redo_.clear();
    current_ = std::move(now);
}

bool OutfitHistory::Record(OutfitLook now) {
    if (now == current_) return false;
    undo_.push_back(std::move(current_));
    if (undo_.size() > kMaxSteps) undo_.pop_front();
    redo_.clear();
    current_ = std::move(now);
    return true;
}

const OutfitLook* OutfitHistory::Undo() {
    if (undo_.empty()) return nullptr;
    redo_.push_back(std::move(current_));
    current_ = std::move(undo_.back());
    undo_.pop_back();
    return &current_;
}

const OutfitLook* OutfitHistory::Redo() {
    if (redo_.empty()) return nullptr;
    undo_.push_back(std::move(current_));
    current_ = std::move(redo_.back());
    redo_.pop_back();
    return &current_;
}

}  // namespace dressup
