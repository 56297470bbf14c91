/*
 * Zooms and pans an orthographic camera inside the frame it had at rest. Awake records the rest
 * size and position; after that a zoom change sets zoom_ first and then calls Place, which works
 * out the camera from those values and clamps it. Update feeds in the wheel and then the pinch,
 * both using WorldUnder to find the world point that should hold still. Drags and taps come
 * separately, as pointer events.
 */
#include "dressup/view_zoom.h"

#include <algorithm>
#include <cmath>

#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/ui/rect_transform.h"
#include "shell/popup.h"

namespace dressup {

namespace {
constexpr engine::Vec2 kScreenCentre{render::kLogicalWidth / 2.f, render::kLogicalHeight / 2.f};
constexpr float kAspect = float(render::kLogicalWidth) / float(render::kLogicalHeight);

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void ViewZoom::Awake() {
    // Without a camera baseSize_ stays 0, which ZoomAbout and OnDrag take as a sign to do nothing.
    if (!camera) return;
    baseSize_ = camera->orthographicSize;
    const engine::Vec3 p = camera->transform().position();
    rest_ = {p.x, p.y};
}

engine::Vec2 ViewZoom::cameraPosition() const {
    if (!camera) return {};
    const engine::Vec3 p = camera->transform().position();
    return {p.x, p.y};
}

engine::Vec2 ViewZoom::WorldUnder(engine::Vec2 screen, engine::Vec2 centre) const {
    // Screen pixels per world unit: 2x halves the visible height and so doubles this. Screen y
    // grows downwards and world y upwards, hence the minus on y below.
    const float ppu = (render::kLogicalHeight / 2.f) / (baseSize_ / zoom_);
    return {centre.x + (screen.x - kScreenCentre.x) / ppu, centre.y - (screen.y - kScreenCentre.y) / ppu};
}

void ViewZoom::Place(engine::Vec2 centre) {
    if (!camera) return;
    // Half the frame that the zoom leaves room to move in, on each axis.
    const float roomY = baseSize_ * (1 - 1 / zoom_), roomX = roomY * kAspect;
    // At 2x the room is half of baseSize_ up and down; at 1x it is 0 and the camera sits at rest_.
    // A zoom_ below 1 would swap the bounds, which std::clamp does not allow.
    centre.x = std::clamp(centre.x, rest_.x - roomX, rest_.x + roomX);
    centre.y = std::clamp(centre.y, rest_.y - roomY, rest_.y + roomY);
    camera->orthographicSize = baseSize_ / zoom_;
    const float z = camera->transform().position().z;
    camera->transform().SetPosition({centre.x, centre.y, z});
}

void ViewZoom::ZoomAbout(engine::Vec2 screen, float factor) {
    if (!camera || baseSize_ <= 0) return;
    // Taken before zoom_ changes, because WorldUnder reads zoom_.
    const engine::Vec2 anchor = WorldUnder(screen, cameraPosition());
    zoom_ = std::clamp(factor, kMinZoom, kMaxZoom);
    // The camera that shows `anchor` at `screen` at the new zoom: the same mapping solved for the centre.
    const engine::Vec2 offset = WorldUnder(screen, {0, 0});
    Place({anchor.x - offset.x, anchor.y - offset.y});
}

void ViewZoom::ResetZoom() {
    // Fingers still down then begin a new pinch from 1x, instead of bringing back the zoom
    // measured from the old start.
    pinching_ = false;
    if (!camera || baseSize_ <= 0) return;
    zoom_ = 1;
    Place(rest_);
}

bool ViewZoom::OverWorld(engine::Vec2 screen) const {
    engine::GameObject* hit = world().RaycastAll(screen);
    return !hit || !hit->GetComponent<ui::RectTransform>();
}

bool ViewZoom::Blocked() {
    data::DataManager* dm = data::DataManager::instance;
    if (!dm || !dm->isPopup) return false;
    // Photo mode frames the whole character: it opens at 1x.
    GameManager* gm = GameManager::instance;
    // Runs each frame while a popup is open; the test on zoom_ leaves a camera already at 1x
    // alone.
    if (zoom_ != 1 && gm && gm->popupScript && gm->popupScript->popupState == shell::Popup::Camera)
        ResetZoom();
    return true;
}

void ViewZoom::FollowPinch() {
    const auto& touches = world().touches();
    if (touches.size() < 2) {
        pinching_ = false;
        return;
    }
    const engine::Vec2 a = touches[0].position, b = touches[1].position;
    const engine::Vec2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const float d = Distance(a, b);
    // The first frame of a pinch only records its start. Fingers less than a pixel apart are
    // turned down because pinchDistance_ is the divisor below.
    if (!pinching_) {
        // Both fingers must have gone down on the world, not on the grid or a button.
        if (!OverWorld(touches[0].start) || !OverWorld(touches[1].start) || d < 1) return;
        pinching_ = true;
        pinchDistance_ = d;
        pinchZoom_ = zoom_;
        pinchAnchor_ = WorldUnder(mid, cameraPosition());
        return;
    }
    // Measured from the pinch's start, not from the last frame, so clamping loses nothing: from
    // 1.5x, fingers going from 100 to 200 pixels apart ask for 3x and get 2.5x, and closing to 150
    // gives 2.25x.
    zoom_ = std::clamp(pinchZoom_ * d / pinchDistance_, kMinZoom, kMaxZoom);
    const engine::Vec2 offset = WorldUnder(mid, {0, 0});
    Place({pinchAnchor_.x - offset.x, pinchAnchor_.y - offset.y});
}

void ViewZoom::Update() {
    if (Blocked()) {
        pinching_ = false;
        return;
    }
    // Two notches from 1x give 1.2 * 1.2 = 1.44x; negative notches zoom out.
    if (const float notches = world().wheelDelta(); notches != 0 && OverWorld(world().wheelPosition()))
        ZoomAbout(world().wheelPosition(), zoom_ * std::pow(kNotch, notches));
    FollowPinch();
}

bool ViewZoom::OnPointerDown(const engine::PointerEvent&) { return true; }

bool ViewZoom::OnPointerClick(const engine::PointerEvent& e) {
    const double now = world().time();
    if (now - lastTap_ <= kDoubleTapSeconds && Distance(e.position, lastTapAt_) <= kDoubleTapPixels) {
        // Forgets this tap, so a quick third one starts a new pair.
        lastTap_ = -1e9;
        ResetZoom();
        return true;
    }
    lastTap_ = now;
    lastTapAt_ = e.position;
    return true;
}

bool ViewZoom::OnBeginDrag(const engine::PointerEvent&) { return zoom_ > 1; }

void ViewZoom::OnDrag(const engine::PointerEvent& e) {
    // Checked again here because the wheel can bring the zoom back to 1x during a drag.
    if (zoom_ <= 1 || baseSize_ <= 0) return;
    // The world follows the finger: the camera moves the other way.
    const float ppu = (render::kLogicalHeight / 2.f) / (baseSize_ / zoom_);
    const engine::Vec2 c = cameraPosition();
    Place({c.x - e.delta.x / ppu, c.y + e.delta.y / ppu});
}

}  // namespace dressup
