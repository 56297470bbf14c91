#pragma once
// Builds the splash scene: the surviving DataManager with the catalogue, the camera and the splash.
// Beside DataManager it makes the other surviving managers (AdManager, SoundManager) from `services`.
#include "data/catalogue.h"
#include "shell/shell_services.h"

namespace engine {
class Scene;
}

namespace shell {

void BuildSplash(engine::Scene& scene, const data::Catalogue& catalogue, const ShellServices& services = {});

}  // namespace shell
