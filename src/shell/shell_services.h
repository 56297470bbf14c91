#pragma once
// The device services the first screen hands to the surviving managers: the ad SDK and the
// network check for AdManager, the locale table that becomes the run's shared one (toast texts,
// popups, every screen's labels), the link opener of the title screen, the store's update service
// and the app-services SDK for the services start-up. Start-up (src/app) owns them; each may be
// missing, as in tests, and the managers then do without.
#include <memory>

namespace ads {
class AdSdk;
}
namespace device {
class LocalClock;
class Reachability;
class ServicesSdk;
class UpdateService;
class UrlOpener;
}  // namespace device
namespace ui {
class Localization;
}

namespace shell {

struct ShellServices {
    ads::AdSdk* ads = nullptr;
    const device::Reachability* reachability = nullptr;
    std::shared_ptr<ui::Localization> localization;
    device::UrlOpener* urlOpener = nullptr;  // the title's links; none: they open nothing
    device::UpdateService* updates = nullptr;
    device::ServicesSdk* servicesSdk = nullptr;
    const device::LocalClock* clock = nullptr;  // the player's day, for the daily tickets from ads
};

}  // namespace shell
