#pragma once
// The splash, the title and the sound manager as the automation driver's dump shows them
// (docs/automation.md). Each is null when its screen or manager is not there.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace shell {

nlohmann::json DumpSplash(engine::World& world);
nlohmann::json DumpTitle(engine::World& world);
nlohmann::json DumpSound();

}  // namespace shell
