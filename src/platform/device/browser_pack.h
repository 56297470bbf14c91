#pragma once
// The browser build's pack arrives in parts while the first screens play (web/loader.js): a scene
// can be shown once the parts it needs are in the file system. Only the browser build compiles
// and calls this.
#ifdef __EMSCRIPTEN__
#include <string>

namespace browser {

// Whether the content `scene` reads has arrived. While it has not, the page shows its loading
// screen over the game; the world asks again every frame (engine::World::SetSceneGate).
bool PackReadyFor(const std::string& scene);
// Whether a file of the pack (relative to it) is in a part that has not arrived yet.
bool PackFileArriving(const std::string& relPath);

}  // namespace browser
#endif
