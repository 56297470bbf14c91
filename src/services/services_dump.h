#pragma once
// What the automation dump shows of the services start-up (docs/automation.md, key "services").
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace services {

// Null when the run has neither component.
nlohmann::json DumpServices(engine::World& world);

}  // namespace services
