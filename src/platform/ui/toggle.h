#pragma once
// An on/off switch. A tap flips it; in a ToggleGroup, switching one on switches the others off.
//
// Rules, in the order they apply when the value is asked to change:
//   - Asking for the value it already has does nothing and tells no one.
//   - In an active group that may not be switched off, the only toggle that is on stays on: a tap
//     on it changes nothing and tells no one.
//   - Switching on in an active group first switches the group's other toggles off (telling their
//     listeners when this change tells its own), then tells this toggle's listeners.
//   - SetIsOnWithoutNotify applies the same rules and tells no listener, here or in the group.
// `graphic` (the check mark) is enabled exactly while the toggle is on.
#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace ui {

class ToggleGroup;

class Toggle : public engine::Cloneable<Toggle, Selectable> {
  public:
    Event<bool> onValueChanged;
    engine::Ref<Graphic> graphic;

    Toggle() = default;
    // A copy joins the same group on its own OnEnable.
    Toggle(const Toggle& o);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Leaves the old group and, while enabled, joins the new one (null: no group).
    void SetGroup(ToggleGroup* group);

    bool OnPointerClick(const engine::PointerEvent&) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "Toggle"; }

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool InActiveGroup() const;
    void Join();
    void Leave();

    bool isOn_ = false;
    engine::Ref<ToggleGroup> group_;
    engine::Ref<ToggleGroup> joined_;  // the group this toggle is registered with, while enabled
};

}  // namespace ui
