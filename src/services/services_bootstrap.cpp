/*
 * Start sends the dependency check and OnDependencies handles its answer, storing the status
 * before acting on it, so a failure can be read later too.
 */
#include "services/services_bootstrap.h"

#include <cstdio>

namespace services {

void ServicesBootstrap::Start() {
    if (!sdk) return;
    ++dependencyChecks;
    // Captures a Ref because a raw this would dangle if the component were destroyed before the
    // answer.
    sdk->CheckAndFixDependencies(
        [ref = engine::Ref<ServicesBootstrap>(this)](device::DependencyStatus status) {
            if (ServicesBootstrap* self = ref.get()) self->OnDependencies(status);
        });
}

void ServicesBootstrap::OnDependencies(device::DependencyStatus status) {
    dependencyStatus = status;
    if (status == device::DependencyStatus::Available) {
        if (sdk) _app = sdk->DefaultApp();
        return;
    }
    std::fprintf(stderr, "dressup: Could not resolve all app-services dependencies: %s\n",
                 device::DependencyStatusName(status));
}

}  // namespace services
