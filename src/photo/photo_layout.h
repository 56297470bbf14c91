#pragma once
// The few UI parts photo mode and the import panel build their pages from, in the pack's look.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/png_codec.h"
#include "platform/render/texture.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace ui {
class Localization;
class Text;
}  // namespace ui

namespace photo {

// An opaque picture as a sprite the UI can show, pivot at its centre; null without graphics.
render::SpriteHandle PictureSprite(engine::World& world, const render::RgbImage& picture);

class LayoutBuilder {
  public:
    LayoutBuilder(engine::World& world, std::shared_ptr<const ui::Localization> localization)
        : world_(world), loc_(std::move(localization)) {}

    engine::World& world() { return world_; }
    // An element pinned at `anchor` of its parent, centred `pos` from there.
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                                engine::Vec2 pos, engine::Vec2 size);
    // A round icon button of the pack.
    engine::GameObject* IconButton(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                                   engine::Vec2 pos, const std::string& picture,
                                   std::function<void()> onClick);
    // A window of the pack's small panel, centred on the screen.
    engine::GameObject* Window(const std::string& name, engine::GameObject* parent, engine::Vec2 size);
    // A pill button with a label, `pos` from the window's bottom centre.
    engine::GameObject* Pill(engine::GameObject* window, const std::string& name, engine::Vec2 pos,
                             const char* key, std::function<void()> onClick, const char* colour = "pink");
    // A wrapped label stretched over its parent minus the insets (left, bottom, right, top).
    ui::Text* Label(engine::GameObject* parent, const std::string& name, const char* key, int size,
                    const float (&insets)[4]);
    // The localised text of `key`; the key itself without a table.
    std::string Text(const char* key) const;

  private:
    engine::World& world_;
    std::shared_ptr<const ui::Localization> loc_;
};

}  // namespace photo
