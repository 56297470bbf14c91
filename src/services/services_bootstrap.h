#pragma once
// Starts the app-services SDK once per run: asks it to check and repair its dependencies and, when
// they are available, takes its default app. Any other answer writes one error line to the log and
// the game runs on without the services; there is no second attempt.
//
// A persistent singleton: the first one survives screen changes, a later one (a screen that places
// its own) removes itself without checking again. The SDK answers on the main thread, and the
// answer is dropped when the bootstrap has gone meanwhile.
#include <memory>
#include <optional>

#include "data/singleton.h"
#include "platform/device/services_sdk.h"

namespace services {

class ServicesBootstrap : public data::Singleton<ServicesBootstrap> {
  public:
    device::ServicesSdk* sdk = nullptr;  // set by the layout; null: no SDK, nothing runs
    std::shared_ptr<const device::ServicesApp> _app;

    // What the check did, for the state dump and tests.
    int dependencyChecks = 0;
    std::optional<device::DependencyStatus> dependencyStatus;

    void Start() override;
    const char* TypeName() const override { return "ServicesBootstrap"; }

    // The check's continuation (main thread).
    void OnDependencies(device::DependencyStatus status);
};

}  // namespace services
