#pragma once
// A scene: the objects of one screen, built by that screen's layout. The world also keeps one
// scene for the objects that survive scene changes.
#include <string>
#include <vector>

namespace engine {

class Transform;
class World;

class Scene {
  public:
    Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    World& world() const { return *world_; }
    // Top-level objects in order; their subtrees follow their transforms.
    const std::vector<Transform*>& roots() const { return roots_; }
    // True while the scene's layout is building it: creation steps wait until it is done.
    bool building() const { return building_; }

  private:
    friend class World;
    friend class Transform;
    World* world_;
    std::string name_;
    std::vector<Transform*> roots_;
    bool building_ = false;
};

}  // namespace engine
