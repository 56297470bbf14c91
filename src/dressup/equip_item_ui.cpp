#include "dressup/equip_item_ui.h"

#include <string>

#include "character/equip_character.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/html_color.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace dressup {

namespace {
using DM = data::DataManager;

ui::Image* ChildImage(const engine::GameObject& go, const char* name) {
    engine::GameObject* child = go.FindChild(name);
    return child ? child->GetComponent<ui::Image>() : nullptr;
}

void Show(ui::Image* img, bool shown) {
    if (img && img->gameObject()->activeSelf() != shown) img->gameObject()->SetActive(shown);
}
}  // namespace

void EquipItemUI::Awake() {
    m_imgIcon = ChildImage(*gameObject(), kIconName);
    m_imgOn = ChildImage(*gameObject(), kOnName);
    m_imgAd = ChildImage(*gameObject(), kAdName);
    m_buttonUI = GetComponent<ui::Button>();
    m_data = nullptr;
    color = {1, 1, 1, 1};
    if (m_buttonUI)
        m_buttonUI->onClick.AddListener([self = engine::Ref<EquipItemUI>(this)] {
            if (self) self->OnButtonClick();
        });
}

void EquipItemUI::SetItemData(std::shared_ptr<data::EquipItemData> data) {
    m_data = std::move(data);
    if (!m_data) return;
    GameManager* gm = GameManager::instance;
    const int32_t c = gm ? gm->currentMainMenu : 0;
    gameObject()->name = "Item" + std::to_string(m_data->Id());

    Show(m_imgOn, m_data->IsSelected);
    Show(m_imgAd, m_data->IsLocked());
    const bool res = world().hasResources();
    if (m_imgAd && m_data->IsLocked() && res)
        m_imgAd->sprite = world().resources().LoadSprite(
            m_data->AdType() == DM::Reward ? "Sprites/UI/ad_reward" : "Sprites/UI/ad_interstitial");
    if (m_imgAd) m_imgAd->SetEnabled(m_imgAd->sprite != nullptr);
    if (!m_imgIcon) return;
    // Every skin colour shows the same figure, tinted with that colour.
    const int32_t picture = c == DM::Body ? 1001 : m_data->Id();
    if (res) {
        // Bounded: a category of 999 items scrolled to its end must not keep 999 icons.
        const std::string icon = "Sprites/Icon/icon_" + std::to_string(picture);
        // Hair shows in the colour chosen for its part; a pack without coloured icons shows the plain one.
        m_imgIcon->sprite = nullptr;
        if (gm && GameManager::isHairMenu(c) && c < int32_t(gm->equipState.size()))
            m_imgIcon->sprite = world().resources().LoadBoundedSprite(
                icon + "_" + std::to_string(gm->equipState[c].hairColor));
        if (!m_imgIcon->sprite) m_imgIcon->sprite = world().resources().LoadBoundedSprite(icon);
    }
    // A missing icon is not reported; the cell shows its empty back rather than a plain block.
    m_imgIcon->SetEnabled(m_imgIcon->sprite != nullptr);
    if (c == DM::Body && gm && gm->equipCharacter) {
        const auto& tones = gm->equipCharacter->skinColor;
        const int32_t r = m_data->Index();
        if (r >= 0 && r < int32_t(tones.size())) engine::TryParseHtmlColor(tones[r], color);
        m_imgIcon->color = color;
    } else {
        m_imgIcon->color = {1, 1, 1, 1};
    }
}

void EquipItemUI::OnButtonClick() {
    GameManager* gm = GameManager::instance;
    if (!m_data || !gm) return;
    const int32_t c = gm->currentMainMenu;
    data::EquipItemData& d = *m_data;
    // The chosen item of these categories cannot come off: a tap on it is ignored.
    if (!GameManager::IsPossibleUnEquip(c) && d.IsSelected) return;
    if (d.IsLocked()) {
        gm->OnLockedItemTap(d.Index(), m_imgIcon ? m_imgIcon->sprite : nullptr);
        return;
    }
    if (data::Category(c).sticker) {
        gm->ChangeEquip(d.Index());  // one more sticker; the mark stays as it is
        return;
    }
    d.IsSelected = !d.IsSelected;
    Show(m_imgOn, d.IsSelected);
    gm->ChangeEquip(d.IsSelected ? d.Index() : -1);
}

}  // namespace dressup
