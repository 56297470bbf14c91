#pragma once
// The surviving managers that the first screen makes beside DataManager: AdManager (with the toast
// texts from the locale table) and SoundManager (its two sources and the pack's clips).
#include "shell/shell_services.h"

namespace engine {
class World;
}
namespace services {
class AdManager;
}

namespace shell {

class SoundManager;

struct Managers {
    services::AdManager* ads = nullptr;
    SoundManager* sound = nullptr;
};

// Call from the first screen's layout, while it builds.
Managers BuildManagers(engine::World& world, const ShellServices& services);

}  // namespace shell
