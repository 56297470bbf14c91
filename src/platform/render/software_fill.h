#pragma once
// Textured triangles for SDL's software renderer, filled by us.
//
// SDL 2.26's software renderer fills rotated or tinted triangles at a fifth of the speed of its
// plain blits, and reads out of bounds for large triangles that cross the target's edges. Where the
// game draws into a frame surface of its own (render::Graphics on the software renderer registers
// it here), DrawGeometry fills the triangles itself, straight into those pixels: nearest texel at
// each pixel centre (what SDL's software triangles sample), clipped to the surface and the
// renderer's clip rectangle, the texture's own pixels read in place. Everywhere else it hands the
// triangles to SDL_RenderGeometry; to SDL's software renderer only in pieces it fills safely:
// clipped to its output and at most 256 texels across (the bound the tests found).
#include <SDL.h>

#include <cstddef>

namespace render {

struct Texture;

// `frame` receives what `renderer` draws while no target texture is set; RGBA32 pixels.
void RegisterSoftwareTarget(SDL_Renderer* renderer, SDL_Surface* frame);
void UnregisterSoftwareTarget(SDL_Renderer* renderer);

// SDL_RenderGeometry's contract (indices may be null: every three vertices a triangle). Returns 0
// on success. Our own fill takes RGBA32 streaming textures (and the game's own pixels, below)
// blended NONE or BLEND with one colour for all vertices of a triangle; anything else goes to SDL.
int DrawGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                 const int* indices, int indexCount);
// The same for a picture of the game's, drawn with `blend`. One still held as its own pixels is
// filled or blitted from them here where we draw it ourselves; where SDL must, it becomes an SDL
// texture first (render::Texture::SdlTexture), for good.
int DrawGeometry(SDL_Renderer* renderer, Texture& texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                 int vertexCount, const int* indices, int indexCount);

// SDL_RenderFillRectF in the renderer's draw colour and blend mode. On our own frame (no target
// set, no viewport or scale) the rectangle is filled here with the pixels SDL's software renderer
// gives it (the rectangle truncated to whole pixels, at least one across; blended with its
// truncating arithmetic), four pixels at a time: SDL blends such a fill a pixel at a time through
// its generic path (5 ms for the popups' full-screen dim).
int FillRect(SDL_Renderer* renderer, const SDL_FRect& rect);

// Untextured triangles in the draw colour's blend mode that make one still picture (a rounded
// panel: the vertices, colours and indices the same from frame to frame, the triangles not
// overlapping). SDL's software renderer fills every such triangle through a temporary surface of
// its bounds, cleared, filled and blended for that one triangle: a panel of 600 x 780 costs a few
// milliseconds a frame. On our own frame a mesh drawn again soon is filled by SDL once, unblended,
// into a picture of its own, and that picture is blended as SDL blends each triangle's surface: the
// same pixels. Elsewhere, and for a mesh seen once or crossing the frame's edge, DrawGeometry.
int DrawStillMesh(SDL_Renderer* renderer, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                  int indexCount);
// The still meshes' pictures held and their bytes.
struct StillMeshStats {
    std::size_t meshes = 0, bytes = 0;
};
StillMeshStats StillMeshes();

// Clips one triangle to `clip` (Sutherland-Hodgman), positions, colours and texture coordinates
// interpolated. Writes up to 7 vertices of a convex polygon; returns how many (0: outside).
int ClipTriangle(const SDL_Vertex (&triangle)[3], const SDL_FRect& clip, SDL_Vertex (&out)[9]);

}  // namespace render
