#include "shell/cdrag.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"

namespace shell {

namespace {
// The camera that turns screen points into world points: the one drawn first (lowest depth), as
// the world's collider raycast uses.
render::Camera* MainCamera(engine::World& world) {
    render::Camera* best = nullptr;
    for (engine::Component* c : world.CollectComponents())
        if (auto* cam = dynamic_cast<render::Camera*>(c); cam && (!best || cam->depth < best->depth))
            best = cam;
    return best;
}
}  // namespace

engine::Vec3 CDrag::PointerWorld(engine::Vec2 screen) const {
    const render::Camera* cam = camera_.get();
    const engine::Vec2 w = cam ? cam->ScreenToWorld(screen) : screen;
    return {w.x, w.y, screeenPoint.z};
}

bool CDrag::OnPointerDown(const engine::PointerEvent& e) {
    camera_ = MainCamera(world());
    const engine::Vec3 pos = transform().position();
    const engine::Vec2 s = camera_ ? camera_->WorldToScreenPoint(pos.xy()) : pos.xy();
    screeenPoint = {s.x, s.y, pos.z};
    const engine::Vec3 p = PointerWorld(e.position);
    offset = {pos.x - p.x, pos.y - p.y, 0};
    if (onPress) onPress(*this);
    return true;
}

bool CDrag::OnBeginDrag(const engine::PointerEvent&) { return true; }

void CDrag::OnDrag(const engine::PointerEvent& e) {
    const engine::Vec3 p = PointerWorld(e.position);
    transform().SetPosition({p.x + offset.x, p.y + offset.y, p.z});
    KeepInsideBounds();
}

void CDrag::KeepInsideBounds() {
    if (!bounded) return;
    engine::Transform& t = transform();
    // Half the touch area in the parent's space: the object's own size times its local scale.
    engine::Vec2 half{};
    if (const auto* col = GetComponent<render::BoxCollider2D>())
        half = {std::abs(col->size.x * t.localScale.x) / 2, std::abs(col->size.y * t.localScale.y) / 2};
    auto clamp = [](float v, float lo, float hi, float h) {
        // Too big to fit: its centre stays in the middle.
        if (hi - lo < 2 * h) return (lo + hi) / 2;
        return std::clamp(v, lo + h, hi - h);
    };
    engine::Vec3& local = t.localPosition;
    local.x = clamp(local.x, boundsMin.x, boundsMax.x, half.x);
    local.y = clamp(local.y, boundsMin.y, boundsMax.y, half.y);
}

}  // namespace shell
