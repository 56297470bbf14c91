#pragma once
// One sticker off: while a pet sticker is dragged a bin shows on the character view; a sticker let
// go over it is thrown away, and only that one. The other stickers, the reset button's "all off",
// and the outfit record are untouched by it.
//
// StickerBin is the bin (a UI element over the view, hidden until a drag starts). StickerThrow sits
// on the sticker template beside its drag component, so every sticker carries it: it only watches
// the drag (it takes no pointer event from the drag component) and decides at the release.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace ui {
class Image;
}

namespace dressup {

class StickerBin : public engine::Component {
  public:
    // The bin answers the pointer over its rectangle grown to at least this many canvas units.
    static constexpr float kCatchSize = 160;

    engine::GameObject* openLook = nullptr;  // layout: drawn over the bin while a sticker hovers it

    void Show(bool shown);
    bool shown() const;
    // Whether a sticker let go at this screen point lands in the bin.
    bool Catches(engine::Vec2 screen) const;
    void SetHover(bool hover);
    bool hovered() const { return hover_; }
    const char* TypeName() const override { return "StickerBin"; }

  private:
    bool hover_ = false;
};

class StickerThrow : public engine::Cloneable<StickerThrow> {
  public:
    engine::Ref<StickerBin> bin;  // layout (on the template; every copy shares it)

    bool OnBeginDrag(const engine::PointerEvent& e) override;
    bool OnPointerUp(const engine::PointerEvent& e) override;
    // A drag cut short (a second finger turned it into a pinch) hides the bin again.
    void Update() override;
    void OnDisable() override;
    const char* TypeName() const override { return "StickerThrow"; }

  private:
    void EndDrag();
    bool dragging_ = false;
};

}  // namespace dressup
