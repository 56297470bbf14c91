#ifdef __EMSCRIPTEN__
#include "platform/device/browser_pack.h"

#include <emscripten.h>

namespace browser {

namespace {
// A page without the loader (no parts, the pack preloaded whole) has everything from the start.
// JavaScript, which the formatter would break:
// clang-format off
EM_JS(int, AskPage, (const char* scene), {
    return Module.dressupPackReadyFor ? (Module.dressupPackReadyFor(UTF8ToString(scene)) ? 1 : 0) : 1;
});
// clang-format on
// JavaScript, which the formatter would break:
// clang-format off
EM_JS(int, AskPageArriving, (const char* file), {
    return Module.dressupFileArriving ? (Module.dressupFileArriving(UTF8ToString(file)) ? 1 : 0) : 0;
});
// clang-format on
}  // namespace

bool PackReadyFor(const std::string& scene) { return AskPage(scene.c_str()) != 0; }
bool PackFileArriving(const std::string& relPath) { return AskPageArriving(relPath.c_str()) != 0; }

}  // namespace browser
#endif
