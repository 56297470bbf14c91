#include "platform/device/url_opener.h"

#include <SDL.h>

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include "platform/device/browser.h"
#endif

namespace device {

bool SystemUrlOpener::Open(std::string_view url) {
    const std::string link(url);
#ifdef __EMSCRIPTEN__
    // SDL's own opener gives the new tab a handle on this one (window.opener).
    browser::OpenLink(link);
    return true;
#endif
    if (SDL_OpenURL(link.c_str()) == 0) return true;
    std::fprintf(stderr, "dressup: cannot open %s: %s\n", link.c_str(), SDL_GetError());
    return false;
}

}  // namespace device
