#pragma once
// Components give game objects behaviour. The world calls their steps at fixed points:
//
//   Awake        when the component is created (for a scene's layout: after the whole tree is built,
//                all Awakes of the scene before any Start); deferred while its object is inactive
//   OnEnable     after Awake, and whenever the component or its object becomes active again
//   Start        once, before the component's first Update
//   Update       once per frame while active and enabled
//   OnPostRender after the world cameras drew the frame, before the UI overlay
//   OnDisable    when the component or its object stops being active, and before OnDestroy
//   OnDestroy    at the end of the frame in which the component or its object was destroyed
//   OnSuspend    when the app is about to close or go to the background (the window closed, SIGTERM,
//                the browser tab hidden, the phone app paused): the process may end right after, so
//                whatever must not be lost is written now. Runs between frames or inside one.
//
// Pointer callbacks return true when they took the event; the world offers an event to the object
// under the pointer first and then to its parents, until one takes it.
#include <memory>
#include <string>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Scene;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    World& world() const;
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component. Its first step has already run (inside the call
    // that made the Routine value, i.e. within this statement).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& h);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnPostRender() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnSuspend() {}

    virtual bool OnPointerDown(const PointerEvent&) { return false; }
    virtual bool OnPointerUp(const PointerEvent&) { return false; }
    virtual bool OnPointerClick(const PointerEvent&) { return false; }
    virtual bool OnBeginDrag(const PointerEvent&) { return false; }
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    // Copying an object copies its components through this; see Cloneable.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Name for diagnostics and state dumps.
    virtual const char* TypeName() const { return "Component"; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnabledCalled_ = false;
    bool destroyed_ = false;
};

// Makes a component copyable with its object: public fields are copied member by member, so
// references to objects outside the copied tree keep pointing where they did.
template <class Derived, class Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
// GetComponent is defined in game_object.h, which every user of it includes.
