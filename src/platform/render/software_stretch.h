#pragma once
// A part of SDL's bilinear stretch of a picture, without the rest of it.
//
// SDL 2.26's software renderer draws a stretched picture that crosses the frame's edge (every
// background and character part once the dress-up screen is zoomed) by stretching all of it into a
// temporary surface allocated and cleared for that one draw, then blitting what shows: at 2.5x a
// full-screen background is a 23 MB surface a frame. The pixel at (x, y) of SDL_SoftStretchLinear's
// result depends only on x, y and the two sizes, so the part that shows can be made on its own,
// pixel for pixel the same (tests/platform/render/software_blit_test.cpp holds it to SDL's).
#include <SDL.h>

#include <cstdint>

namespace render {

// Rows part.y .. part.y + part.h - 1, columns part.x .. part.x + part.w - 1 of SDL_SoftStretchLinear
// of the srcW x srcH RGBA32 picture at `src` (row pitch srcPitch) to dstW x dstH, into `out`
// (row pitch outPitch). The picture must be at least 2 x 2 and `part` inside dstW x dstH.
void StretchPart(const std::uint8_t* src, int srcPitch, int srcW, int srcH, int dstW, int dstH,
                 const SDL_Rect& part, std::uint8_t* out, int outPitch);

}  // namespace render
