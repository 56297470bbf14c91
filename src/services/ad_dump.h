#pragma once
// What the automation dump shows of the ad manager and the toast (docs/automation.md, key "ads").
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace services {

// Null when there is no ad manager.
nlohmann::json DumpAds(engine::World& world);

}  // namespace services
