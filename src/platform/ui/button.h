#pragma once
// A tap target that runs its listeners when tapped: pressed and released over it, without a drag
// that something around it (a list view) took.
#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace ui {

class Button : public engine::Cloneable<Button, Selectable> {
  public:
    Event<> onClick;

    // Taken even when not interactable, so a tap on a disabled button does not reach its parents.
    bool OnPointerClick(const engine::PointerEvent&) override;
    // What a tap does, for automation and the keyboard: nothing unless interactable.
    void Press();
    const char* TypeName() const override { return "Button"; }
};

}  // namespace ui
