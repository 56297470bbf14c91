#pragma once
// The skeleton viewer (--view PATH): plays every animation of a skeleton one after another, with its
// name on screen, for artists and for screenshots of the rig.
#include <string>

namespace engine {
class Scene;
}

namespace app {

void BuildViewer(engine::Scene& scene, const std::string& skeletonPath);

}  // namespace app
