// Where pet stickers go: a free spot for a new one, the character view's bounds, and the frame in
// which the outfit record stores their positions.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "data/data_manager.h"
#include "data/outfit_record.h"
#include "dressup/game_manager.h"
#include "dressup/main_game_layout.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "services/ad_manager.h"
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

// The record position a sticker was placed from, and where that put it in its parent. Going from the
// record to the screen and back rounds in float, so a sticker nobody has moved gives back the numbers
// it came with: a record opened and saved without changes stays byte for byte the same.
class StickerPlacement : public engine::Component {
  public:
    const char* TypeName() const override { return "StickerPlacement"; }
    engine::Vec2 record;
    engine::Vec3 local;
};
// After the preferred spots, a grid over the rest of the view, so a sticker can still find a free
// place when the preferred ones are taken or a notch and the banner crowd the controls onto them.
constexpr float kGridStep = 0.8f;

std::vector<engine::Vec2> CandidateSpots(engine::Vec2 areaMin, engine::Vec2 areaMax) {
    std::vector<engine::Vec2> spots(kSpots.begin(), kSpots.end());
    const float half = kStickerSpacing / 2;
    for (float y = areaMax.y - half; y >= areaMin.y + half; y -= kGridStep)
        for (float x = areaMin.x + half; x <= areaMax.x - half; x += kGridStep) spots.push_back({x, y});
    return spots;
}

// The screen rectangles (canvas units) of every tappable control shown on `canvas`: each button
// and toggle, and each scrolling list as a whole.
void CollectControls(const engine::GameObject& go, std::vector<ui::Rect>& out) {
    if (!go.activeInHierarchy()) return;
    if (go.GetComponent<ui::RectTransform>()) {
        if (go.GetComponent<ui::ListView>()) {
            out.push_back(ui::RectOf(go));
            return;
        }
        if (auto* s = go.GetComponent<ui::Selectable>(); s && s->isActiveAndEnabled())
            out.push_back(ui::RectOf(go));
    }
    // The popup layer covers the screen only while a popup is open, and nothing is added then.
    for (engine::Transform* c : go.transform().children())
        if (c->gameObject()->name != "PopupObject") CollectControls(*c->gameObject(), out);
}

bool Overlaps(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
}  // namespace

engine::Vec2 GameManager::StickerRecordPosition(const engine::Transform& sticker) const {
    if (const auto* placed = sticker.gameObject()->GetComponent<StickerPlacement>();
        placed && placed->local == sticker.localPosition)
        return placed->record;
    const engine::Vec2 world = sticker.position().xy();
    if (!coordiViewTransform) return world;
    const engine::Vec2 local = coordiViewTransform->WorldMatrix().Inverse().Apply(world);
    return {viewRestPosition.x + local.x, viewRestPosition.y + local.y};
}

int32_t GameManager::StickerCount() const {
    int32_t n = 0;
    if (accessoryTransform)
        for (const engine::Transform* t : accessoryTransform->children())
            n += t->gameObject()->destroyed() ? 0 : 1;
    return n;
}

bool GameManager::RoomForSticker() {
    if (std::size_t(StickerCount()) < data::record::kMaxStickers) return true;
    if (services::AdManager* ads = Ads()) ads->ShowToast(data::DataManager::StickerMax);
    return false;
}

std::vector<ui::Rect> GameManager::ControlRects() const {
    std::vector<ui::Rect> rects;
    const ui::Canvas* canvas =
        m_MenuView ? m_MenuView->gameObject()->GetComponentInParent<ui::Canvas>() : nullptr;
    if (canvas) CollectControls(*canvas->gameObject(), rects);
    return rects;
}

engine::Vec3 GameManager::FreeStickerSpot() const {
    // The spots live in the stickers' parent's space, which moves and scales with the view.
    const engine::Affine2 toWorld =
        accessoryTransform ? accessoryTransform->WorldMatrix() : engine::Affine2{};
    std::vector<engine::Vec2> taken;
    if (accessoryTransform)
        for (engine::Transform* t : accessoryTransform->children())
            if (!t->gameObject()->destroyed()) taken.push_back(t->localPosition.xy());
    // A spot is under a control when the sticker's square there, on the screen, meets one.
    const std::vector<ui::Rect> controls = ControlRects();
    const render::Camera* camera = world().FindObjectOfType<render::Camera>();
    const ui::Canvas* canvas =
        m_MenuView ? m_MenuView->gameObject()->GetComponentInParent<ui::Canvas>() : nullptr;
    const auto underControl = [&](engine::Vec2 spot) {
        if (!camera || !canvas) return false;
        const float half = kStickerSpacing / 2;
        const engine::Affine2 toScreen = camera->WorldToScreen() * toWorld;
        const engine::Vec2 a = canvas->ScreenToCanvas(toScreen.Apply({spot.x - half, spot.y - half}));
        const engine::Vec2 b = canvas->ScreenToCanvas(toScreen.Apply({spot.x + half, spot.y + half}));
        const ui::Rect square{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                              std::abs(b.y - a.y)};
        return std::any_of(controls.begin(), controls.end(),
                           [&](const ui::Rect& r) { return Overlaps(square, r); });
    };
    // The first spot clear of the controls and of every sticker; else, of the spots clear of the
    // controls, the one farthest from its nearest sticker.
    engine::Vec2 best = kSpots.front();
    float bestGap = -1;
    bool bestClearOfControls = false;
    for (engine::Vec2 spot : CandidateSpots(MainGameFrame::kViewAreaMin, MainGameFrame::kViewAreaMax)) {
        const bool clear = !underControl(spot);
        if (!clear && bestClearOfControls) continue;
        float gap = std::numeric_limits<float>::max();
        for (engine::Vec2 s : taken) gap = std::min(gap, Distance(spot, s));
        if (clear && gap >= kStickerSpacing) {
            best = spot;
            break;
        }
        if ((clear && !bestClearOfControls) || gap > bestGap) {
            bestGap = gap, best = spot;
            bestClearOfControls = clear;
        }
    }
    const engine::Vec2 w = toWorld.Apply(best);
    return {w.x, w.y, 0};
}

void GameManager::SetStickerLook(engine::Transform& sticker, float scale, bool flip) {
    const float s =
        kStickerScale * std::clamp(scale, data::record::kMinStickerScale, data::record::kMaxStickerScale);
    sticker.localScale = {flip ? -s : s, s, 0};
}

float GameManager::StickerScale(const engine::Transform& sticker) {
    return std::abs(sticker.localScale.y) / kStickerScale;
}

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
    auto* placed = sticker->AddComponent<StickerPlacement>();
    placed->record = {x, y};
    placed->local = sticker->transform().localPosition;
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
