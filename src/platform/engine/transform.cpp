/*
 * Keeps the transform tree in order and converts between local and world values. World values are
 * worked out on each call by walking up the parents, so they follow a changed ancestor without any
 * update step. Position, rotation and scale in the plane go through 2D matrices, while z is simply
 * added up along the parents.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace engine {

// Top-level objects are counted among their scene's roots. Gives -1 if the transform is not in its
// list.
int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_->scene()->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal, so the index means the final place: in A B C, moving A to 2 gives
    // B C A, and any larger index does the same.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

// Each part of the path must name a direct child. The first child with that name that is not
// destroyed wins, active or not, and later namesakes are not tried if the rest of the path fails.
// An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (!c->owner_->destroyed() && c->owner_->name == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Affine2 Transform::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    // Parents multiply from the left, so a point passes through the innermost transform first.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    const Affine2 m = WorldMatrix();
    float z = localPosition.z;
    for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Vec2 local = parent_->WorldMatrix().Inverse().Apply(world.xy());
    // Since z adds up along the parents, a world z of 5 under a parent at 2 is stored as 3.
    localPosition = {local.x, local.y, world.z - parent_->position().z};
}

float Transform::rotation() const {
    float r = localRotation;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation;
    return r;
}

// The x scale is the length of the matrix's first column, so it is never negative; a mirrored axis
// shows in y. A scale of (-2, 3) has determinant -6 and reads back as (2, -3).
Vec2 Transform::lossyScale() const {
    const Affine2 m = WorldMatrix();
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float det = m.a * m.d - m.b * m.c;
    return {sx, sx != 0 ? det / sx : 0};
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // Walks up from the new parent before anything is changed, so a refused call leaves the tree
    // as it was.
    for (const Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            assert(!"SetParent onto one of the object's own descendants would make a loop");
            return;
        }
    // Both values depend on the current parent chain, so they must be taken before the parent
    // changes.
    const Affine2 world = WorldMatrix();
    const Vec3 worldPos = position();
    World& w = owner_->world();
    w.DetachFromParentOrRoots(*owner_);
    parent_ = parent;
    Scene* scene = parent ? parent->owner_->scene() : owner_->scene();
    if (parent)
        parent->children_.push_back(this);
    else
        scene->roots_.push_back(this);
    if (scene != owner_->scene()) {
        // The whole subtree moves with it (a child of a surviving object survives too).
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->owner_->scene_ = scene;
            stack.insert(stack.end(), t->children_.begin(), t->children_.end());
        }
    }
    if (keepWorld) {
        // Solves parent * local = world for the local matrix, which is then split into rotation,
        // scale and position.
        const Affine2 local = parent ? parent->WorldMatrix().Inverse() * world : world;
        const float sx = std::sqrt(local.a * local.a + local.b * local.b);
        const float det = local.a * local.d - local.b * local.c;
        // The angle comes from the first column alone. A local scale of (-1, 1) without rotation
        // thus becomes 180 degrees with scale (1, -1), which is the same matrix. Skew, as from a
        // rotated child under an unevenly scaled parent, has no field to hold it and is dropped.
        localRotation = std::atan2(local.b, local.a) * 180.f / 3.14159265358979f;
        localScale = {sx, sx != 0 ? det / sx : 0, localScale.z};
        localPosition = {local.tx, local.ty, parent ? worldPos.z - parent->position().z : worldPos.z};
    }
}

}  // namespace engine
