/*
 * Creates game objects in the builder's world and gives them the UI components that layout code
 * then adjusts. Element and Stretched make the placed objects, Picture and Label add what is
 * drawn, and PictureButton chains Element, Picture and a Button. The builder holds only the world
 * and the locale table, so the one order to keep is a parent before its children.
 */
#include "shell/screen_builder.h"

#include "platform/engine/world.h"
#include "platform/render/resources.h"

namespace shell {

engine::GameObject* ScreenBuilder::Element(const std::string& name, engine::GameObject* parent,
                                           engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos,
                                           engine::Vec2 size) const {
    engine::GameObject* go = world_.CreateObject(name, &parent->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    // With both anchors on one point the rect does not stretch with its parent, so sizeDelta is
    // the element's full size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

engine::GameObject* ScreenBuilder::Stretched(const std::string& name, engine::GameObject* parent, float l,
                                             float b, float r, float t) const {
    engine::GameObject* go = world_.CreateObject(name, &parent->transform());
    go->AddComponent<ui::RectTransform>()->SetStretch(l, b, r, t);
    return go;
}

render::SpriteHandle ScreenBuilder::Sprite(const std::string& name) const {
    // A world without resources gives a null sprite, as an empty name does, so a layout still
    // builds without the pack.
    return world_.hasResources() && !name.empty() ? world_.resources().LoadSprite("Sprites/UI/" + name)
                                                  : nullptr;
}

ui::Image* ScreenBuilder::Picture(engine::GameObject* go, const std::string& name, bool catches) const {
    auto* img = go->AddComponent<ui::Image>();
    img->sprite = Sprite(name);
    img->raycastTarget = catches;
    return img;
}

ui::Text* ScreenBuilder::Label(engine::GameObject* parent, const std::string& name, const std::string& key,
                               int size, engine::Color colour, bool bold) const {
    engine::GameObject* go = Stretched(name, parent);
    auto* t = go->AddComponent<ui::Text>();
    t->fontSize = size;
    t->color = colour;
    if (bold) t->font = "Fonts/DejaVuSans-Bold.ttf";
    // Without a table the key itself becomes the visible text.
    if (localization_) {
        t->localization = localization_;
        t->localizationKey = key;
    } else {
        t->text = key;
    }
    return t;
}

ui::Button* ScreenBuilder::PictureButton(const std::string& name, engine::GameObject* parent,
                                         engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos,
                                         engine::Vec2 size, const std::string& picture) const {
    engine::GameObject* go = Element(name, parent, anchor, pivot, pos, size);
    // Relies on Picture's default of catching taps, which gives the button its touch area.
    Picture(go, picture);
    return go->AddComponent<ui::Button>();
}

engine::GameObject* ScreenBuilder::Canvas(const std::string& name, int sortingOrder) const {
    engine::GameObject* go = world_.CreateObject(name);
    go->AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
    // 0 scales by width alone: a 1080-pixel-wide screen gives 1.5 pixels per unit of the 720-unit
    // frame, whatever its height.
    go->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0;
    return go;
}

}  // namespace shell
