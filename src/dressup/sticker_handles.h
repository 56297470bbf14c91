#pragma once
// The two handles on the sticker the player touched last: one at its upper right corner that resizes
// it while dragged (0.5 to 2 times the standard size, by how far from the sticker's centre the finger
// goes), one at its upper left corner that mirrors it when tapped. They follow the sticker, and go
// when it does (removed, taken by the bin, the outfit reset) or when another part of the screen
// changes the stickers (undo, a loaded outfit); while a popup is open (the photo mode is one) they
// are away, so no photo shows them.
//
// The handles are world objects drawn over the stickers; the layout builds them, each with its own
// touch area and a StickerHandle that reports to this object.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace render {
class Camera;
}
namespace shell {
class CDrag;
}

namespace dressup {

class StickerHandles : public engine::Component {
  public:
    engine::GameObject* scaleHandle = nullptr;  // layout
    engine::GameObject* flipHandle = nullptr;   // layout
    engine::Transform* stickers = nullptr;      // layout: the stickers' parent
    render::Camera* camera = nullptr;           // layout: the world camera

    // The sticker the handles stand on from now; the layout hands every sticker's press here.
    void Choose(shell::CDrag& sticker);
    // The sticker chosen, when it is still on the screen.
    engine::GameObject* chosen() const;

    // The scale handle's drag, in screen points: resizes the chosen sticker by the ratio of the
    // pointer's distance from its centre now to that at the press.
    void BeginResize(engine::Vec2 screen);
    void Resize(engine::Vec2 screen);
    // The flip handle's tap.
    void Flip();

    void Update() override;
    const char* TypeName() const override { return "StickerHandles"; }

  private:
    engine::Vec2 World(engine::Vec2 screen) const;
    void Place();
    engine::Ref<shell::CDrag> target_;
    float pressDistance_ = 0, pressScale_ = 1;
};

// On a handle object: hands its touches to the handles' owner.
class StickerHandle : public engine::Component {
  public:
    // The side of a handle's touch area, world units: as large as its picture.
    static constexpr float kTouchSide = 0.6f;
    enum Kind { Scale, Flip } kind = Scale;
    StickerHandles* owner = nullptr;  // layout

    bool OnPointerDown(const engine::PointerEvent& e) override;
    bool OnBeginDrag(const engine::PointerEvent&) override { return kind == Scale; }
    void OnDrag(const engine::PointerEvent& e) override;
    bool OnPointerClick(const engine::PointerEvent&) override;
    const char* TypeName() const override { return "StickerHandle"; }
};

}  // namespace dressup
