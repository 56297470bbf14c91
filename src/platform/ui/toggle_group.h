#pragma once
// Makes its toggles exclusive: at most one is on; with allowSwitchOff false, exactly one once any
// has been switched on. Only enabled toggles on active objects count as members.
//
// On its first frame the group puts itself in a valid state without telling anyone: of several
// toggles that are on, the first (in joining order) stays on; with none on and switching off not
// allowed, the first toggle is switched on.
#include <vector>

#include "platform/engine/component.h"

namespace ui {

class Toggle;

class ToggleGroup : public engine::Cloneable<ToggleGroup> {
  public:
    bool allowSwitchOff = false;

    ToggleGroup() = default;
    // A copy starts with no members: toggles join on their own OnEnable.
    ToggleGroup(const ToggleGroup& o) : Cloneable(o), allowSwitchOff(o.allowSwitchOff) {}

    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // The first member that is on, or null.
    Toggle* ActiveToggle() const;
    // Members in joining order.
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    // Switches every member off, whatever allowSwitchOff says (a reset, not a tap).
    void SetAllTogglesOff(bool notify = true);

    void Start() override;
    const char* TypeName() const override { return "ToggleGroup"; }

  private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void SwitchOthersOff(Toggle* keep, bool notify);

    std::vector<Toggle*> toggles_;
};

}  // namespace ui
