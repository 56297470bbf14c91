/*
 * Looks up the two start-up components in the world and writes a part for each one found, reading
 * their public fields and changing nothing. The bootstrap's keys sit at the top level, the
 * update's in a nested object, and the keys of an absent component are left out.
 */
#include "services/services_dump.h"

#include "platform/engine/world.h"
#include "services/in_app_update.h"
#include "services/services_bootstrap.h"

namespace services {

nlohmann::json DumpServices(engine::World& world) {
    const auto* boot = world.FindObjectOfType<ServicesBootstrap>(true);
    const auto* update = world.FindObjectOfType<InAppUpdate>(true);
    if (!boot && !update) return nullptr;
    nlohmann::json j = nlohmann::json::object();
    if (boot) {
        j["app"] = boot->_app ? nlohmann::json(boot->_app->name) : nlohmann::json(nullptr);
        // Null until the check is answered: dependencyChecks at 1 with a null status means the
        // answer has not come yet.
        j["dependencyStatus"] = boot->dependencyStatus
                                    ? nlohmann::json(device::DependencyStatusName(*boot->dependencyStatus))
                                    : nlohmann::json(nullptr);
        j["dependencyChecks"] = boot->dependencyChecks;
    }
    if (update)
        j["update"] = {
            {"state", StateName(update->state)},      {"infoRequests", update->infoRequests},
            {"startRequests", update->startRequests}, {"completeRequests", update->completeRequests},
            {"startFrame", update->startFrame},       {"completeFrame", update->completeFrame}};
    return j;
}

}  // namespace services
