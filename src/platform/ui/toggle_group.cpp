/*
 * Keeps the registered toggles in joining order and makes them exclusive. Toggle::Join and Leave
 * edit the list, and Toggle::Set calls SwitchOthersOff, which goes back through Set for each other
 * toggle that is on. The reset and the first-frame check write isOn_ directly instead.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/ui/toggle.h"

namespace ui {

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::SwitchOthersOff(Toggle* keep, bool notify) {
    // Index loop: a listener may make a toggle leave the group.
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* t = toggles_[i]; t != keep && t->isOn_) t->Set(false, notify);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i];
        if (!t->isOn_) continue;
        // Written directly because Toggle::Set refuses to switch off the last toggle that is on in
        // an active group without allowSwitchOff.
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Start() {
    Toggle* first = nullptr;
    for (Toggle* t : toggles_) {
        if (!t->isOn_) continue;
        if (!first) {
            first = t;
            continue;
        }
        t->isOn_ = false;
        t->ShowGraphic();
    }
    if (!first && !allowSwitchOff && !toggles_.empty()) {
        toggles_.front()->isOn_ = true;
        toggles_.front()->ShowGraphic();
    }
}

}  // namespace ui
