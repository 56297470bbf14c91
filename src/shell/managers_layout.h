#pragma once
// The surviving managers that the first screen makes beside DataManager: AdManager (with the toast
// texts from the locale table), SoundManager (its two sources and the pack's clips), the run's shared
// locale table (LocaleService), the touch effect over every screen (TouchCanvas/TouchEffect; quiet
// on the screen that builds it, the splash) and the services start-up (the object "Services" with
// ServicesBootstrap and InAppUpdate).
#include "shell/shell_services.h"

namespace engine {
class World;
}
namespace services {
class AdManager;
class InAppUpdate;
class ServicesBootstrap;
}  // namespace services

namespace shell {

class SoundManager;
class TouchEffect;

struct Managers {
    services::AdManager* ads = nullptr;
    SoundManager* sound = nullptr;
    TouchEffect* touch = nullptr;
    services::ServicesBootstrap* bootstrap = nullptr;
    services::InAppUpdate* update = nullptr;
};

// Call from the first screen's layout, while it builds.
Managers BuildManagers(engine::World& world, const ShellServices& services);

}  // namespace shell
