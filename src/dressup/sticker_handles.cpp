#include "dressup/sticker_handles.h"

#include <algorithm>
#include <cmath>

#include "data/data_manager.h"
#include "data/outfit_record.h"
#include "dressup/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "shell/cdrag.h"

namespace dressup {

namespace {
void Show(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void StickerHandles::Choose(shell::CDrag& sticker) {
    target_ = &sticker;
    Place();
}

engine::GameObject* StickerHandles::chosen() const {
    shell::CDrag* drag = target_.get();
    if (!drag) return nullptr;
    engine::GameObject* go = drag->gameObject();
    // Gone from the stickers (the bin, a reset, an undo that placed them again) or on its way out.
    if (go->destroyed() || !go->activeInHierarchy() || !stickers || go->transform().parent() != stickers)
        return nullptr;
    return go;
}

engine::Vec2 StickerHandles::World(engine::Vec2 screen) const {
    return camera ? camera->ScreenToWorld(screen) : screen;
}

void StickerHandles::BeginResize(engine::Vec2 screen) {
    engine::GameObject* s = chosen();
    if (!s) return;
    pressDistance_ = Distance(World(screen), s->transform().position().xy());
    pressScale_ = GameManager::StickerScale(s->transform());
}

void StickerHandles::Resize(engine::Vec2 screen) {
    engine::GameObject* s = chosen();
    if (!s || pressDistance_ <= 0) return;
    const float ratio = Distance(World(screen), s->transform().position().xy()) / pressDistance_;
    engine::Transform& t = s->transform();
    GameManager::SetStickerLook(t, pressScale_ * ratio, GameManager::StickerFlip(t));
    // Grown near the view's edge, it moves in rather than hang past it.
    if (auto* drag = s->GetComponent<shell::CDrag>()) drag->KeepInsideBounds();
    Place();
}

void StickerHandles::Flip() {
    engine::GameObject* s = chosen();
    if (!s) return;
    engine::Transform& t = s->transform();
    GameManager::SetStickerLook(t, GameManager::StickerScale(t), !GameManager::StickerFlip(t));
}

void StickerHandles::Update() { Place(); }

void StickerHandles::Place() {
    // Not over a popup, and never in a photo (the photo mode is a popup): they are tools, not art.
    const data::DataManager* dm = data::DataManager::instance;
    engine::GameObject* s = dm && dm->isPopup ? nullptr : chosen();
    Show(scaleHandle, s != nullptr);
    Show(flipHandle, s != nullptr);
    if (!s) return;
    // The corners of the sticker's touch area, in the world, whichever way it is mirrored.
    const auto* col = s->GetComponent<render::BoxCollider2D>();
    const engine::Vec2 half =
        col ? engine::Vec2{std::abs(col->size.x) / 2, std::abs(col->size.y) / 2} : engine::Vec2{};
    const engine::Vec2 at = col ? col->offset : engine::Vec2{};
    const engine::Affine2 m = s->transform().WorldMatrix();
    const engine::Vec2 right = m.Apply({at.x + half.x, at.y + half.y}),
                       left = m.Apply({at.x - half.x, at.y + half.y});
    const bool mirrored = GameManager::StickerFlip(s->transform());
    const engine::Vec2 upperRight = mirrored ? left : right, upperLeft = mirrored ? right : left;
    // Just outside the corners, so that a handle never covers the sticker's middle, where a finger
    // takes it to drag it.
    const float r = StickerHandle::kTouchSide / 2;
    if (scaleHandle) scaleHandle->transform().SetPosition({upperRight.x + r, upperRight.y + r, 0});
    if (flipHandle) flipHandle->transform().SetPosition({upperLeft.x - r, upperLeft.y + r, 0});
}

bool StickerHandle::OnPointerDown(const engine::PointerEvent& e) {
    if (owner && kind == Scale) owner->BeginResize(e.position);
    return true;
}

void StickerHandle::OnDrag(const engine::PointerEvent& e) {
    if (owner && kind == Scale) owner->Resize(e.position);
}

bool StickerHandle::OnPointerClick(const engine::PointerEvent&) {
    if (owner && kind == Flip) owner->Flip();
    return true;
}

}  // namespace dressup
