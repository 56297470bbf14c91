#pragma once
// Decides how many screen pixels one canvas unit covers, so that layouts written for the
// reference resolution fit any screen. Put it beside a Canvas.
//
// The scale blends the width ratio and the height ratio geometrically:
//   scale = (screen.x / reference.x) ^ (1 - match) * (screen.y / reference.y) ^ match
// match 0 keeps the reference width across the screen (the canvas grows or shrinks in height),
// match 1 keeps the reference height; in between, neither axis wins outright. The geometric blend
// makes a screen twice as wide and half as tall as the reference give exactly 1 at match 0.5.
//
// The game draws into a 720 x 1280 logical frame whatever the window, so on this build the scale
// is 1 for the default reference; other screen sizes only matter to a phone build and tests.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace ui {

class CanvasScaler : public engine::Cloneable<CanvasScaler> {
  public:
    engine::Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;  // 0 = width, 1 = height

    float ScaleFactorFor(engine::Vec2 screenSize) const {
        return ScaleFactor(screenSize, referenceResolution, matchWidthOrHeight);
    }
    static float ScaleFactor(engine::Vec2 screenSize, engine::Vec2 reference, float match);

    const char* TypeName() const override { return "CanvasScaler"; }
};

}  // namespace ui
