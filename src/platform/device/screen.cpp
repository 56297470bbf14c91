/*
 * Keeps the screen's size and unsafe bands in a component and works out the safe rectangle on each
 * request. Create puts it on a surviving object and, for a top band, adds a canvas with a dark
 * strip. ScreenOf reads the component it finds, or a temporary one with default values.
 */
#include "platform/device/screen.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace device {

DeviceScreen::DeviceScreen() : width(render::kLogicalWidth), height(render::kLogicalHeight) {}

ScreenInfo DeviceScreen::info() const {
    const float top = std::clamp(safeTop, 0.f, float(height));
    // The bottom band gets at most what the top one left, so the safe height is never negative: at
    // height 1000, bands of 700 and 500 become 700 and 300, leaving 0.
    const float bottom = std::clamp(safeBottom, 0.f, float(height) - top);
    return {width, height, SafeRect{0, bottom, float(width), float(height) - top - bottom}};
}

DeviceScreen* DeviceScreen::Create(engine::World& world, float safeTop, float safeBottom) {
    engine::GameObject* go = world.CreateObject("DeviceScreen");
    world.DontDestroyOnLoad(go);
    auto* screen = go->AddComponent<DeviceScreen>();
    screen->safeTop = safeTop;
    screen->safeBottom = safeBottom;
    if (safeTop > 0) {
        // Paint the simulated band like a phone's status bar with its camera notch, so that what
        // sits under it shows in screenshots. It lets taps through.
        go->AddComponent<ui::Canvas>()->sortingOrder = kBandSortingOrder;
        engine::GameObject* band = world.CreateObject("SafeTopBand", &go->transform());
        auto* rt = band->AddComponent<ui::RectTransform>();
        // The anchors span the top edge, so a width delta of 0 means full width, and the top pivot
        // makes the strip hang down by safeTop.
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, safeTop};
        auto* img = band->AddComponent<ui::Image>();
        img->color = {0.05f, 0.05f, 0.06f, 1};
        img->raycastTarget = false;
    }
    return screen;
}

ScreenInfo ScreenOf(const engine::World& world) {
    if (const DeviceScreen* s = world.FindObjectOfType<DeviceScreen>(true)) return s->info();
    return DeviceScreen().info();
}

}  // namespace device
