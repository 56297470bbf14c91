#pragma once
// The common part of everything the player taps: whether it reacts, how it looks while pressed or
// disabled, and how large its touch area is.
//
// Touch targets: a finger covers far more than a mouse pointer, so a Selectable catches the
// pointer over its rectangle grown about its centre to at least kMinTouchTarget canvas units on
// each axis (an 88 x 88 area, about 9 mm on a phone), whatever it draws. Only the touch area grows;
// the drawing and the layout keep the rectangle. Where grown areas of neighbours overlap, the one
// later in tree order (drawn on top) wins. A Selectable that is not interactable keeps catching
// taps over its own graphics, so it still shields what lies below, but without the grown margin.
//
// Presses are noted without being taken (OnPointerDown returns false): a list view around the
// element still learns of the press and stops its glide under the finger.
#include "platform/engine/object.h"
#include "platform/ui/graphic.h"

namespace ui {

inline constexpr float kMinTouchTarget = 88.f;

class Selectable : public UiBehaviour {
  public:
    bool interactable = true;
    // The graphic that shows the state; null: the first Graphic on this object, looked for on
    // Awake and again on Start (for a graphic added after the control).
    engine::Ref<Graphic> targetGraphic;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    engine::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool pressed() const { return pressed_; }

    bool CatchesPointer() const override { return interactable; }
    Rect HitRect(const Rect& rect) const override { return rect.GrownTo(kMinTouchTarget, kMinTouchTarget); }

    void Awake() override;
    void Start() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    // Follows `interactable` set by game code; costs a comparison per frame.
    void Update() override { ApplyTint(); }
    bool OnPointerDown(const engine::PointerEvent&) override;
    bool OnPointerUp(const engine::PointerEvent&) override;
    // A drag through the element belongs to whatever scrolls; the element stops looking pressed.
    bool OnBeginDrag(const engine::PointerEvent&) override;

  protected:
    void ApplyTint();

  private:
    bool pressed_ = false;
};

}  // namespace ui
