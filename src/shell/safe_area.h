#pragma once
// Keeps a top UI element clear of the screen's unsafe top band (a notch, the status bar) and of the
// banner ad. The element carries the tag "SafeArea", so the ad manager can place it again when the
// banner arrives.
//
// Numbers: the band and the banner height are screen pixels and are used as anchored-position
// units as they are; the layouts' canvases are 720 x 1280 units on the 720 x 1280 frame, so the two
// agree on this build.
#include <initializer_list>
#include <string_view>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace ui {
class RectTransform;
}

namespace shell {

class SafeArea : public engine::Component {
  public:
    static constexpr const char* kTag = "SafeArea";
    // Below the anchor: without the banner, and with it.
    static constexpr float kBandMargin = 30, kBannerMargin = 40;

    ui::RectTransform* rt = nullptr;
    float safeAreaY = 0;  // height of the unsafe band at the top, pixels

    // Measures the band and places the element: below band and banner when the banner has loaded,
    // below the band alone when there is one, else where the layout put it.
    void Awake() override;
    // y = -40 - band - banner height, keeping x. Placing is absolute: calling it again changes nothing.
    void SetPosition();
    // The screen turned or was resized (a page's viewport): measures the band again and places the
    // element as Awake does, back where the layout put it when there is no band and no banner.
    void Refit();
    const char* TypeName() const override { return "SafeArea"; }

  private:
    void Place();
    float layoutY_ = 0;
};

// Refit() on every live element tagged "SafeArea".
void RefitSafeAreas(engine::World& world);

// For a screen whose top controls are laid out one by one against the canvas's top edge: moves the
// named children of `canvas` into one full-width strip "TopBar" along that edge, `height` units
// tall, which carries SafeArea. Until the strip moves, every control stays where it was laid out.
// Call from the layout while it builds, before anything that must draw over the controls.
engine::GameObject* BuildSafeTopBar(engine::GameObject& canvas, std::initializer_list<std::string_view> names,
                                    float height = 150);

}  // namespace shell
