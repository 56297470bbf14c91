#pragma once
// The few ways the front-end screens (title, character select) place their UI: an element pinned
// to its parent, one stretched over it, a pack picture, a label from the locale table and a button
// bound to a handler. Layout code only: call while a scene builds, before its creation steps run.
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/math.h"
#include "platform/render/texture.h"
#include "platform/ui/ui.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace shell {

class ScreenBuilder {
  public:
    ScreenBuilder(engine::World& world, std::shared_ptr<const ui::Localization> localization)
        : world_(world), localization_(std::move(localization)) {}

    engine::World& world() const { return world_; }
    const std::shared_ptr<const ui::Localization>& localization() const { return localization_; }

    // A UI element pinned at `anchor` of its parent, its `pivot` at `pos` from there.
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                                engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size) const;
    engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent, float l = 0,
                                  float b = 0, float r = 0, float t = 0) const;
    // The pack picture "Sprites/UI/{name}" on `go`; an empty name draws nothing until a sprite is set.
    ui::Image* Picture(engine::GameObject* go, const std::string& name, bool catches = true) const;
    render::SpriteHandle Sprite(const std::string& name) const;
    // A label stretched over `parent`, its text the locale table's `key`.
    ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& key, int size,
                    engine::Color colour, bool bold = true) const;
    // `picture` as a button at its own size.
    ui::Button* PictureButton(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                              engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size,
                              const std::string& picture) const;
    // A canvas at `sortingOrder`, scaled to the 720-unit-wide frame.
    engine::GameObject* Canvas(const std::string& name, int sortingOrder = 0) const;

  private:
    engine::World& world_;
    std::shared_ptr<const ui::Localization> localization_;
};

}  // namespace shell
