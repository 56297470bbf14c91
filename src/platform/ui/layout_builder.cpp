/*
 * Creates game objects in a world and gives them their UI components, so that a layout needs one
 * call per part. Pinned, Stretched and Strip all start from Element and differ in how they set its
 * RectTransform. Picture, ButtonOn and Text add components to an object that already exists, and
 * PictureButton, PictureToggle and Label combine the two kinds. The builder keeps no record of
 * what it made, only a reference to the world, which must outlive it.
 */
#include "platform/ui/layout_builder.h"

#include <cassert>
#include <utility>

#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace ui {

// The folder arrives as a view and is copied into a string, so the caller's text need not outlive
// the call.
LayoutBuilder::LayoutBuilder(engine::World& world, std::shared_ptr<const Localization> localization,
                             std::string_view spriteFolder)
    : world_(world), localization_(std::move(localization)), spriteFolder_(spriteFolder) {}

engine::GameObject* LayoutBuilder::Canvas(const std::string& name, int sortingOrder) const {
    engine::GameObject* go = world_.CreateObject(name);
    // Inside this class Canvas names the method, so the component has to be written as ui::Canvas.
    go->AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    return go;
}

engine::GameObject* LayoutBuilder::OverlayCanvas(const std::string& name, int sortingOrder) const {
    engine::GameObject* go = world_.CreateObject(name);
    world_.DontDestroyOnLoad(go);
    go->AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

RectTransform* LayoutBuilder::Element(const std::string& name, engine::GameObject* parent) const {
    // The assert disappears in builds with NDEBUG and the parent is dereferenced right after it,
    // so passing a real parent is the caller's duty.
    assert(parent && "LayoutBuilder: an element needs a parent (a canvas or another element)");
    return world_.CreateObject(name, &parent->transform())->AddComponent<RectTransform>();
}

engine::GameObject* LayoutBuilder::Pinned(const std::string& name, engine::GameObject* parent,
                                          engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos,
                                          engine::Vec2 size) const {
    RectTransform* rt = Element(name, parent);
    rt->SetPinned(anchor, pivot, pos, size);
    return rt->gameObject();
}

engine::GameObject* LayoutBuilder::Stretched(const std::string& name, engine::GameObject* parent, float left,
                                             float bottom, float right, float top) const {
    RectTransform* rt = Element(name, parent);
    rt->SetStretch(left, bottom, right, top);
    return rt->gameObject();
}

engine::GameObject* LayoutBuilder::Strip(const std::string& name, engine::GameObject* parent, Edge edge,
                                         float thickness) const {
    RectTransform* rt = Element(name, parent);
    rt->SetEdge(edge, thickness);
    return rt->gameObject();
}

render::SpriteHandle LayoutBuilder::Sprite(const std::string& name) const {
    // Returning null here lets a layout be built in a world without resources; its pictures then
    // simply have no sprite.
    if (name.empty() || !world_.hasResources()) return nullptr;
    // Plain joining: "Sprites/UI/" and "btn_save" give "Sprites/UI/btn_save", so a folder must
    // bring its own final slash.
    return world_.resources().LoadSprite(spriteFolder_ + name);
}

Image* LayoutBuilder::Picture(engine::GameObject* go, const std::string& name, bool catches) const {
    auto* img = go->AddComponent<Image>();
    img->sprite = Sprite(name);
    img->raycastTarget = catches;
    return img;
}

Button* LayoutBuilder::PictureButton(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                                     engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size,
                                     const std::string& picture) const {
    engine::GameObject* go = Pinned(name, parent, anchor, pivot, pos, size);
    Picture(go, picture);
    return ButtonOn(go);
}

Button* LayoutBuilder::ButtonOn(engine::GameObject* go, std::function<void()> onClick) const {
    auto* button = go->AddComponent<Button>();
    // An empty std::function throws when called, so it is never added as a listener.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Toggle* LayoutBuilder::PictureToggle(engine::GameObject* go, const std::string& off,
                                     const std::string& on) const {
    Picture(go, off);
    // The "off" picture stays on the toggle's own object and "on" lies over it as a child. The
    // child does not catch the pointer, so taps reach the picture below.
    Image* onLook = Picture(Stretched("On", go), on, false);
    auto* toggle = go->AddComponent<Toggle>();
    toggle->graphic = onLook;
    return toggle;
}

ui::Text* LayoutBuilder::Text(engine::GameObject* go, const std::string& key, const TextStyle& style) const {
    auto* t = go->AddComponent<ui::Text>();
    t->fontSize = style.size;
    t->color = style.colour;
    if (style.bold) t->font = kBoldFont;
    t->alignment = style.alignment;
    t->minFontSize = style.minSize;
    // With a table and a key, only those two are stored and text is left alone; no look-up happens
    // here. Otherwise the key itself becomes the text.
    if (localization_ && !key.empty()) {
        t->localization = localization_;
        t->localizationKey = key;
    } else {
        t->text = key;
    }
    return t;
}

ui::Text* LayoutBuilder::Label(engine::GameObject* parent, const std::string& name, const std::string& key,
                               const TextStyle& style) const {
    // The text gets a child of its own without margins, so the parent's own components are left as
    // they are.
    return Text(Stretched(name, parent), key, style);
}

}  // namespace ui
