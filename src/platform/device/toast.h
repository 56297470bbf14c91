#pragma once
// The toast: a short message in a dark pill near the bottom of the screen, over everything else
// (the game's UI and the ad overlay), that goes away by itself, as a phone shows them.
//
//   device::Toast* toasts = device::Toast::Create(world);   // once; later calls give the same one
//   toasts->Show("The ad is not ready yet.");
//
// A toast shows for kShortSeconds of game time, fading in and out; a Show while one is up replaces
// its text and starts its time again (the game's own rule of one toast per three seconds lives in
// the ad manager, not here). It lets taps through. Main thread only.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
namespace ui {
class Text;
class RectTransform;
}  // namespace ui

namespace device {

class RoundedPanel;

class Toast : public engine::Component {
  public:
    static constexpr float kShortSeconds = 2.0f;  // a phone's short toast
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr int kSortingOrder = 32000;  // above the ad overlay

    // The world's toast facility: the one made before, else a new surviving object "Toast".
    static Toast* Create(engine::World& world);

    void Show(const std::string& text);
    bool showing() const { return remaining_ > 0; }
    // The text of the toast on screen; empty when none is.
    const std::string& text() const;
    // How many toasts were shown so far (tests count them).
    int shownCount() const { return shownCount_; }

    void Update() override;
    const char* TypeName() const override { return "Toast"; }

  private:
    void Fit();
    void ApplyAlpha();

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<RoundedPanel> back_;
    engine::Ref<ui::Text> label_;
    engine::Ref<ui::RectTransform> panelRect_;
    std::string text_;
    float remaining_ = 0;
    bool fitted_ = false;
    int shownCount_ = 0;
};

}  // namespace device
