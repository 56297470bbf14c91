#pragma once
// Position, rotation and scale of a game object relative to its parent. 2D: rotation is about z in
// degrees; z of the position only orders nothing and is kept for the layouts' sake.
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return i >= 0 && i < childCount() ? children_[i] : nullptr; }
    int GetSiblingIndex() const;
    // Moves this transform to position `index` among its parent's children (clamped), which is its
    // place in tree order: drawing, raycasts and updates follow it. A root stays where it is.
    void SetSiblingIndex(int index);
    // Finds a descendant by a "/"-separated path of child names.
    Transform* Find(std::string_view path) const;

    Vec3 localPosition{};
    float localRotation = 0;  // degrees
    Vec3 localScale{1, 1, 1};

    Affine2 LocalMatrix() const {
        return Affine2::Compose(localPosition.xy(), localRotation, localScale.xy());
    }
    Affine2 WorldMatrix() const;
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world rotation, degrees
    Vec2 lossyScale() const;

    // Moves this transform under `parent` (null = scene root). With keepWorld the object stays where it
    // is on screen; otherwise its local values are kept.
    void SetParent(Transform* parent, bool keepWorld = true);

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
