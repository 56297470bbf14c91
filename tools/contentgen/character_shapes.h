#pragma once
// The body's outlines as paths, with a `grow` that pushes them outwards. Skin parts draw them as
// they are; garments draw them grown a little so that cloth sits on the body it was cut for.
#include <vector>

#include "character_paint.h"

namespace contentgen::character::shape {

// sign: -1 for the left side of the picture, +1 for the right.
void Head(cairo_t* cr, double grow = 0);
void Torso(cairo_t* cr, double grow = 0);
void UpperArm(cairo_t* cr, int sign, double grow = 0);
void Forearm(cairo_t* cr, int sign, double grow = 0);
enum class Hand { Relaxed, Open, Peace };
// The hand as rounded pieces (palm, fingers, thumb) to be drawn as one with Union.
std::vector<Shape> HandShapes(int sign, Hand hand);
// Crease lines inside the hand (the fingers of a curled hand).
void HandCreases(cairo_t* cr, int sign, Hand hand);
void Leg(cairo_t* cr, int sign, double grow = 0);
void Foot(cairo_t* cr, int sign, double grow = 0);

// Mirrors figure space left to right for drawing the other side with the same code.
void MirrorFor(cairo_t* cr, int sign);  // no-op for -1, flips x for +1

// Several shapes drawn as one: a single outline around their union, each filled in the house style.
void Union(cairo_t* cr, const std::vector<Shape>& shapes, const Tone& tone, double lineWidth = kLineWidth);

}  // namespace contentgen::character::shape
