#include "platform/ui/canvas.h"

#include <SDL.h>

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/graphics.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace ui {

namespace {

// What the canvas needs to know about one object, found in a single pass over its components.
struct NodeInfo {
    RectTransform* rect = nullptr;
    bool clips = false;
    bool canvas = false;
};

// Components are checked with enabled() rather than isActiveAndEnabled(): the walk only descends
// into active objects, and asking each component to climb to the root again would make a frame
// quadratic in the tree's depth.
bool Live(const engine::Component& c) { return c.enabled() && !c.destroyed(); }

NodeInfo Inspect(const engine::GameObject& go) {
    NodeInfo info;
    for (const auto& c : go.components()) {
        if (!Live(*c)) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(c.get()))
            info.rect = rt;
        else if (auto* b = dynamic_cast<UiBehaviour*>(c.get()))
            info.clips = info.clips || b->ClipsChildren();
        else if (dynamic_cast<Canvas*>(c.get()))
            info.canvas = true;
    }
    return info;
}

bool Skip(const engine::GameObject& child) { return !child.activeSelf() || child.destroyed(); }

// Draws one subtree. `clip` is in canvas units; kUnclipped means no clip at all.
class Painter {
  public:
    Painter(render::Graphics& g, float scale, float canvasHeight) : ctx_{g, scale, canvasHeight} {}

    void Node(engine::GameObject& go, const Rect& rect, const Rect& clip, bool clipsChildren) {
        bool anyGraphic = false;
        for (const auto& c : go.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && Live(*g)) {
                if (!anyGraphic) SetClip(clip), anyGraphic = true;
                g->DrawUI(ctx_, rect);
            }
        const Rect childClip = clipsChildren ? clip.Intersect(rect) : clip;
        if (childClip.empty()) return;
        const auto& kids = go.transform().children();
        for (std::size_t i = 0; i < kids.size(); ++i) {
            engine::GameObject& child = *kids[i]->gameObject();
            if (Skip(child)) continue;
            const NodeInfo info = Inspect(child);
            if (info.canvas) continue;  // a nested canvas draws itself
            Node(child, info.rect ? info.rect->RectIn(rect) : rect, childClip, info.clips);
        }
    }

    void SetClip(const Rect& clip) {
        if (clip == current_) return;
        current_ = clip;
        SDL_Renderer* r = ctx_.graphics.renderer();
        if (clip == kUnclipped) {
            SDL_RenderSetClipRect(r, nullptr);
            return;
        }
        // Whole pixels that the clip covers at least partly, so abutting masks leave no seam.
        const Rect s = ctx_.ToScreen(clip);
        const int x0 = int(std::floor(s.x)), y0 = int(std::floor(s.y));
        const int x1 = int(std::ceil(s.xMax())), y1 = int(std::ceil(s.yMax()));
        const SDL_Rect sr{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(r, &sr);
    }

  private:
    UiDrawContext ctx_;
    Rect current_ = kUnclipped;
};

engine::GameObject* HitNode(engine::GameObject& go, const Rect& rect, const Rect& clip, bool clipsChildren,
                            engine::Vec2 p) {
    const Rect childClip = clipsChildren ? clip.Intersect(rect) : clip;
    if (childClip.Contains(p)) {
        const auto& kids = go.transform().children();
        for (std::size_t i = kids.size(); i-- > 0;) {  // last drawn is on top
            engine::GameObject& child = *kids[i]->gameObject();
            if (Skip(child)) continue;
            const NodeInfo info = Inspect(child);
            if (info.canvas) continue;  // a nested canvas answers for itself
            if (engine::GameObject* hit =
                    HitNode(child, info.rect ? info.rect->RectIn(rect) : rect, childClip, info.clips, p))
                return hit;
        }
    }
    if (!clip.Contains(p)) return nullptr;
    for (const auto& c : go.components()) {
        if (!Live(*c)) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            if (g->raycastTarget && g->RaycastHit(p, rect)) return &go;
        } else if (auto* b = dynamic_cast<UiBehaviour*>(c.get())) {
            if (b->CatchesPointer() && b->HitRect(rect).Contains(p)) return &go;
        }
    }
    return nullptr;
}

}  // namespace

float Canvas::scaleFactor() const {
    if (const auto* scaler = GetComponent<CanvasScaler>())
        return scaler->ScaleFactorFor({float(render::kLogicalWidth), float(render::kLogicalHeight)});
    // A nested canvas (a dropdown's open list) shares the units of the canvas it sits in.
    if (const engine::Transform* parent = transform().parent())
        if (const Canvas* outer = parent->gameObject()->GetComponentInParent<Canvas>())
            return outer->scaleFactor();
    return 1.f;
}

engine::Vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {float(render::kLogicalWidth) / s, float(render::kLogicalHeight) / s};
}

engine::Vec2 Canvas::ScreenToCanvas(engine::Vec2 p) const {
    const float s = scaleFactor();
    return {p.x / s, float(render::kLogicalHeight) / s - p.y / s};
}

engine::Vec2 Canvas::CanvasToScreen(engine::Vec2 c) const {
    const float s = scaleFactor();
    return {c.x * s, float(render::kLogicalHeight) - c.y * s};
}

void Canvas::Draw(render::DrawContext& ctx) {
    SDL_Renderer* r = ctx.graphics.renderer();
    SDL_Rect before{};
    const bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &before);
    Painter painter(ctx.graphics, scaleFactor(), size().y);
    painter.Node(*gameObject(), rect(), kUnclipped, Inspect(*gameObject()).clips);
    SDL_RenderSetClipRect(r, clipped ? &before : nullptr);
}

engine::GameObject* Canvas::Raycast(engine::Vec2 screenPoint) {
    return HitNode(*gameObject(), rect(), kUnclipped, Inspect(*gameObject()).clips,
                   ScreenToCanvas(screenPoint));
}

void Canvas::OnEnable() {
    registeredOrder_ = RaycastOrder();
    world().AddRaycaster(this);
    registered_ = true;
}

void Canvas::OnDisable() {
    if (registered_) world().RemoveRaycaster(this);
    registered_ = false;
}

void Canvas::Update() {
    if (registered_ && registeredOrder_ != RaycastOrder()) {
        world().RemoveRaycaster(this);
        OnEnable();
    }
}

}  // namespace ui
