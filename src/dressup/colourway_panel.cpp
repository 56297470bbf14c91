/*
 * Fills a fixed set of swatches from a list of catalogue positions and sizes the picture behind
 * them to fit. Show keeps a copy of that list in shown_, and the later calls (ColourwayAt, IconOf,
 * ShownWidth, OnSwatch) answer from it, so they describe the last Show. A tap goes from swatch
 * number to list position to GameManager, which does the choosing.
 */
#include "dressup/colourway_panel.h"

#include <algorithm>
#include <string>

#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace dressup {

namespace {
using DM = data::DataManager;

void Show(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void ColourwayPanel::Show(const DM& dm, int32_t c, const std::vector<int32_t>& colourways, int32_t chosen) {
    shown_ = colourways;
    const bool res = world().hasResources();
    for (size_t k = 0; k < swatches.size(); ++k) {
        Swatch& s = swatches[k];
        // The position is checked against the catalogue before it is used as an index; a swatch
        // that fails is hidden and keeps its old icon and name.
        const bool has = k < shown_.size() && c >= 0 && c < int32_t(dm.equipData.size()) && shown_[k] >= 0 &&
                         shown_[k] < int32_t(dm.equipData[size_t(c)].size());
        // The qualifier is needed because the member Show hides the helper of the same name.
        dressup::Show(s.object, has);
        if (!has) continue;
        const DM::EquipData& item = dm.equipData[size_t(c)][size_t(shown_[k])];
        s.object->name = "Colourway" + std::to_string(item.Id());
        if (s.icon) {
            if (res)
                s.icon->sprite =
                    world().resources().LoadBoundedSprite("Sprites/Icon/icon_" + std::to_string(item.Id()));
            s.icon->SetEnabled(s.icon->sprite != nullptr);
        }
        if (s.ring) dressup::Show(s.ring->gameObject(), shown_[k] == chosen);
        const bool locked = item.Adtype() == DM::Interstitial || item.Adtype() == DM::Reward;
        if (s.lock) dressup::Show(s.lock->gameObject(), locked);
    }
    FitBack();
}

void ColourwayPanel::FitBack() {
    if (!back) return;
    // Down to the lowest swatch shown and a margin as wide as the first swatch's, from the top;
    // across to the rightmost one and the same margin.
    float lowest = 0, margin = 0;
    // Positions count downward as negative y. With swatches 60 high at y -10 and -80, lowest is
    // -140 and margin 10, so the picture is 150 high.
    for (size_t k = 0; k < swatches.size() && k < shown_.size(); ++k)
        if (auto* rt = swatches[k].object ? swatches[k].object->GetComponent<ui::RectTransform>() : nullptr) {
            lowest = std::min(lowest, rt->anchoredPosition.y - rt->sizeDelta.y);
            if (k == 0) margin = -rt->anchoredPosition.y;
        }
    back->SetPinned({0, 1}, {0, 1}, {0, 0}, {ShownWidth(), -lowest + margin});
}

float ColourwayPanel::ShownWidth() const {
    float right = 0, margin = 0;
    for (size_t k = 0; k < swatches.size() && k < shown_.size(); ++k)
        if (auto* rt = swatches[k].object ? swatches[k].object->GetComponent<ui::RectTransform>() : nullptr) {
            // Swatches 60 wide at x 10 and 80 give right 140, and the margin of 10 makes the width
            // 150.
            right = std::max(right, rt->anchoredPosition.x + rt->sizeDelta.x);
            if (k == 0) margin = rt->anchoredPosition.x;
        }
    return right + margin;
}

int32_t ColourwayPanel::ColourwayAt(int k) const {
    return k >= 0 && k < int(shown_.size()) ? shown_[size_t(k)] : -1;
}

// Null when the position is not among the swatches shown or its swatch has no icon image.
render::SpriteHandle ColourwayPanel::IconOf(int32_t index) const {
    for (size_t k = 0; k < shown_.size() && k < swatches.size(); ++k)
        if (shown_[k] == index && swatches[k].icon) return swatches[k].icon->sprite;
    return nullptr;
}

void ColourwayPanel::OnSwatch(int k) {
    const int32_t index = ColourwayAt(k);
    // A swatch number past the list reads as -1 and the tap does nothing.
    if (index >= 0 && GameManager::instance) GameManager::instance->ChooseColourway(index);
}

}  // namespace dressup
