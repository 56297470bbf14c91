/*
 * Connects a component to its owner's transform, scene and world, turns changes of its enabled
 * flag into callbacks, and hands its routines to the world's scheduler.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

Component::~Component() = default;

// These three need owner_, which is null during construction.
Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
Scene* Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The new flag is kept even when no callback runs now.
    if (!owner_ || !owner_->activeInHierarchy() || owner_->scene()->building()) return;
    if (enabled)
        world().ActivateComponent(*this);
    else if (onEnabledCalled_) {
        // Cleared first, so a SetEnabled call made inside OnDisable cannot run OnDisable twice.
        onEnabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().routines().Adopt(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& h) { world().routines().Stop(h.id()); }

void Component::StopAllRoutines() { world().routines().StopAll(this); }

}  // namespace engine
