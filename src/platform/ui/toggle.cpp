#include "platform/ui/toggle.h"

#include "platform/ui/toggle_group.h"

namespace ui {

Toggle::Toggle(const Toggle& o)
    : Cloneable(o), onValueChanged(o.onValueChanged), graphic(o.graphic), isOn_(o.isOn_), group_(o.group_) {}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

// Again on the first frame: a toggle made at run time gets its check mark after its creation step.
void Toggle::Start() {
    Selectable::Start();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Join();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    Leave();
}

void Toggle::SetGroup(ToggleGroup* g) {
    Leave();
    group_ = g;
    if (isActiveAndEnabled()) Join();
}

void Toggle::Join() {
    ToggleGroup* g = group_.get();
    if (!g || joined_.get() == g) return;
    Leave();
    g->Register(this);
    joined_ = g;
    // Joining while on must not leave two toggles on; nobody tapped anything, so nobody is told.
    if (isOn_ && InActiveGroup()) g->SwitchOthersOff(this, false);
}

void Toggle::Leave() {
    if (ToggleGroup* g = joined_.get()) g->Unregister(this);
    joined_ = {};
}

bool Toggle::InActiveGroup() const {
    const ToggleGroup* g = joined_.get();
    return g && g->isActiveAndEnabled();
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = InActiveGroup() ? joined_.get() : nullptr;
    if (!on && g && !g->allowSwitchOff) {
        int onCount = 0;
        for (Toggle* t : g->toggles()) onCount += t->isOn_;
        if (onCount <= 1) return;
    }
    isOn_ = on;
    if (on && g) g->SwitchOthersOff(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

bool Toggle::OnPointerClick(const engine::PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
    return true;
}

}  // namespace ui
