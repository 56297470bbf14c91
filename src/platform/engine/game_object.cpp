/*
 * Covers what ties a game object to its surroundings: its effective active state depends on its
 * ancestors, and flag changes and new components are passed on to the world. Child lookups go
 * through the transform tree.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/world.h"

namespace engine {

GameObject::GameObject(World& world, Scene* scene, std::string n)
    : name(std::move(n)), world_(&world), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->active_ || t->gameObject()->destroyed_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    // Taken before the flag changes, because the world is told the old effective state.
    const bool was = activeInHierarchy();
    active_ = active;
    world_->SetActiveInternal(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner is set before the world hears of the component. The reference outlives the move,
    // since only the pointer moves.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->OnComponentAttached(*this, ref);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? t->gameObject() : nullptr;
}

GameObject* GameObject::GetChild(int index) const {
    Transform* t = transform_.GetChild(index);
    return t ? t->gameObject() : nullptr;
}

}  // namespace engine
