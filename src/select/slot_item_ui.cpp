/*
 * Binds one list cell to a slot's data and turns a click on it into a slot change. Awake finds the
 * cell's parts, SetItemData gives it a slot to show, and a click then goes to the CharacterSelect
 * screen, which is told the old slot and the new one. Until data is set, clicks do nothing.
 */
#include "select/slot_item_ui.h"

#include <string>

#include "data/data_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "select/character_select.h"

namespace charselect {

void SlotItemUI::Awake() {
    m_imgOff = GetComponent<ui::Image>();
    engine::GameObject* on = gameObject()->FindChild(kOnName);
    m_imgOn = on ? on->GetComponent<ui::Image>() : nullptr;
    m_buttonUI = GetComponent<ui::Button>();
    m_data = nullptr;
    if (m_buttonUI)
        m_buttonUI->onClick.AddListener([self = engine::Ref<SlotItemUI>(this)] {
            if (self) self->OnButtonClick();
        });
}

void SlotItemUI::SetItemData(std::shared_ptr<data::ListItemData> data) {
    m_data = std::move(data);
    // Null data unbinds the cell, which keeps its last name and pictures but ignores clicks.
    if (!m_data) return;
    const std::string id = std::to_string(m_data->Id());
    gameObject()->name = "Slot" + id;
    const bool res = world().hasResources();
    if (m_imgOff && res) m_imgOff->sprite = world().resources().LoadSprite("Sprites/UI/slot_off_" + id);
    if (m_imgOn) {
        if (m_imgOn->gameObject()->activeSelf() != m_data->IsSelected)
            m_imgOn->gameObject()->SetActive(m_data->IsSelected);
        if (res) m_imgOn->sprite = world().resources().LoadSprite("Sprites/UI/slot_on_" + id);
    }
}

void SlotItemUI::OnButtonClick() {
    // A click on the slot already selected, or during a running slot change, is dropped.
    if (!m_data || m_data->IsSelected || !characterSelect || characterSelect->slotChangeBusy()) return;
    const data::DataManager* dm = characterSelect->Data();
    if (!dm) return;
    m_data->IsSelected = true;
    if (m_imgOn) m_imgOn->gameObject()->SetActive(true);
    // The old slot is read from the data manager before SlotButtonOn is called. Ids start at 1 and
    // slots at 0, so the cell with id 3 asks for slot 2.
    characterSelect->SlotButtonOff(dm->characterSlot);
    characterSelect->SlotButtonOn(m_data->Id() - 1);
}

}  // namespace charselect
