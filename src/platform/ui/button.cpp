/*
 * Taps and direct calls share Press, so one interactable check guards onClick.
 */
#include "platform/ui/button.h"

namespace ui {

bool Button::OnPointerClick(const engine::PointerEvent&) {
    Press();
    return true;
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace ui
