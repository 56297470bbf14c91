/*
 * Converts between world units and logical frame pixels, with the camera's position mid-frame.
 */
#include "platform/render/camera.h"

#include "platform/engine/game_object.h"
#include "platform/render/graphics.h"

namespace render {

float Camera::pixelsPerUnit() const { return (kLogicalHeight / 2.f) / orthographicSize; }

engine::Affine2 Camera::WorldToScreen() const {
    const float ppu = pixelsPerUnit();
    const engine::Vec3 c = transform().position();
    // Y flips: at 100 pixels per unit, a point one unit above the camera lands at y 540.
    return {ppu, 0, 0, -ppu, kLogicalWidth / 2.f - c.x * ppu, kLogicalHeight / 2.f + c.y * ppu};
}

engine::Vec2 Camera::ScreenToWorld(engine::Vec2 s) const { return WorldToScreen().Inverse().Apply(s); }

}  // namespace render
