// Where pet stickers go: a free spot for a new one, the character view's bounds, and the frame in
// which the outfit record stores their positions.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "dressup/game_manager.h"
#include "dressup/outfit_record.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "shell/cdrag.h"

namespace dressup {

namespace {
constexpr float kStickerTouchShrink = 0.7f;
// Two stickers closer than this (view units, about a sticker's width) cover each other.
constexpr float kStickerSpacing = 1.0f;
// Spots for new stickers in the view's own units, in the order they are offered: beside the head,
// then down the sides of the figure, then over the head. The character stands at x 0.
constexpr std::array<engine::Vec2, 12> kSpots{{{1.9f, 3.3f},
                                               {-1.9f, 3.3f},
                                               {2.6f, 2.1f},
                                               {-2.6f, 2.1f},
                                               {2.6f, 0.9f},
                                               {-2.6f, 0.9f},
                                               {2.6f, -0.3f},
                                               {-2.6f, -0.3f},
                                               {1.5f, -1.0f},
                                               {-1.5f, -1.0f},
                                               {0.9f, 3.9f},
                                               {-0.9f, 3.9f}}};

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

engine::Vec2 GameManager::StickerRecordPosition(const engine::Transform& sticker) const {
    const engine::Vec2 world = sticker.position().xy();
    if (!coordiViewTransform) return world;
    const engine::Vec2 local = coordiViewTransform->WorldMatrix().Inverse().Apply(world);
    return {viewRestPosition.x + local.x, viewRestPosition.y + local.y};
}

engine::Vec3 GameManager::FreeStickerSpot() const {
    // The spots live in the stickers' parent's space, which moves and scales with the view.
    const engine::Affine2 toWorld =
        accessoryTransform ? accessoryTransform->WorldMatrix() : engine::Affine2{};
    std::vector<engine::Vec2> taken;
    if (accessoryTransform)
        for (engine::Transform* t : accessoryTransform->children())
            if (!t->gameObject()->destroyed()) taken.push_back(t->localPosition.xy());
    engine::Vec2 best = kSpots.front();
    float bestGap = -1;
    for (engine::Vec2 spot : kSpots) {
        float gap = std::numeric_limits<float>::max();
        for (engine::Vec2 s : taken) gap = std::min(gap, Distance(spot, s));
        if (gap >= kStickerSpacing) {
            best = spot;
            break;
        }
        if (gap > bestGap) bestGap = gap, best = spot;
    }
    const engine::Vec2 w = toWorld.Apply(best);
    return {w.x, w.y, 0};
}

void GameManager::SetStickerLook(engine::Transform& sticker, float scale, bool flip) {
    const float s = kStickerScale * std::clamp(scale, record::kMinStickerScale, record::kMaxStickerScale);
    sticker.localScale = {flip ? -s : s, s, 0};
}

float GameManager::StickerScale(const engine::Transform& sticker) { return std::abs(sticker.localScale.y) / kStickerScale; }

bool GameManager::StickerFlip(const engine::Transform& sticker) { return sticker.localScale.x < 0; }

engine::GameObject* GameManager::PlaceSticker(int32_t UID, float x, float y) {
    if (!accessoryObject) return nullptr;
    engine::GameObject* sticker =
        world().Instantiate(*accessoryObject, accessoryObject->transform().position());
    sticker->transform().SetParent(accessoryTransform, true);
    // From the record's frame (the view at rest) to where the view stands now.
    engine::Vec2 at{x, y};
    if (coordiViewTransform)
        at = coordiViewTransform->WorldMatrix().Apply({x - viewRestPosition.x, y - viewRestPosition.y});
    sticker->transform().SetPosition({at.x, at.y, 0});
    SetStickerLook(sticker->transform(), 1, false);
    if (auto* sr = sticker->GetComponent<render::SpriteRenderer>(); sr && world().hasResources())
        sr->sprite = world().resources().LoadSprite("Sprites/" + std::to_string(UID));
    // The template is kept hidden; the collider sizes itself to the picture once awake.
    sticker->SetActive(true);
    auto* col = sticker->AddComponent<render::BoxCollider2D>();
    col->size = col->size * kStickerTouchShrink;
    sticker->name = std::to_string(UID);
    // A stored position far outside the view (a hand-edited 1e38, a record from a wider screen)
    // comes back to the nearest place inside it.
    if (auto* drag = sticker->GetComponent<shell::CDrag>()) drag->KeepInsideBounds();
    return sticker;
}

}  // namespace dressup
