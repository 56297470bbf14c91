#pragma once
// Builds the splash scene: the surviving DataManager with the catalogue, the camera and the splash.
#include "data/catalogue.h"

namespace engine {
class Scene;
}

namespace shell {

void BuildSplash(engine::Scene& scene, const data::Catalogue& catalogue);

}  // namespace shell
