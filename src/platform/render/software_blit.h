#pragma once
// Upright pictures on the game's own frame surface (software_fill.h), drawn with the pixels SDL
// 2.26's software renderer gives them, only faster.
//
// SDL turns an upright, one-colour textured quad into a copy. A copy at another size than the
// picture's own (a sprite in a cell, a character part at the character's scale) is stretched
// bilinearly (the textures' scale mode) into a temporary surface allocated for that one draw, and
// the result blitted 1:1; a tinted or translucent copy goes through SDL's generic per-pixel blitter
// at a fifth of the speed of its plain alpha blit. Here the stretched picture is kept, made by
// SDL's own stretch (so its pixels are SDL's), keyed by texture, source rectangle and size, and
// bounded in memory; a plain copy of it goes back to SDL as a 1:1 blit, a tinted one is blended
// here with the generic blitter's arithmetic. Anything else (flipped, clipped, a picture that is
// not a whole number of texels) stays with SDL.
#include <SDL.h>

#include <cstddef>

namespace render {

// `vertices`: 4 corners of an upright rectangle in one colour, drawn as the triangles
// {0, 1, 2, 0, 2, 3}, with `frame` the renderer's registered surface and no target set. True when
// drawn here (or queued to SDL as a 1:1 copy); false: the caller hands it to SDL as it is.
bool BlitUpright(SDL_Renderer* renderer, SDL_Surface* frame, const SDL_Rect& clip, SDL_Texture* texture,
                 const SDL_Vertex* vertices);

// Textures whose pixels never change after creation (Graphics makes them): only those get stretched
// copies, which go when the texture or its renderer does.
void TrackStillTexture(SDL_Renderer* renderer, SDL_Texture* texture);
// The smallest rectangle of a still RGBA32 texture that holds every texel not fully transparent
// (found once, on first asking; w or h 0: all clear). False for a texture not tracked.
bool VisibleBounds(SDL_Texture* texture, SDL_Rect& bounds);
void ForgetTexture(SDL_Texture* texture);
void ForgetRenderer(SDL_Renderer* renderer);

// The copies held and their bytes; how many were ever made (a draw that found none). The bytes
// they may take before the least recently drawn go: the budget.
struct ScaledCopyStats {
    std::size_t copies = 0, bytes = 0, made = 0;
};
ScaledCopyStats ScaledCopies();
void SetScaledCopyBudget(std::size_t bytes);
inline constexpr std::size_t kDefaultScaledCopyBudget = std::size_t(16) << 20;

}  // namespace render
