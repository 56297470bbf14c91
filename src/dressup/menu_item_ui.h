#pragma once
// A cell of the category menu: the category's icon, the highlight drawn over it while the category
// is shown, and the button that switches the grid to it.
//
// The cell template is built by the screen layout: the off image and a ui::Button on the cell
// itself, the on image as the child named kOnName. The list view copies the template, so the cell finds its
// parts again in its creation step (a copy's fields would still point into the template).
#include <memory>

#include "data/list_item_data.h"
#include "platform/engine/component.h"

namespace ui {
class Image;
class Button;
}  // namespace ui

namespace dressup {

class MenuItemUI : public engine::Cloneable<MenuItemUI> {
  public:
    static constexpr const char* kOnName = "On";

    ui::Image* m_imgOff = nullptr;  // always shows the category's icon
    ui::Image* m_imgOn = nullptr;   // over m_imgOff while the entry is marked
    ui::Button* m_buttonUI = nullptr;
    std::shared_ptr<data::ListItemData> m_data;  // none until the first SetItemData

    // Finds its parts and binds its button to OnButtonClick.
    void Awake() override;
    // Shows `data`; the cell takes the name "Menu{category}" so a script can find it.
    void SetItemData(std::shared_ptr<data::ListItemData> data);
    // Marks the entry and switches the screen to its category; a tap on the marked entry does nothing.
    void OnButtonClick();
    const char* TypeName() const override { return "MenuItemUI"; }
};

}  // namespace dressup
