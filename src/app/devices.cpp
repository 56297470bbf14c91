/*
 * Turns the start-up options into one working set of device services. The constructor builds each
 * service once and picks its variant from the options: links and shares are either opened or only
 * recorded, and the local clock is frozen or the system's. Devices owns what it builds; services()
 * and photo() fill plain structs that mostly lend raw pointers into it. Whoever holds those
 * structs must therefore stop using them before Devices is destroyed, and the world must outlive
 * Devices.
 */
#include "app/devices.h"

#include <cstdio>
#include <string>

#include "build_config.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/audio/audio_device.h"
#ifdef __EMSCRIPTEN__
#include "platform/device/browser.h"
#endif
#include "platform/device/device_folders.h"
#include "platform/device/frame_capture.h"
#include "platform/device/gallery_saver.h"
#include "platform/device/local_clock.h"
#include "platform/device/localization.h"
#include "platform/device/screen.h"
#include "platform/device/services_sdk.h"
#include "platform/device/share_sheet.h"
#include "platform/device/update_service.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/resources.h"
#include "shell/popup_layout.h"

namespace app {

Devices::Devices(engine::World& world, render::Resources& resources, const Options& o)
    : reachability_(o.offline) {
    device::DeviceScreen* screen = device::DeviceScreen::Create(world, o.safeTop);
    // Both sizes must be positive to count: a width of 1080 with a height of 0 leaves the screen
    // as Create made it.
    if (o.screenWidth > 0 && o.screenHeight > 0)
        screen->width = o.screenWidth, screen->height = o.screenHeight;

    ads::SimulatedAdSettings settings;
    settings.fillProbability = o.adFill;
    settings.loadSeconds = o.adLoadSeconds;
    // The same flag that reachability_ was built with, so the network check and the ad loads agree
    // from the start.
    settings.offline = o.offline;
    settings.sdkAdapterName = DRESSUP_AD_ADAPTER_SDK;
    settings.firstMediationAdapter = DRESSUP_AD_ADAPTER_FIRST;
    settings.secondMediationAdapter = DRESSUP_AD_ADAPTER_SECOND;
    ads_ = std::make_unique<ads::SimulatedAdNetwork>(world, settings);
#ifdef __EMSCRIPTEN__
    // The browser knows when the phone is offline: the ad flow's check and the ads' loads follow it
    // (--offline still forces it).
    browser::FollowOnlineState([this, forced = o.offline](bool online) {
        reachability_.SetOffline(forced || !online);
        // Goes through this to ads_, so the callback may be set only once ads_ exists and has to
        // be cleared before it goes.
        ads_->settings().offline = forced || !online;
    });
#endif

    // Headless runs (the tour, scripts under CI) stay silent; a window plays real sound when the
    // machine has a device, and the game goes on without one.
    std::string why;
    // The headless test comes first, so a silent run neither opens the device nor prints the
    // message.
    if (!o.headless && !audio::OpenAudioDevice(&why))
        std::fprintf(stderr, "dressup: no sound device (%s); playing without sound\n", why.c_str());

    localization_ = shell::LoadLocalization(resources);

    if (o.RecordsUrls()) {
        auto recorder = std::make_unique<device::RecordingUrlOpener>();
        // Taken before the move, while the concrete type is still known. urlOpener_ keeps the
        // object alive; in the other branch recorder_ stays null.
        recorder_ = recorder.get();
        urlOpener_ = std::move(recorder);
    } else {
        urlOpener_ = std::make_unique<device::SystemUrlOpener>();
    }

    updates_ = std::make_unique<device::DesktopUpdateStore>(
        world,
        device::DesktopUpdateSettings{.updateAvailable = o.storeUpdate, .startFrames = o.storeUpdateFrames});
    device::DesktopServicesSettings deps{.status = device::DependencyStatus::Available,
                                         .seconds = o.servicesDepsSeconds,
                                         .gameTime = o.headless};
    // Available, set above, stays in force if the parser leaves deps.status untouched.
    device::ParseDependencyStatus(o.servicesDeps, deps.status);
    servicesSdk_ = std::make_unique<device::DesktopServicesSdk>(world, deps);
    capture_ = std::make_unique<device::GraphicsFrameCapture>(resources.graphics());
    device::GallerySettings gallery;
    gallery.picturesFolder = device::PicturesFolder(o.galleryDir);
    // Only the exact words "denied" and "ask" restrict access; an empty or different word grants
    // it.
    gallery.permission = o.galleryPermission == "denied" ? device::GalleryPermission::Denied
                         : o.galleryPermission == "ask"  ? device::GalleryPermission::Ask
                                                         : device::GalleryPermission::Granted;
    gallery.canOpenAppSettings = o.appSettings;
    // With no share option the run mode decides: a window opens shares, a headless run records
    // them. A given word overrides that, so "open" opens even when headless and other words
    // record.
    const bool openShares = o.share.empty() ? !o.headless : o.share == "open";
#ifdef __EMSCRIPTEN__
    // The page's own copy of the album lives only as long as the tab; the player keeps the download.
    gallery.onWritten = [](const std::filesystem::path& written) {
        browser::DownloadFile(written.string(), written.filename().string());
    };
    if (openShares)
        share_ = std::make_unique<device::BrowserShareSheet>();
    else
        share_ = std::make_unique<device::RecordingShareSheet>();
#else
    if (openShares)
        share_ = std::make_unique<device::DesktopShareSheet>(world, localization_);
    else
        share_ = std::make_unique<device::RecordingShareSheet>();
#endif
    gallery_ = std::make_unique<device::FolderGallerySaver>(gallery);
    // Without a stamp that parses, the system clock is used.
    if (const auto frozen = device::ParseStamp(o.photoTime))
        clock_ = std::make_unique<device::FixedLocalClock>(*frozen);
    else
        clock_ = std::make_unique<device::SystemLocalClock>();
    // Without a cache folder photos still show and save; only sharing needs the file.
    why.clear();
    headless_ = o.headless;
    // Clearing why first keeps an earlier sound device message out of the line below.
    cacheFolder_ = device::CacheFolder("dressup", o.cacheDir, &why);
    if (cacheFolder_.empty()) std::fprintf(stderr, "dressup: %s; photos cannot be shared\n", why.c_str());
}

// The SDK's worker is joined here, before the world it posts to goes.
Devices::~Devices() {
#ifdef __EMSCRIPTEN__
    // The empty function replaces the callback that captured this; a later online change would
    // otherwise reach destroyed members.
    browser::FollowOnlineState({});
#endif
}

shell::ShellServices Devices::services() const {
    return {.ads = ads_.get(),
            .reachability = &reachability_,
            .localization = localization_,
            .urlOpener = urlOpener_.get(),
            .updates = updates_.get(),
            .servicesSdk = servicesSdk_.get(),
            .clock = clock_.get()};
}

// Lends the same clock as services(), so a frozen time holds for both. The cache folder may be
// empty here.
photo::PhotoServices Devices::photo() const {
    return {.capture = capture_.get(),
            .gallery = gallery_.get(),
            .share = share_.get(),
            .clock = clock_.get(),
            .cacheFolder = cacheFolder_,
            .encodeBetweenFrames = false,
            .fileInTheFrame = headless_};
}

}  // namespace app
