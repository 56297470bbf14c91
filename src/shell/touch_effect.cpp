/*
 * Sends one skeleton to wherever the pointer goes down and restarts its animation there.
 * BuildTouchLayer makes the canvas, the skeleton and the component; Start then looks up the
 * skeleton and adjusts the parent canvas's scaler to the screen's shape. Update does the rest,
 * once per press, unless the active scene is the quiet one or the player has asked for reduced
 * motion.
 */
#include "shell/touch_effect.h"

#include "data/data_manager.h"
#include "platform/device/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/layout_builder.h"

namespace shell {

void TouchEffect::Start() {
    skeletonView = GetComponent<skeleton::SkeletonGraphic>();
    ui::CanvasScaler* scaler = nullptr;
    if (engine::Transform* parent = transform().parent())
        scaler = parent->gameObject()->GetComponent<ui::CanvasScaler>();
    const device::ScreenInfo screen = device::ScreenOf(world());
    // The width test keeps the division from dividing by zero, and the casts keep the fraction:
    // 2048 by 1536 gives 1.33 and switches to matching height, while 1920 by 1080 gives 1.78 and
    // leaves the scaler as it was.
    if (scaler && screen.width > 0 && float(screen.height) / float(screen.width) < kTallScreenRatio)
        scaler->matchWidthOrHeight = 1;
}

void TouchEffect::Update() {
    engine::World& w = world();
    if (!w.pointerDownThisFrame()) return;
    if (!quietScene.empty() && w.activeScene() && w.activeScene()->name() == quietScene) return;
    if (const data::DataManager* dm = data::DataManager::instance; dm && dm->reduceMotion == 1) return;
    // Pointer positions are frame pixels from the top; the canvas counts from its bottom edge.
    auto* rt = GetComponent<ui::RectTransform>();
    const ui::Canvas* canvas = gameObject()->GetComponentInParent<ui::Canvas>();
    if (rt && canvas) rt->anchoredPosition = canvas->ScreenToCanvas(w.pointerPosition());
    if (skeleton::SkeletonGraphic* view = skeletonView.get(); view && view->valid())
        view->state().SetAnimation(0, kAnimation, false);
}

TouchEffect* BuildTouchLayer(engine::World& world) {
    engine::GameObject* canvasGo = world.CreateObject("TouchCanvas");
    world.DontDestroyOnLoad(canvasGo);
    canvasGo->AddComponent<ui::Canvas>()->sortingOrder = kTouchSortingOrder;
    canvasGo->AddComponent<ui::CanvasScaler>();
    // Pinned at the canvas's origin, so its anchored position is a canvas point.
    engine::GameObject* go =
        ui::LayoutBuilder(world).Pinned("TouchEffect", canvasGo, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The skeleton sits on the same object as TouchEffect, because Start finds it there with
    // GetComponent.
    auto* view = go->AddComponent<skeleton::SkeletonGraphic>();
    view->skeletonDataPath = "Skeletons/touch";
    view->raycastTarget = false;
    return go->AddComponent<TouchEffect>();
}

}  // namespace shell
