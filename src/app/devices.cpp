#include "app/devices.h"

#include <cstdio>
#include <string>

#include "build_config.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/audio/audio_device.h"
#include "platform/device/localization.h"
#include "platform/device/screen.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "shell/popup_layout.h"

namespace app {

Devices::Devices(engine::World& world, render::Resources& resources, const Options& o)
    : reachability_(o.offline) {
    device::DeviceScreen::Create(world, o.safeTop);

    ads::SimulatedAdSettings settings;
    settings.fillProbability = o.adFill;
    settings.loadSeconds = o.adLoadSeconds;
    settings.offline = o.offline;
    settings.sdkAdapterName = DRESSUP_AD_ADAPTER_SDK;
    settings.firstMediationAdapter = DRESSUP_AD_ADAPTER_FIRST;
    settings.secondMediationAdapter = DRESSUP_AD_ADAPTER_SECOND;
    ads_ = std::make_unique<ads::SimulatedAdNetwork>(world, settings);

    // Headless runs (the tour, scripts under CI) stay silent; a window plays real sound when the
    // machine has a device, and the game goes on without one.
    std::string why;
    if (!o.headless && !audio::OpenAudioDevice(&why))
        std::fprintf(stderr, "dressup: no sound device (%s); playing without sound\n", why.c_str());

    localization_ = shell::LoadLocalization(resources);

    if (o.RecordsUrls()) {
        auto recorder = std::make_unique<device::RecordingUrlOpener>();
        recorder_ = recorder.get();
        urlOpener_ = std::move(recorder);
    } else {
        urlOpener_ = std::make_unique<device::SystemUrlOpener>();
    }
}

Devices::~Devices() = default;

shell::ShellServices Devices::services() const {
    return {ads_.get(), &reachability_, localization_, urlOpener_.get()};
}

}  // namespace app
