#pragma once
// An orthographic camera. At the reference height of 1280 pixels and orthographicSize 6.4, one
// world unit is 100 pixels.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace render {

class Camera : public engine::Cloneable<Camera> {
  public:
    float orthographicSize = 6.4f;  // half the visible height, world units
    engine::Color backgroundColor{0.96f, 0.93f, 0.96f, 1};
    int depth = 0;

    float pixelsPerUnit() const;
    engine::Affine2 WorldToScreen() const;
    engine::Vec2 ScreenToWorld(engine::Vec2 screen) const;
    engine::Vec2 WorldToScreenPoint(engine::Vec2 world) const { return WorldToScreen().Apply(world); }
    const char* TypeName() const override { return "Camera"; }
};

}  // namespace render
