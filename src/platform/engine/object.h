#pragma once
// Checked references: anything that may outlive its target (a routine, a popup callback, an ad event)
// holds a Ref and asks it again after every wait, instead of keeping a raw pointer.
#include <memory>

namespace engine {

// Base of everything a Ref can point at. The token dies with the object.
class Object {
  public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) : life_(std::make_shared<char>(0)) {}
    // Keeps its own token, so assigning to itself is as harmless as any assignment.
    Object& operator=(const Object&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~Object() = default;

    std::weak_ptr<const char> LifeToken() const { return life_; }

  private:
    std::shared_ptr<char> life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* p) : p_(p) {
        if (p) life_ = p->LifeToken();
    }
    // Null once the target has been deleted.
    T* get() const { return life_.expired() ? nullptr : p_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

  private:
    T* p_ = nullptr;
    std::weak_ptr<const char> life_;
};

}  // namespace engine
