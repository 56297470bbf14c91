/*
 * A sticker's drag events drive one shared bin: the drag's start shows it, each update while the
 * pointer is held refreshes its hover, and a release over it destroys the sticker. The dragging_
 * flag gates all of this, so a plain tap over the bin's place destroys nothing.
 */
#include "dressup/sticker_bin.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace dressup {

// ---------------------------------------------------------------- the bin

void StickerBin::Show(bool shown) {
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
    // Runs even if the bin was already hidden, so the next drag starts with openLook off.
    if (!shown) SetHover(false);
}

bool StickerBin::shown() const { return gameObject()->activeInHierarchy(); }

bool StickerBin::Catches(engine::Vec2 screen) const {
    const ui::Canvas* canvas = gameObject()->GetComponentInParent<ui::Canvas>();
    if (!canvas || !shown()) return false;
    // A 128 by 134 bin answers over 160 by 160 canvas units.
    return ui::RectOf(*gameObject()).GrownTo(kCatchSize, kCatchSize).Contains(canvas->ScreenToCanvas(screen));
}

void StickerBin::SetHover(bool hover) {
    hover_ = hover;
    if (openLook && openLook->activeSelf() != hover) openLook->SetActive(hover);
}

// ---------------------------------------------------------------- on every sticker

bool StickerThrow::OnBeginDrag(const engine::PointerEvent&) {
    dragging_ = true;
    if (StickerBin* b = bin.get()) b->Show(true);
    return false;  // the drag itself is the drag component's
}

bool StickerThrow::OnPointerUp(const engine::PointerEvent& e) {
    StickerBin* b = bin.get();
    // Must be asked before EndDrag, which clears dragging_ and hides the bin; a hidden bin catches
    // nothing.
    const bool thrown = dragging_ && b && b->Catches(e.position);
    EndDrag();
    if (thrown) {
        // Its picture goes now, so the release after the change can free it; the object at the
        // end of the frame, as every destroy.
        if (auto* sr = GetComponent<render::SpriteRenderer>()) sr->sprite = nullptr;
        world().Destroy(gameObject());
    }
    return false;
}

void StickerThrow::Update() {
    if (!dragging_) return;
    // Ending here never throws the sticker away, even over the bin.
    if (!world().pointerHeld()) {
        EndDrag();
        return;
    }
    if (StickerBin* b = bin.get()) b->SetHover(b->Catches(world().pointerPosition()));
}

void StickerThrow::OnDisable() { EndDrag(); }

void StickerThrow::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    if (StickerBin* b = bin.get()) b->Show(false);
}

}  // namespace dressup
