#pragma once
// The categories by name on the dress-up screen, from the locale table's "Category_{c}": the header
// over the item grid names the category the grid shows, and a press held on any cell of the
// category menu shows that cell's name in a bubble above it until the finger lifts or slides (the
// menu scrolls). A held press still goes on to lock the category (MenuCellLock) at its own time.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace ui {
class Text;
}

namespace dressup {

class MenuItemUI;

class CategoryNames : public engine::Component {
  public:
    static constexpr float kHoldSeconds = 0.3f;
    static constexpr float kSlideLimit = 12;  // frame pixels a held finger may move

    ui::Text* header = nullptr;         // layout: over the grid
    engine::GameObject* tip = nullptr;  // layout: the bubble, hidden until a long press
    ui::Text* tipText = nullptr;        // layout: its label

    void Update() override;
    // A finger went down on a menu cell (MenuCellName tells).
    void Pressed(MenuItemUI& cell, engine::Vec2 at);
    // The category whose name the bubble shows, -1 while it is hidden.
    int32_t tipCategory() const { return tipCategory_; }
    const char* TypeName() const override { return "CategoryNames"; }

    // "Category_{c}".
    static std::string KeyOf(int32_t category);

  private:
    void ShowTip(int32_t category, const MenuItemUI& cell);
    engine::Ref<MenuItemUI> pressed_;
    float pressedAt_ = 0;
    engine::Vec2 pressedPos_{};
    int32_t tipCategory_ = -1;
};

// On the menu cell template: passes the cell's presses to the screen's CategoryNames.
class MenuCellName : public engine::Cloneable<MenuCellName> {
  public:
    engine::Ref<CategoryNames> names;  // layout (on the template; every copy shares it)
    bool OnPointerDown(const engine::PointerEvent& e) override;
    const char* TypeName() const override { return "MenuCellName"; }
};

}  // namespace dressup
