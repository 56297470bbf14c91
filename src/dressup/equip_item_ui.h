#pragma once
// A cell of the item grid: the item's icon, its selection mark, the ad mark of a locked item and
// the button that chooses, takes off or unlocks the item. A grid row holds six of them.
//
// The row template is built by the screen layout; each cell has a ui::Button and a back image on
// itself and the child images kIconName, kOnName and kAdName. The list view copies the row, so a
// cell finds its parts again in its creation step.
#include <memory>

#include "data/list_item_data.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace ui {
class Image;
class Button;
}  // namespace ui

namespace dressup {

class EquipItemUI : public engine::Cloneable<EquipItemUI> {
  public:
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kOnName = "On";
    static constexpr const char* kAdName = "Ad";

    ui::Image* m_imgOn = nullptr;  // the selection mark
    ui::Button* m_buttonUI = nullptr;
    ui::Image* m_imgIcon = nullptr;               // "Sprites/Icon/icon_{UID}"
    ui::Image* m_imgAd = nullptr;                 // shown for ad types 1 and 2
    engine::Color color{1, 1, 1, 1};              // the tint last given to a Body icon
    std::shared_ptr<data::EquipItemData> m_data;  // none until the first SetItemData

    void Awake() override;
    // Shows `data` for the category on screen; the cell takes the name "Item{UID}".
    void SetItemData(std::shared_ptr<data::EquipItemData> data);
    // Chooses, takes off or unlocks the item, by the rules of the category on screen.
    void OnButtonClick();
    const char* TypeName() const override { return "EquipItemUI"; }
};

}  // namespace dressup
