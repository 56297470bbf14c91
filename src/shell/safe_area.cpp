#include "shell/safe_area.h"

#include "platform/device/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/layout_builder.h"
#include "services/ad_manager.h"

namespace shell {

namespace {
// The banner the top elements clear: its height, and whether it has loaded. None before the ad
// manager exists.
const services::AdManager* Banner() { return services::AdManager::instance; }
bool BannerLoaded() {
    const services::AdManager* ads = Banner();
    return ads && ads->isBannerAdLoaded;
}
}  // namespace

void SafeArea::Awake() {
    rt = GetComponent<ui::RectTransform>();
    // A layout that forgot the tag would leave the element under the banner for good.
    if (gameObject()->tag.empty()) gameObject()->tag = kTag;
    if (rt) layoutY_ = rt->anchoredPosition.y;
    Place();
}

void SafeArea::Refit() {
    Place();
    if (rt && safeAreaY <= 0 && !BannerLoaded()) rt->anchoredPosition.y = layoutY_;
}

void SafeArea::Place() {
    const device::ScreenInfo screen = device::ScreenOf(world());
    safeAreaY = float(screen.height) - screen.safeArea.height - screen.safeArea.y;
    if (BannerLoaded()) {
        SetPosition();
    } else if (safeAreaY > 0 && rt) {
        rt->anchoredPosition.y = -kBandMargin - safeAreaY;
    }
}

void RefitSafeAreas(engine::World& world) {
    for (engine::GameObject* go : world.FindGameObjectsWithTag(SafeArea::kTag))
        if (auto* safe = go->GetComponent<SafeArea>()) safe->Refit();
}

void SafeArea::SetPosition() {
    if (!rt) return;
    const services::AdManager* ads = Banner();
    rt->anchoredPosition.y = -kBannerMargin - safeAreaY - (ads ? ads->GetBannerSize() : 0);
}

engine::GameObject* BuildSafeTopBar(engine::GameObject& canvas, std::initializer_list<std::string_view> names,
                                    float height) {
    engine::GameObject* bar =
        ui::LayoutBuilder(canvas.world()).Strip("TopBar", &canvas, ui::Edge::Top, height);
    bar->tag = SafeArea::kTag;
    // The strip spans the canvas's top corners, so controls anchored there keep their places.
    for (std::string_view name : names)
        if (engine::GameObject* control = canvas.FindChild(name))
            control->transform().SetParent(&bar->transform(), false);
    bar->AddComponent<SafeArea>();
    return bar;
}

}  // namespace shell
