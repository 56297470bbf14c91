#pragma once
// The device services of the desktop build, made once at start-up after the world: the simulated
// ad network, the network check, the screen with its simulated notch and metrics, the sound device,
// the locale table, the store's update service, the app-services SDK and photo mode's services. The
// surviving managers of the first screen get them through shell::ShellServices.
//
// Build it after the world and let it go before the world (the ad network draws in it).
#include <filesystem>
#include <memory>

#include "app/options.h"
#include "photo/photo_services.h"
#include "platform/device/reachability.h"
#include "platform/device/url_opener.h"
#include "shell/shell_services.h"

namespace engine {
class World;
}
namespace render {
class Resources;
}
namespace ads {
class SimulatedAdNetwork;
}
namespace ui {
class Localization;
}
namespace device {
class DesktopServicesSdk;
class DesktopUpdateStore;
class FrameCapture;
class FolderGallerySaver;
class ShareSheet;
class LocalClock;
}  // namespace device

namespace app {

class Devices {
  public:
    Devices(engine::World& world, render::Resources& resources, const Options& options);
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    shell::ShellServices services() const;
    // What the links asked for, when they are only recorded (headless runs); null otherwise.
    const device::RecordingUrlOpener* recordedUrls() const { return recorder_; }
    // Photo mode's: frame capture, gallery, share sheet, local time, cache folder.
    photo::PhotoServices photo() const;
    const device::FolderGallerySaver& gallery() const { return *gallery_; }
    const device::ShareSheet& shareSheet() const { return *share_; }

  private:
    device::SystemReachability reachability_;
    std::unique_ptr<ads::SimulatedAdNetwork> ads_;
    std::shared_ptr<ui::Localization> localization_;
    std::unique_ptr<device::UrlOpener> urlOpener_;
    device::RecordingUrlOpener* recorder_ = nullptr;
    std::unique_ptr<device::DesktopUpdateStore> updates_;
    std::unique_ptr<device::DesktopServicesSdk> servicesSdk_;
    std::unique_ptr<device::FrameCapture> capture_;
    std::unique_ptr<device::FolderGallerySaver> gallery_;
    std::unique_ptr<device::ShareSheet> share_;
    std::unique_ptr<device::LocalClock> clock_;
    std::filesystem::path cacheFolder_;
    bool headless_ = false;  // the fixed clock: scripted runs repeat exactly
};

}  // namespace app
