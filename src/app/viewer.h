#pragma once
// The skeleton viewer (--view PATH): plays every animation of a skeleton one after another, with its
// name on screen, for artists and for screenshots of the rig.
#include <string>

namespace engine {
class Scene;
}
namespace render {
class Resources;
}

namespace app {

void BuildViewer(engine::Scene& scene, const std::string& skeletonPath);

// Reads the skeleton the viewer is asked for, before any window opens: false with the loader's
// message (the file, the JSON path or line and column, what was expected) when it cannot be shown.
bool CheckViewerSkeleton(render::Resources& resources, const std::string& skeletonPath, std::string& error);

}  // namespace app
