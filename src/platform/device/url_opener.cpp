/*
 * Copies the link into a NUL-terminated string for SDL, and reports a failed open on stderr and as
 * false.
 */
#include "platform/device/url_opener.h"

#include <SDL.h>

#include <cstdio>

namespace device {

bool SystemUrlOpener::Open(std::string_view url) {
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) == 0) return true;
    std::fprintf(stderr, "dressup: cannot open %s: %s\n", link.c_str(), SDL_GetError());
    return false;
}

}  // namespace device
