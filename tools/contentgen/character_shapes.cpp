/*
 * Builds the outlines of the head, torso, limbs, hands and feet as cairo paths around the body
 * landmarks, each pushed outwards by g. The outline functions only add to the current path and
 * leave filling and stroking to the caller; Union is the one that paints. Limbs are laid out for
 * the left side of the picture, and a positive sign negates x. A hand takes two steps: HandShapes
 * returns a list of pieces, which Union then draws as one silhouette.
 */
#include "character_shapes.h"

#include <cmath>

#include "character_rig.h"

namespace contentgen::character::shape {

using namespace body;

// Changes the context's matrix and does not restore it, so the caller has to wrap it in cairo_save
// and cairo_restore.
void MirrorFor(cairo_t* cr, int sign) {
    if (sign > 0) cairo_scale(cr, -1, 1);
}

void Head(cairo_t* cr, double g) {
    const double hw = kHeadHalfWidth + g, chin = kChinY - g, top = kCrownY + g;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, chin);
    // The contour climbs the right side and comes down the left, so the last three curves repeat
    // the first three backwards with x negated; edit control points in pairs.
    cairo_curve_to(cr, 46 + g * 0.4, chin, 92 + g, chin + 16, 104 + g, 372);
    cairo_curve_to(cr, 114 + g, 396, hw + 1, 418, hw, 440);
    cairo_curve_to(cr, hw - 1, 505 + g * 0.5, 66 + g, top, 0, top);
    cairo_curve_to(cr, -66 - g, top, -hw + 1, 505 + g * 0.5, -hw, 440);
    cairo_curve_to(cr, -hw - 1, 418, -114 - g, 396, -104 - g, 372);
    cairo_curve_to(cr, -92 - g, chin + 16, -46 - g * 0.4, chin, 0, chin);
    cairo_close_path(cr);
}

void Torso(cairo_t* cr, double g) {
    std::vector<P> pts;
    pts.push_back({-16 - g, 308});
    for (const P& p : TorsoSide(-1, 302, 176, g, 10)) pts.push_back(p);
    pts.push_back({-36 - g, 165 - g * 0.5});
    pts.push_back({-14, 159 - g});
    pts.push_back({14, 159 - g});
    pts.push_back({36 + g, 165 - g * 0.5});
    // Passing the heights in reverse makes the right side run upwards, which keeps the points in
    // one unbroken loop around the torso.
    std::vector<P> right = TorsoSide(+1, 176, 302, g, 10);
    pts.insert(pts.end(), right.begin(), right.end());
    pts.push_back({16 + g, 308});
    Smooth(cr, pts, true, 0.9);
}

void UpperArm(cairo_t* cr, int sign, double g) {
    const double s = sign > 0 ? -1 : 1;
    auto m = [&](P p) { return P{p.x * s, p.y}; };
    Capsule(cr, m(kShoulderL), m(kElbowL), kUpperArmR0 + g, kUpperArmR1 + g);
}

void Forearm(cairo_t* cr, int sign, double g) {
    const double s = sign > 0 ? -1 : 1;
    auto m = [&](P p) { return P{p.x * s, p.y}; };
    Capsule(cr, m(kElbowL), m(kWristL), kUpperArmR1 + g, kForearmR1 + g);
}

namespace {

// Left-hand pieces in figure space; the thumb is on the body's side (larger x), the fingers point
// along the forearm.
struct Finger {
    P base, tip;
    double r;
};

std::vector<Finger> Fingers(Hand hand) {
    switch (hand) {
        case Hand::Relaxed:
            return {{{-51, 181}, {-49.5, 172}, 4.6}};
        case Hand::Open:
            return {{{-68, 168}, {-73, 153}, 3.3},
                    {{-63.5, 167}, {-65.5, 149}, 3.4},
                    {{-58.5, 167}, {-57.5, 150}, 3.3},
                    {{-54, 169}, {-50, 156}, 3.0},
                    {{-52, 180}, {-43, 171}, 3.4}};
        case Hand::Peace:
            return {{{-65, 166}, {-71, 145}, 3.5}, {{-59, 166}, {-56.5, 145}, 3.5}};
    }
    return {};
}

}  // namespace

std::vector<Shape> HandShapes(int sign, Hand hand) {
    const double s = sign > 0 ? -1 : 1;
    // Captured by value, since the returned shapes run after this function has ended.
    auto m = [s](P p) { return P{p.x * s, p.y}; };
    std::vector<Shape> out;
    if (hand == Hand::Open)
        out.push_back([m](cairo_t* c) { Ellipse(c, m({-61, 175}), 10.5, 10.5); });
    else
        out.push_back([m, s](cairo_t* c) { Ellipse(c, m({-61.5, 173}), 11, 13, s * -6); });
    for (const Finger& f : Fingers(hand))
        out.push_back([m, f](cairo_t* c) { Capsule(c, m(f.base), m(f.tip), f.r, f.r * 0.95); });
    return out;
}

void HandCreases(cairo_t* cr, int sign, Hand hand) {
    const double s = sign > 0 ? -1 : 1;
    if (hand == Hand::Relaxed) {
        cairo_move_to(cr, -67 * s, 167);
        cairo_curve_to(cr, -64 * s, 164, -60 * s, 164, -57 * s, 166);
    } else if (hand == Hand::Peace) {
        cairo_move_to(cr, -52 * s, 176);  // the folded thumb over the curled fingers
        cairo_curve_to(cr, -56 * s, 172, -62 * s, 170, -66 * s, 172);
    }
}

void Leg(cairo_t* cr, int sign, double g) {
    std::vector<P> pts = LegOutline(200, 30, g, 0, 10);
    // Round the ankle end; the foot covers it.
    const double cx = kAnkleL.x;
    // Ten steps are taken to give eleven points down the first side, so index 11 falls between the
    // two sides; change both numbers together.
    pts.insert(pts.begin() + 11, P{cx, 20 - g});
    if (sign > 0)
        for (P& p : pts) p.x = -p.x;
    Smooth(cr, pts, true, 0.9);
}

void Foot(cairo_t* cr, int sign, double g) {
    std::vector<P> pts = {{-38 - g, 30 + g}, {-16 + g, 30 + g}, {-11 + g, 16}, {-14 + g, 4 - g},
                          {-28, 1 - g},      {-42 - g, 3 - g},  {-46 - g, 12}};
    if (sign > 0)
        for (P& p : pts) p.x = -p.x;
    Smooth(cr, pts, true, 0.9);
}

void Union(cairo_t* cr, const std::vector<Shape>& shapes, const Tone& tone, double lineWidth) {
    for (const Shape& s : shapes) {
        cairo_new_path(cr);
        s(cr);
        // Strokes at double width and finishes all outlines before the first fill. The fills then
        // cover the inner half and any line inside the union: a lineWidth of 3 strokes 6 and
        // leaves 3 showing.
        Line(cr, kLine, lineWidth * 2);
    }
    for (const Shape& s : shapes) PieceNoLine(cr, s, tone);
}

}  // namespace contentgen::character::shape
