/*
 * Draws a world's frame and picks the collider under a screen point. Each pass walks the world's
 * components anew and keeps no list between frames, so added or removed components need no
 * registration. RenderWorld has to come first because it begins the frame; RenderOverlay then
 * draws over it and Present ends it. Without a Graphics these three do nothing, while picking
 * still works.
 */
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"

namespace render {

namespace {
// Stable and allocation-free: the lists come in tree order and are nearly sorted already, which
// std::stable_sort would answer with a temporary buffer every frame.
template <class T, class Less>
void InsertionSort(std::vector<T>& v, Less less) {
    // The strict comparison leaves equal items in tree order. Orders 0, 0, 2, 1 need a single
    // move, but a badly shuffled list costs quadratic time.
    for (std::size_t i = 1; i < v.size(); ++i) {
        T x = v[i];
        std::size_t j = i;
        for (; j > 0 && less(x, v[j - 1]); --j) v[j] = v[j - 1];
        v[j] = x;
    }
}
}  // namespace

// The world keeps a pointer to this object until the destructor removes it, so the world must
// outlive it.
RenderSystem::RenderSystem(engine::World& world, Graphics* graphics) : world_(world), graphics_(graphics) {
    world_.AddRaycaster(this);
}

RenderSystem::~RenderSystem() { world_.RemoveRaycaster(this); }

// Among active cameras of equal depth the first in tree order wins. Null when there is none.
Camera* RenderSystem::mainCamera(engine::World& world) const {
    Camera* best = nullptr;
    for (engine::Component* c : world.CollectComponents())
        if (auto* cam = dynamic_cast<Camera*>(c);
            cam && cam->isActiveAndEnabled() && (!best || cam->depth < best->depth))
            best = cam;
    return best;
}

void RenderSystem::RenderWorld(engine::World& world) {
    if (!graphics_) return;
    // Clearing keeps the capacity, so a steady scene stops allocating for these lists.
    cameras_.clear();
    scratch_.clear();
    for (engine::Component* c : world.CollectComponents()) {
        if (auto* cam = dynamic_cast<Camera*>(c))
            cameras_.push_back(cam);
        else if (auto* r = dynamic_cast<Renderer*>(c); r && !r->overlay())
            scratch_.push_back(r);
    }
    InsertionSort(cameras_, [](auto* a, auto* b) { return a->depth < b->depth; });
    InsertionSort(scratch_, [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    // Called once, before the camera loop, so one camera's picture does not wipe another's.
    // Without a camera the frame is still begun, in opaque black.
    graphics_->BeginFrame(cameras_.empty() ? engine::Color{0, 0, 0, 1} : cameras_.front()->backgroundColor);
    for (Camera* cam : cameras_) {
        DrawContext ctx{*graphics_, cam, cam->WorldToScreen()};
        for (Renderer* r : scratch_)
            if (r->isActiveAndEnabled()) r->Draw(ctx);
    }
}

void RenderSystem::RenderOverlay(engine::World& world) {
    if (!graphics_) return;
    // Reuses the list RenderWorld filled, so neither pass may run inside the other.
    scratch_.clear();
    for (engine::Component* c : world.CollectComponents())
        if (auto* r = dynamic_cast<Renderer*>(c); r && r->overlay()) scratch_.push_back(r);
    InsertionSort(scratch_, [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    DrawContext ctx{*graphics_, nullptr, {}};
    for (Renderer* r : scratch_)
        if (r->isActiveAndEnabled()) r->Draw(ctx);
}

void RenderSystem::Present(engine::World&) {
    if (graphics_) graphics_->EndFrame();
}

engine::GameObject* RenderSystem::Raycast(engine::Vec2 screen) {
    Camera* cam = mainCamera(world_);
    if (!cam) return nullptr;
    const engine::Vec2 p = cam->ScreenToWorld(screen);
    engine::GameObject* best = nullptr;
    int bestOrder = 0;
    for (engine::Component* c : world_.CollectComponents()) {
        auto* col = dynamic_cast<BoxCollider2D*>(c);
        // Colliders are tested in world units, hence the conversion of the point above.
        if (!col || !col->ContainsWorldPoint(p)) continue;
        auto* r = col->GetComponent<Renderer>();
        // A collider without a renderer counts as order 0. For hits of order 5, 3 and 5 the third
        // wins. The first hit is taken whatever its order, so negative orders can be picked too.
        const int order = r ? r->sortingOrder : 0;
        // Later in tree order draws on top, so it wins ties.
        if (!best || order >= bestOrder) best = col->gameObject(), bestOrder = order;
    }
    return best;
}

}  // namespace render
