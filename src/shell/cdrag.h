#pragma once
// Lets the player drag a world object (a pet sticker) with the pointer. The press must land on the
// object's collider; from then on the object follows the pointer with the offset it had at the
// press, so it never jumps under the finger. With bounds set, the object stays inside them: a
// sticker cannot be lost under the item grid, behind the top bar or off the screen.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace render {
class Camera;
}

namespace shell {

class CDrag : public engine::Cloneable<CDrag> {
  public:
    // The object's position on screen (x, y) at the press; z carries its depth for the whole drag.
    engine::Vec3 screeenPoint{};
    // World offset from the pointer to the object at the press.
    engine::Vec3 offset{};
    // The rectangle, in the parent's space, that the object's touch area is kept inside (its
    // centre, when the area is larger than the rectangle). Unbounded when `bounded` is false.
    bool bounded = false;
    engine::Vec2 boundsMin{}, boundsMax{};
    // Told of every press on the object (copied with it, so every sticker from the template tells).
    std::function<void(CDrag&)> onPress;

    // Moves the object by the least that puts it inside the bounds; nothing when unbounded.
    void KeepInsideBounds();

    bool OnPointerDown(const engine::PointerEvent& e) override;
    bool OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    const char* TypeName() const override { return "CDrag"; }

  private:
    engine::Vec3 PointerWorld(engine::Vec2 screen) const;
    engine::Ref<render::Camera> camera_;  // the main camera, found at the press
};

}  // namespace shell
