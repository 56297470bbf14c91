/*
 * Keeps the pressed flag and writes the matching colour into the target graphic's stateTint; event
 * handlers set the flag first, then call ApplyTint().
 */
#include "platform/ui/selectable.h"

#include "platform/engine/game_object.h"

namespace ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::Start() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnDisable() {
    // Otherwise a control disabled in mid-press would still look pressed when enabled again.
    pressed_ = false;
    ApplyTint();
}

bool Selectable::OnPointerDown(const engine::PointerEvent&) {
    pressed_ = IsInteractable();
    ApplyTint();
    return false;
}

bool Selectable::OnPointerUp(const engine::PointerEvent&) {
    pressed_ = false;
    ApplyTint();
    return false;
}

bool Selectable::OnBeginDrag(const engine::PointerEvent&) {
    pressed_ = false;
    ApplyTint();
    return false;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Disabled wins over pressed, whatever the flag says.
    g->stateTint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace ui
