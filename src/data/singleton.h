#pragma once
// Singleton<T>: a component base for a service that exists once per run and survives scene changes.
//
//   class ServicesBootstrap : public data::Singleton<ServicesBootstrap> { ... };
//   ServicesBootstrap* s = ServicesBootstrap::Instance(world);
//
// The first T whose creation step runs claims the instance; a later one destroys its own object and
// leaves the registered one in force. Instance() also finds a T placed by a layout, or makes one on a
// new object named after the class, so callers never get null.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace data {

namespace detail {
// "services::ServicesBootstrap" -> "ServicesBootstrap": the name a layout author would give the object.
template <class T>
std::string ClassName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
}  // namespace detail

template <class T>
class Singleton : public engine::Component {
  public:
    // The registered instance; otherwise the first live T in the world's scenes; otherwise a new T.
    static T* Instance(engine::World& world) {
        if (!instance_) instance_ = world.FindObjectOfType<T>();
        if (!instance_) {
            engine::GameObject* go = world.CreateObject(detail::ClassName<T>());
            T* created = go->AddComponent<T>();
            instance_ = created;
        }
        return instance_;
    }

    // Subclasses that override this call it first and stop when their object was destroyed.
    void Awake() override {
        if (instance_ && static_cast<Singleton*>(instance_) != this) {
            world().Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        world().DontDestroyOnLoad(gameObject());
    }

    ~Singleton() override {
        if (static_cast<Singleton*>(instance_) == this) instance_ = nullptr;
    }

  private:
    inline static T* instance_ = nullptr;
};

}  // namespace data
