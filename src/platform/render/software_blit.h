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
// bounded in memory; a copy of it is blended here 1:1, with the arithmetic of SDL's per-pixel alpha
// blitter when plain (four pixels at a time, where SDL goes one by one), of its generic blitter when
// tinted. A picture at its own size is cut to the clip as SDL's blit cuts it; the game's own pixels
// (render::Texture) that blend are blended the same way, opaque ones go to SDL's plain blitter in a
// surface of their own. Anything else (flipped, a clipped stretch, a picture that is not a whole number of
// texels) stays with SDL.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace render {

// What is drawn: an SDL texture, or pixels of the game's own that SDL has not been given
// (render::Texture on the software frame). `key` names it in the caches below.
struct Picture {
    const void* key = nullptr;
    SDL_Texture* sdl = nullptr;            // null: the pixels are the game's
    const std::uint8_t* pixels = nullptr;  // the game's RGBA32 rows, when `sdl` is null
    int pitch = 0, w = 0, h = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};
// An SDL texture as a picture: its size and blend mode asked of SDL.
Picture PictureOf(SDL_Texture* texture);
// A picture of the game's still held as its own pixels, drawn with `blend`.
struct Texture;
Picture PictureOf(Texture& texture, SDL_BlendMode blend);

// A picture's pixels for reading; an SDL texture's stay locked while this lives.
class PictureTexels {
  public:
    explicit PictureTexels(const Picture& picture);
    ~PictureTexels();
    PictureTexels(const PictureTexels&) = delete;
    PictureTexels& operator=(const PictureTexels&) = delete;
    const std::uint8_t* pixels() const { return pixels_; }  // null: they cannot be read
    int pitch() const { return pitch_; }
    // The pixels as an SDL surface of their own (no copy), for SDL's blitters; null if unreadable.
    SDL_Surface* Surface(int w, int h) const;

  private:
    SDL_Texture* sdl_;
    const std::uint8_t* pixels_ = nullptr;
    int pitch_ = 0;
};

// Pixel coordinates no frame comes near; within them a corner and a size still add up inside an int.
inline constexpr float kFarCoordinate = float(1 << 24);
// Both coordinates of `p` within +-kFarCoordinate (false for NaN or an infinity).
bool WithinFrameRange(SDL_FPoint p);

// `vertices`: 4 corners of an upright rectangle in one colour, drawn as the triangles
// {0, 1, 2, 0, 2, 3}, with `frame` the renderer's registered surface and no target set. True when
// drawn here (or queued to SDL as a 1:1 copy); false: the caller hands it to SDL as it is.
bool BlitUpright(SDL_Renderer* renderer, SDL_Surface* frame, const SDL_Rect& clip, const Picture& picture,
                 const SDL_Vertex* vertices);

// Pictures whose pixels never change after creation (Graphics makes them): only those get stretched
// copies, which go when the picture or its renderer does.
void TrackStillTexture(SDL_Renderer* renderer, const void* key);
// The smallest rectangle of a still RGBA32 picture that holds every texel not fully transparent
// (found once, on first asking; w or h 0: all clear). False for a picture not tracked.
bool VisibleBounds(const Picture& picture, SDL_Rect& bounds);
void ForgetTexture(const void* key);
// The same pixels under another key (a picture of ours that became an SDL texture): its bounds and
// copies kept.
void MoveTexture(const void* from, const void* to);
void ForgetRenderer(SDL_Renderer* renderer);

// The copies held and their bytes; how many were ever made (a draw that found none). The bytes
// they may take before the least recently drawn go: the budget.
struct ScaledCopyStats {
    std::size_t copies = 0, bytes = 0, made = 0;
};
ScaledCopyStats ScaledCopies();
// A new frame begins (Graphics::BeginFrame): copies are made up to a bound per frame (a quarter
// of a full-screen picture; at least one), the rest in the frames after.
void BeginScaledCopyFrame();
inline constexpr std::size_t kScaledCopyBytesPerFrame = std::size_t(720) * 1280;
void SetScaledCopyBudget(std::size_t bytes);
inline constexpr std::size_t kDefaultScaledCopyBudget = std::size_t(16) << 20;

}  // namespace render
