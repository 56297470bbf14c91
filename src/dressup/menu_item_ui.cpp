/*
 * Binds one category entry to a menu cell and turns a tap into a category change. Awake has to run
 * before SetItemData, which skips any image not found by then. SetItemData and OnButtonClick share
 * the entry through m_data, and its IsSelected flag decides whether the highlight shows.
 */
#include "dressup/menu_item_ui.h"

#include <string>

#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace dressup {

namespace {
ui::Image* ChildImage(const engine::GameObject& go, const char* name) {
    engine::GameObject* child = go.FindChild(name);
    return child ? child->GetComponent<ui::Image>() : nullptr;
}
}  // namespace

void MenuItemUI::Awake() {
    m_imgOff = GetComponent<ui::Image>();
    m_imgOn = ChildImage(*gameObject(), kOnName);
    m_buttonUI = GetComponent<ui::Button>();
    m_data = nullptr;
    if (m_buttonUI)
        m_buttonUI->onClick.AddListener([self = engine::Ref<MenuItemUI>(this)] {
            if (self) self->OnButtonClick();
        });
}

void MenuItemUI::SetItemData(std::shared_ptr<data::ListItemData> data) {
    m_data = std::move(data);
    // Null data leaves the old name and pictures in place, but taps then do nothing.
    if (!m_data) return;
    data::DataManager* dm = data::DataManager::instance;
    const int32_t id = m_data->Id();
    // The picture number is the equip code without its last three digits: code 7003 gives 7. With
    // no manager, or an id outside the table, the id itself serves.
    const int32_t n = dm && id >= 0 && id < int32_t(dm->equipCode.size()) ? dm->equipCode[id] / 1000 : id;
    gameObject()->name = "Menu" + std::to_string(id);
    const bool res = world().hasResources();
    if (m_imgOff && res)
        m_imgOff->sprite = world().resources().LoadSprite("Sprites/UI/menu_off_" + std::to_string(n));
    if (m_imgOn) {
        if (res) m_imgOn->sprite = world().resources().LoadSprite("Sprites/UI/menu_on_" + std::to_string(n));
        // Without its picture the image would draw a plain block.
        m_imgOn->SetEnabled(m_imgOn->sprite != nullptr);
        if (m_imgOn->gameObject()->activeSelf() != m_data->IsSelected)
            m_imgOn->gameObject()->SetActive(m_data->IsSelected);
    }
}

void MenuItemUI::OnButtonClick() {
    if (!m_data || m_data->IsSelected) return;
    // Set before ChangeMenu, so a repeated tap stops at the check above; the previously marked
    // entry is not cleared here.
    m_data->IsSelected = true;
    if (m_imgOn) m_imgOn->gameObject()->SetActive(true);
    if (GameManager* gm = GameManager::instance) gm->ChangeMenu(m_data->Id());
}

}  // namespace dressup
