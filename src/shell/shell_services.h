#pragma once
// The device services the first screen hands to the surviving managers: the ad SDK and the
// network check for AdManager, the locale table for the toast texts and the popups, and the
// link opener of the title screen. Start-up
// (src/app) owns them; each may be missing, as in tests, and the managers then do without.
#include <memory>

namespace ads {
class AdSdk;
}
namespace device {
class Reachability;
class UrlOpener;
}
namespace ui {
class Localization;
}

namespace shell {

struct ShellServices {
    ads::AdSdk* ads = nullptr;
    const device::Reachability* reachability = nullptr;
    std::shared_ptr<const ui::Localization> localization;
    device::UrlOpener* urlOpener = nullptr;  // the title's links; none: they open nothing
};

}  // namespace shell
