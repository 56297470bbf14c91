#pragma once
// A closer look at the character: the mouse wheel and a two-finger pinch zoom the dress-up screen's
// world camera about the pointer (about the fingers' midpoint for a pinch) from 1x to 2.5x; a
// one-finger drag on an empty spot pans while zoomed; a double tap on an empty spot goes back to 1x.
//
// Only the camera moves, never the character view or a sticker, so nothing the outfit record
// stores changes with the zoom, and a sticker dragged while zoomed lands under the finger. The
// zoomed frame always lies inside the unzoomed one, so no edge of the background ever shows.
//
// The component sits on a touch area (a box collider as large as the unzoomed frame, a child of the
// camera, first in tree order) that catches the pointer where nothing else in the world does: taps
// on the character or a sticker stay theirs. Gestures start only over the world, not over the UI;
// with a popup open nothing zooms, and photo mode opens at 1x, so that a photo frames the whole
// character.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace render {
class Camera;
}

namespace dressup {

class ViewZoom : public engine::Component {
  public:
    static constexpr float kMinZoom = 1.f, kMaxZoom = 2.5f;
    // Zoom factor of one wheel notch.
    static constexpr float kNotch = 1.2f;
    // Two taps within this many seconds and pixels are a double tap.
    static constexpr float kDoubleTapSeconds = 0.35f, kDoubleTapPixels = 48.f;

    render::Camera* camera = nullptr;  // layout: the world camera

    void Awake() override;
    void Update() override;
    bool OnPointerDown(const engine::PointerEvent& e) override;
    bool OnPointerClick(const engine::PointerEvent& e) override;
    bool OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    const char* TypeName() const override { return "ViewZoom"; }

    float zoom() const { return zoom_; }
    // Zooms to `factor` (clamped to 1..2.5) keeping the world point under `screen` where it is,
    // as far as the frame allows.
    void ZoomAbout(engine::Vec2 screen, float factor);
    void ResetZoom();
    engine::Vec2 cameraPosition() const;

  private:
    // The camera at `zoom_`, pushed back inside the unzoomed frame.
    void Place(engine::Vec2 centre);
    // Where `screen` points at `centre` and the present zoom.
    engine::Vec2 WorldUnder(engine::Vec2 screen, engine::Vec2 centre) const;
    bool OverWorld(engine::Vec2 screen) const;
    bool Blocked();
    void FollowPinch();

    float zoom_ = 1;
    float baseSize_ = 0;   // the camera's orthographic size at 1x
    engine::Vec2 rest_{};  // the camera's position at 1x
    double lastTap_ = -1e9;
    engine::Vec2 lastTapAt_{};
    bool pinching_ = false;
    float pinchDistance_ = 0, pinchZoom_ = 1;
    engine::Vec2 pinchAnchor_{};  // the world point that stays under the fingers' midpoint
};

}  // namespace dressup
