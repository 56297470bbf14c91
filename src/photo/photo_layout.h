#pragma once
// The few UI parts photo mode and the import panel build their pages from, in the pack's look,
// and the photo as a sprite the UI can show.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/png_codec.h"
#include "platform/render/texture.h"
#include "platform/ui/layout_builder.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace photo {

// An opaque picture as a sprite the UI can show, pivot at its centre; null without graphics.
render::SpriteHandle PictureSprite(engine::World& world, const render::RgbImage& picture);

// The pack's look of photo mode's pages, through the layout builder.
class PhotoParts : public ui::LayoutBuilder {
  public:
    PhotoParts(engine::World& world, std::shared_ptr<const ui::Localization> localization)
        : LayoutBuilder(world, std::move(localization)) {}

    // A round icon button of the pack, centred `pos` from `anchor` of its parent.
    engine::GameObject* IconButton(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                                   engine::Vec2 pos, const std::string& picture,
                                   std::function<void()> onClick) const;
    // A window of the pack's small panel, centred on the screen.
    engine::GameObject* Window(const std::string& name, engine::GameObject* parent, engine::Vec2 size) const;
    // A pill button with a label, centred `pos` from the window's bottom centre.
    engine::GameObject* Pill(engine::GameObject* window, const std::string& name, engine::Vec2 pos,
                             const char* key, std::function<void()> onClick,
                             const char* colour = "pink") const;
    // A wrapped label stretched over its parent minus the insets (left, bottom, right, top).
    ui::Text* InsetLabel(engine::GameObject* parent, const std::string& name, const char* key, int size,
                         const float (&insets)[4], bool bold = false) const;
};

}  // namespace photo
