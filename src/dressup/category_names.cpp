/*
 * Keeps the grid header on the current category's name and shows a menu cell's name in a bubble
 * while that cell is held. MenuCellName reports the touch to Pressed, which stores the cell, time
 * and place. Update then checks these, calls ShowTip once the hold is long enough, and hides the
 * bubble when the press ends. Both labels are given a localization key from KeyOf, not finished
 * text.
 */
#include "dressup/category_names.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dressup/game_manager.h"
#include "dressup/menu_item_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace dressup {

std::string CategoryNames::KeyOf(int32_t category) { return "Category_" + std::to_string(category); }

void CategoryNames::Update() {
    const GameManager* gm = GameManager::instance;
    if (header && gm && gm->currentMainMenu >= 1) {
        const std::string key = KeyOf(gm->currentMainMenu);
        if (header->localizationKey != key) header->localizationKey = key;
    }
    engine::World& w = world();
    MenuItemUI* cell = pressed_.get();
    if (cell) {
        const engine::Vec2 p = w.pointerPosition();
        const bool slid = std::hypot(p.x - pressedPos_.x, p.y - pressedPos_.y) > kSlideLimit;
        // Any of these ends the press, and the block below then hides the bubble in the same
        // update.
        if (!w.pointerHeld() || slid || !cell->gameObject()->activeInHierarchy() || !cell->m_data) {
            pressed_ = nullptr;
            cell = nullptr;
        } else if (tipCategory_ < 0 && w.time() - pressedAt_ >= kHoldSeconds) {
            ShowTip(cell->m_data->Id(), *cell);
        }
    }
    if (!cell && tipCategory_ >= 0) {
        tipCategory_ = -1;
        if (tip) tip->SetActive(false);
    }
}

void CategoryNames::Pressed(MenuItemUI& cell, engine::Vec2 at) {
    pressed_ = &cell;
    pressedAt_ = world().time();
    pressedPos_ = at;
}

void CategoryNames::ShowTip(int32_t category, const MenuItemUI& cell) {
    tipCategory_ = category;
    if (!tip) return;
    if (tipText) tipText->localizationKey = KeyOf(category);
    auto* rt = tip->GetComponent<ui::RectTransform>();
    if (rt) {
        // Above the cell, kept inside the screen's width.
        const ui::Rect r = ui::RectOf(*cell.gameObject());
        // A bubble 200 wide gives half 100, so x stays within 108 to 612, and a cell centred at 40
        // puts it at 108. std::clamp needs its lower bound not above the upper, which holds up to
        // a width of 704.
        const float half = rt->sizeDelta.x / 2, edge = 8;
        rt->anchoredPosition = {std::clamp(r.center().x, half + edge, 720 - half - edge), r.yMax() + 6};
    }
    tip->SetActive(true);
}

bool MenuCellName::OnPointerDown(const engine::PointerEvent& e) {
    auto* cell = GetComponent<MenuItemUI>();
    if (CategoryNames* n = names.get(); n && cell) n->Pressed(*cell, e.position);
    return false;  // the button, the lock and the list see the press as always
}

}  // namespace dressup
