#pragma once
// The top left size x size pixels of what a renderer draws into now, as RGBA32 words.
#include <SDL.h>

#include <vector>

namespace render {

inline std::vector<Uint32> ReadSquare(SDL_Renderer* r, int size) {
    std::vector<Uint32> px(size_t(size) * size_t(size));
    const SDL_Rect area{0, 0, size, size};
    SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, px.data(), size * 4);
    return px;
}

}  // namespace render
