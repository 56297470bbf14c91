#pragma once
// One cell of the character-select slot list: the slot's card, its selected card drawn over it, and
// the button that picks the slot. The list view copies the template, so the cell finds its parts
// again in its creation step.
#include <memory>

#include "data/list_item_data.h"
#include "platform/engine/component.h"

namespace ui {
class Image;
class Button;
}  // namespace ui

namespace charselect {

class CharacterSelect;

class SlotItemUI : public engine::Cloneable<SlotItemUI> {
  public:
    static constexpr const char* kOnName = "On";

    ui::Image* m_imgOff = nullptr;
    ui::Image* m_imgOn = nullptr;
    ui::Button* m_buttonUI = nullptr;
    std::shared_ptr<data::ListItemData> m_data;
    CharacterSelect* characterSelect = nullptr;  // layout; copied into every cell

    void Awake() override;
    // Shows slot `data->Id()` (from 1); the cell takes the name "Slot{Id}" so a script can find it.
    void SetItemData(std::shared_ptr<data::ListItemData> data);
    const char* TypeName() const override { return "SlotItemUI"; }

  private:
    void OnButtonClick();
};

}  // namespace charselect
