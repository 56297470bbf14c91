#pragma once
// Pattern pieces: outlines cut around the body's landmarks, shared by every top and bottom so that
// they all sit on the same body. Arm and leg pieces are cut for the left side; draw the right one
// under shape::MirrorFor.
#include <vector>

#include "character_paint.h"

namespace contentgen::character::garment {

// The body of a top, from the neckline to the hem.
struct TopCut {
    double neckHalf = 19;  // half the width of the neck hole at the base of the neck
    double neckDip = 9;    // how far the neckline drops at the centre front
    double hemY = 194;     // the hem at the sides
    double hemSag = 3;     // how much lower the hem is at the centre
    double grow = 4;       // ease over the body
    double flare = 4;      // extra width at the hem
};
std::vector<P> TopOutline(const TopCut& cut);
void Top(cairo_t* cr, const TopCut& cut);

// An open-front outer garment: two front panels meeting the neck behind, with a gap down the front.
struct OuterCut {
    double hemY = 176;
    double grow = 8;
    double flare = 8;
    double gapTop = 15, gapHem = 22;  // half the opening at the neck and at the hem
    double neckY = 304;
};
void OuterPanel(cairo_t* cr, const OuterCut& cut, int sign);  // one front panel (sign -1 left)

// A sleeve on the upper arm from the shoulder cap down to `t` of the way to the elbow (past 1
// reaches onto the forearm), `grow` wider than the arm; the hem bulges by `hemBulge`.
void UpperSleeve(cairo_t* cr, double t, double grow, double hemBulge = 3, double capGrow = 0);
// A sleeve on the forearm from `t0` (negative: above the elbow) to `t1` of the way to the wrist.
void ForeSleeve(cairo_t* cr, double t0, double t1, double grow, double hemBulge = 2);
// A band across the upper arm (u = 0 shoulder .. 1 elbow) or the forearm (elbow .. wrist).
void UpperBand(cairo_t* cr, double t0, double t1, double grow);
void ForeBand(cairo_t* cr, double t0, double t1, double grow);
// Points along the arm axis.
P UpperAxis(double t);
P ForeAxis(double t);

// The left trouser leg from the hip (y 204) down to yHem.
void TrouserLeg(cairo_t* cr, double yHem, double grow, double flare = 0);
// A band around the left leg between two heights.
void LegBand(cairo_t* cr, double yTop, double yBottom, double grow);
// The seat of a pair of trousers or a skirt's waist: from the waistband at yTop down to the crotch.
void Seat(cairo_t* cr, double yTop, double grow, double crotchY = 160);

// A sock or stocking on the left leg up to yTop: the leg tube and the foot, to be drawn as one
// (shape::Union).
std::vector<Shape> SockShapes(double yTop, double grow);

}  // namespace contentgen::character::garment
