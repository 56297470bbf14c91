#pragma once
// Builds UI trees: the handful of shapes every screen and overlay places its parts with, so a
// layout says only which parts it has and where they stand.
//
//   const ui::LayoutBuilder b(world, localization);  // pictures from the pack's UI folder
//   engine::GameObject* canvas = b.Canvas("Canvas");
//   ui::Button* save = b.PictureButton("SaveButton", canvas, {1, 1}, {1, 1}, {-16, -16}, {112, 118},
//                                      "btn_save");
//   b.Label(save->gameObject(), "SaveLabel", "Save", {.size = 30, .colour = kInk, .bold = true});
//
// Positions and sizes are canvas units (see rect_transform.h). Every element gets a RectTransform;
// `parent` is never null. Build while a scene builds, before its creation steps run.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace ui {

class Button;
class Image;
class Localization;
class Toggle;

// How a label is set; the defaults are Text's own.
struct TextStyle {
    int size = 40;
    engine::Color colour{1, 1, 1, 1};
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    int minSize = 0;  // Text::minFontSize
};

// The content pack's folder of UI pictures.
inline constexpr std::string_view kUiSpriteFolder = "Sprites/UI/";

class LayoutBuilder {
  public:
    // Labels read their keys from `localization`; without one a label shows its key as it is.
    // Picture names are looked up under `spriteFolder` (empty: names are whole pack paths).
    explicit LayoutBuilder(engine::World& world, std::shared_ptr<const Localization> localization = nullptr,
                           std::string_view spriteFolder = kUiSpriteFolder);

    engine::World& world() const { return world_; }
    const std::shared_ptr<const Localization>& localization() const { return localization_; }

    // A scene's canvas at `sortingOrder`, scaled so the 720-unit-wide frame fills the screen's width.
    engine::GameObject* Canvas(const std::string& name, int sortingOrder = 0) const;
    // A canvas that stays over every scene (kept across scene loads), in the frame's own units.
    engine::GameObject* OverlayCanvas(const std::string& name, int sortingOrder) const;

    // An element pinned at `anchor` of its parent, its `pivot` at `pos` from there, `size` large.
    engine::GameObject* Pinned(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                               engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size) const;
    // An element over its whole parent, minus margins on each side.
    engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent, float left = 0,
                                  float bottom = 0, float right = 0, float top = 0) const;
    // A strip along one edge of the parent (see RectTransform::SetEdge).
    engine::GameObject* Strip(const std::string& name, engine::GameObject* parent, Edge edge,
                              float thickness) const;

    // The picture `name` of the sprite folder; null for an empty name or a world without resources.
    render::SpriteHandle Sprite(const std::string& name) const;
    // The picture `name` on `go`; an empty name draws nothing until a sprite is set. `catches`: the
    // picture takes the taps on it.
    Image* Picture(engine::GameObject* go, const std::string& name, bool catches = true) const;
    // `picture` as a button of `size`, placed as Pinned places it.
    Button* PictureButton(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                          engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size,
                          const std::string& picture) const;
    // A button on `go`, calling `onClick` when tapped (none: no listener yet).
    Button* ButtonOn(engine::GameObject* go, std::function<void()> onClick = {}) const;
    // A toggle on `go` drawn as the picture `off`, with `on` laid over it (a child "On") while on.
    Toggle* PictureToggle(engine::GameObject* go, const std::string& off, const std::string& on) const;

    // A text on `go`: the table's text for `key`, or `key` itself without a table or with an empty key.
    ui::Text* Text(engine::GameObject* go, const std::string& key, const TextStyle& style) const;
    // The same on a new element `name` stretched over `parent`.
    ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& key,
                    const TextStyle& style) const;

  private:
    RectTransform* Element(const std::string& name, engine::GameObject* parent) const;

    engine::World& world_;
    std::shared_ptr<const Localization> localization_;
    std::string spriteFolder_;
};

}  // namespace ui
