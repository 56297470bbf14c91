/*
 * Turns a decoded picture into a sprite and assembles the buttons, windows and labels of photo
 * mode's pages from the layout builder's primitives. The parts that take a click handler move it
 * into the button's listener and return the button's game object, so callers can go on to change
 * or fill it.
 */
#include "photo/photo_layout.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/resources.h"
#include "platform/ui/ui.h"

namespace photo {

namespace {
const engine::Color kInk{0.36f, 0.21f, 0.25f, 1};
constexpr engine::Vec2 kCentre{0.5f, 0.5f};
}  // namespace

render::SpriteHandle PictureSprite(engine::World& world, const render::RgbImage& picture) {
    // An empty picture, a world without resources or resources without graphics gives null here,
    // before any texture is asked for.
    if (picture.empty() || !world.hasResources() || !world.resources().graphics()) return nullptr;
    auto texture =
        world.resources().graphics()->CreateOpaqueTexture(picture.rgb.data(), picture.width, picture.height);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<render::Sprite>();
    sprite->texture = std::move(texture);
    // In pixels, the whole texture: a 720 x 1280 picture gives {0, 0, 720, 1280}.
    sprite->rect = {0, 0, float(picture.width), float(picture.height)};
    sprite->name = "photo";
    return sprite;
}

engine::GameObject* PhotoParts::IconButton(const std::string& name, engine::GameObject* parent,
                                           engine::Vec2 anchor, engine::Vec2 pos, const std::string& picture,
                                           std::function<void()> onClick) const {
    ui::Button* button = PictureButton(name, parent, anchor, kCentre, pos, {112, 118}, picture);
    button->onClick.AddListener(std::move(onClick));
    return button->gameObject();
}

engine::GameObject* PhotoParts::Window(const std::string& name, engine::GameObject* parent,
                                       engine::Vec2 size) const {
    // Anchored at its parent's centre but raised 40 units above it.
    engine::GameObject* w = Pinned(name, parent, kCentre, kCentre, {0, 40}, size);
    Picture(w, "panel_small");  // and taps stay in it
    return w;
}

// The colour picks the picture by name: "pink" loads "button_pink". The label's insets leave 200 x
// 76 of the 240 x 90 button, from 10 above its foot to 4 below its top, so the text's middle is at
// 48, 3 above the button's own.
engine::GameObject* PhotoParts::Pill(engine::GameObject* window, const std::string& name, engine::Vec2 pos,
                                     const char* key, std::function<void()> onClick,
                                     const char* colour) const {
    ui::Button* button =
        PictureButton(name, window, {0.5f, 0}, kCentre, pos, {240, 90}, std::string("button_") + colour);
    button->onClick.AddListener(std::move(onClick));
    // The pictures have a shadow under the pill: the text sits on the pill itself.
    InsetLabel(button->gameObject(), name + "Label", key, 30, {20, 10, 20, 4}, true);
    return button->gameObject();
}

ui::Text* PhotoParts::InsetLabel(engine::GameObject* parent, const std::string& name, const char* key,
                                 int size, const float (&insets)[4], bool bold) const {
    return Text(Stretched(name, parent, insets[0], insets[1], insets[2], insets[3]), key,
                {.size = size, .colour = kInk, .bold = bold});
}

}  // namespace photo
