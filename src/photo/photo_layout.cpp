#include "photo/photo_layout.h"

#include "platform/device/localization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/resources.h"
#include "platform/ui/ui.h"

namespace photo {

namespace {
const engine::Color kInk{0.36f, 0.21f, 0.25f, 1};

render::SpriteHandle UiSprite(engine::World& world, const std::string& name) {
    return world.hasResources() ? world.resources().LoadSprite("Sprites/UI/" + name) : nullptr;
}
}  // namespace

render::SpriteHandle PictureSprite(engine::World& world, const render::RgbImage& picture) {
    if (picture.empty() || !world.hasResources() || !world.resources().graphics()) return nullptr;
    auto texture =
        world.resources().graphics()->CreateOpaqueTexture(picture.rgb.data(), picture.width, picture.height);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<render::Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = {0, 0, float(picture.width), float(picture.height)};
    sprite->name = "photo";
    return sprite;
}

engine::GameObject* LayoutBuilder::Element(const std::string& name, engine::GameObject* parent,
                                           engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* go = world_.CreateObject(name, &parent->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

engine::GameObject* LayoutBuilder::IconButton(const std::string& name, engine::GameObject* parent,
                                              engine::Vec2 anchor, engine::Vec2 pos,
                                              const std::string& picture, std::function<void()> onClick) {
    engine::GameObject* go = Element(name, parent, anchor, pos, {112, 118});
    go->AddComponent<ui::Image>()->sprite = UiSprite(world_, picture);
    go->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClick));
    return go;
}

engine::GameObject* LayoutBuilder::Window(const std::string& name, engine::GameObject* parent,
                                          engine::Vec2 size) {
    engine::GameObject* w = Element(name, parent, {0.5f, 0.5f}, {0, 40}, size);
    w->AddComponent<ui::Image>()->sprite = UiSprite(world_, "panel_small");  // and taps stay in it
    return w;
}

engine::GameObject* LayoutBuilder::Pill(engine::GameObject* window, const std::string& name, engine::Vec2 pos,
                                        const char* key, std::function<void()> onClick, const char* colour) {
    engine::GameObject* go = Element(name, window, {0.5f, 0}, pos, {240, 90});
    go->AddComponent<ui::Image>()->sprite = UiSprite(world_, std::string("button_") + colour);
    go->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClick));
    // The pictures have a shadow under the pill: the text sits on the pill itself.
    Label(go, name + "Label", key, 30, {20, 10, 20, 4})->font = "Fonts/DejaVuSans-Bold.ttf";
    return go;
}

ui::Text* LayoutBuilder::Label(engine::GameObject* parent, const std::string& name, const char* key, int size,
                               const float (&insets)[4]) {
    engine::GameObject* go = world_.CreateObject(name, &parent->transform());
    go->AddComponent<ui::RectTransform>()->SetStretch(insets[0], insets[1], insets[2], insets[3]);
    auto* t = go->AddComponent<ui::Text>();
    t->fontSize = size;
    t->color = kInk;
    if (loc_) {
        t->localization = loc_;
        t->localizationKey = key;
    } else {
        t->text = key;
    }
    return t;
}

std::string LayoutBuilder::Text(const char* key) const { return loc_ ? std::string(loc_->Get(key)) : key; }

}  // namespace photo
