#pragma once
// What the automation dump shows of the small shell behaviours (docs/automation.md, key "shell"):
// the touch effect and the language choice.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace shell {

// Null when the run has neither.
nlohmann::json DumpShell(engine::World& world);

}  // namespace shell
