/*
 * Cuts the outlines of tops, coats, sleeves, trousers and socks from the body's torso, arm and leg
 * measurements. The functions add a path to the cairo context or return points or shapes, and
 * leave filling and inking to the caller. y points up, so a hem has a smaller y than a neckline.
 * Arm pieces turn fractions along the limb into points and radii and pass them to Tube or Strip;
 * the others collect points and pass them to Smooth.
 */
#include "character_garment.h"

#include <algorithm>
#include <cmath>

#include "character_rig.h"
#include "character_shapes.h"

namespace contentgen::character::garment {

using namespace body;

namespace {

// Divides by the length, so a zero vector has no usable result; Tube and Strip therefore need two
// distinct end points.
P Unit(P d) {
    const double l = std::hypot(d.x, d.y);
    return {d.x / l, d.y / l};
}
P Normal(P u) { return {-u.y, u.x}; }

// A tube along a -> b: a round cap behind `a`, straight sides, and a hem at the far end that bulges
// outwards by `bulge`.
void Tube(cairo_t* cr, P a, double ra, P b, double rb, double bulge) {
    const P u = Unit(b - a), n = Normal(u);
    const double th = std::atan2(u.y, u.x);
    cairo_new_sub_path(cr);
    // Sweeps the half circle that passes through th + 180 degrees, behind `a`, and stops on the -n
    // side, so the next line runs straight to e0.
    cairo_arc(cr, a.x, a.y, ra, th + M_PI / 2, th + 3 * M_PI / 2);
    const P e0 = b - n * rb, e1 = b + n * rb;
    cairo_line_to(cr, e0.x, e0.y);
    const P c0 = e0 + u * (bulge * 1.3) + n * (rb * 0.45), c1 = e1 + u * (bulge * 1.3) - n * (rb * 0.45);
    cairo_curve_to(cr, c0.x, c0.y, c1.x, c1.y, e1.x, e1.y);
    cairo_close_path(cr);
}

void Strip(cairo_t* cr, P a, double ra, P b, double rb) {
    const P u = Unit(b - a), n = Normal(u);
    const P p0 = a + n * ra, p1 = b + n * rb, p2 = b - n * rb, p3 = a - n * ra;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
    cairo_curve_to(cr, p1.x + u.x * 1.5, p1.y + u.y * 1.5, p2.x + u.x * 1.5, p2.y + u.y * 1.5, p2.x, p2.y);
    cairo_line_to(cr, p3.x, p3.y);
    // Both ends bow towards `b`, here into the band instead of out of it, so it looks wrapped
    // round a limb.
    cairo_curve_to(cr, p3.x + u.x * 1.5, p3.y + u.y * 1.5, p0.x + u.x * 1.5, p0.y + u.y * 1.5, p0.x, p0.y);
    cairo_close_path(cr);
}

}  // namespace

std::vector<P> TopOutline(const TopCut& c) {
    const double g = c.grow;
    std::vector<P> left = {
        {-c.neckHalf, 307}, {-32, 301 + g * 0.4}, {-43 - g * 0.5, 294 + g * 0.2}, {-47 - g, 283}};
    const double yTop = 276;
    for (int i = 0; i <= 8; ++i) {
        const double y = yTop + (c.hemY - yTop) * i / 8.0;
        // Equals i / 8, and squaring it keeps the flare low down: a flare of 4 adds 1 halfway and
        // 4 at the hem. hemY must differ from yTop, or this divides by zero.
        const double t = (yTop - y) / (yTop - c.hemY);
        left.push_back({-(TorsoHalfWidth(y) + g + c.flare * t * t), y});
    }
    const double hemHalf = TorsoHalfWidth(c.hemY) + g + c.flare;
    left.push_back({-hemHalf * 0.55, c.hemY - c.hemSag * 0.8});
    std::vector<P> pts = left;
    pts.push_back({0, c.hemY - c.hemSag});
    // Walks the left side backwards with x negated, so the outline climbs from hem to neck; the
    // neckline points then lead from right to left and close it.
    for (auto it = left.rbegin(); it != left.rend(); ++it) pts.push_back({-it->x, it->y});
    pts.push_back({c.neckHalf * 0.6, 307 - c.neckDip * 0.85});
    pts.push_back({0, 307 - c.neckDip});
    pts.push_back({-c.neckHalf * 0.6, 307 - c.neckDip * 0.85});
    return pts;
}

void Top(cairo_t* cr, const TopCut& cut) { Smooth(cr, TopOutline(cut), true, 0.75); }

void OuterPanel(cairo_t* cr, const OuterCut& c, int sign) {
    const double g = c.grow;
    std::vector<P> pts = {{-c.gapTop, c.neckY - 6},
                          {-20, c.neckY + 6},
                          {-34, 303 + g * 0.3},
                          {-44 - g * 0.6, 295},
                          {-48 - g, 283}};
    const double yTop = 276;
    for (int i = 0; i <= 8; ++i) {
        const double y = yTop + (c.hemY - yTop) * i / 8.0;
        const double t = (yTop - y) / (yTop - c.hemY);
        // Below y 168 the torso width is held at its value there, so on a long coat only the flare
        // goes on widening the panel.
        pts.push_back({-(TorsoHalfWidth(std::max(y, 168.0)) + g + c.flare * t * t), y});
    }
    pts.push_back({-(c.gapHem + 8), c.hemY - 1.5});
    pts.push_back({-c.gapHem, c.hemY - 1});
    if (sign > 0)
        for (P& p : pts) p.x = -p.x;
    Smooth(cr, pts, true, 0.6);
}

P UpperAxis(double t) { return Lerp(kShoulderL, kElbowL, t); }
P ForeAxis(double t) { return Lerp(kElbowL, kWristL, t); }

void UpperSleeve(cairo_t* cr, double t, double grow, double hemBulge, double capGrow) {
    const double r = (t <= 1 ? kUpperArmR0 + (kUpperArmR1 - kUpperArmR0) * t : kUpperArmR1) + grow;
    Tube(cr, kShoulderL, kUpperArmR0 + grow + capGrow, UpperAxis(t), r, hemBulge);
}

void ForeSleeve(cairo_t* cr, double t0, double t1, double grow, double hemBulge) {
    const double r0 = kUpperArmR1 + grow;
    const double r1 = kUpperArmR1 + (kForearmR1 - kUpperArmR1) * std::clamp(t1, 0.0, 1.0) + grow;
    Tube(cr, ForeAxis(t0), r0, ForeAxis(t1), r1, hemBulge);
}

// Uses the same linear taper as UpperSleeve, so a band with equal `grow` lies flush with a sleeve
// that has no capGrow.
void UpperBand(cairo_t* cr, double t0, double t1, double grow) {
    auto r = [&](double t) {
        return kUpperArmR0 + (kUpperArmR1 - kUpperArmR0) * std::clamp(t, 0.0, 1.0) + grow;
    };
    Strip(cr, UpperAxis(t0), r(t0), UpperAxis(t1), r(t1));
}

void ForeBand(cairo_t* cr, double t0, double t1, double grow) {
    auto r = [&](double t) {
        return kUpperArmR1 + (kForearmR1 - kUpperArmR1) * std::clamp(t, 0.0, 1.0) + grow;
    };
    Strip(cr, ForeAxis(t0), r(t0), ForeAxis(t1), r(t1));
}

void TrouserLeg(cairo_t* cr, double yHem, double grow, double flare) {
    std::vector<P> pts = LegOutline(204, yHem, grow, flare, 10);
    const double cx = LegCentreX(yHem);
    // Index 11 goes with the step count of 10 passed above, as 9 goes with 8 in SockShapes: change
    // both together. The added point lowers the middle of the hem by 2.
    pts.insert(pts.begin() + 11, P{cx, yHem - 2});
    Smooth(cr, pts, true, 0.5);
}

void LegBand(cairo_t* cr, double yTop, double yBottom, double grow) {
    std::vector<P> pts = LegOutline(yTop, yBottom, grow, 0, 4);
    Smooth(cr, pts, true, 0.3);
}

void Seat(cairo_t* cr, double yTop, double grow, double crotchY) {
    std::vector<P> left;
    for (const P& p : TorsoSide(-1, yTop, 172, grow, 6)) left.push_back(p);
    left.push_back({-46 - grow, 164});
    left.push_back({-28, crotchY + 2});
    std::vector<P> pts = left;
    pts.push_back({0, crotchY});
    for (auto it = left.rbegin(); it != left.rend(); ++it) pts.push_back({-it->x, it->y});
    pts.push_back({0, yTop - 1.5});
    Smooth(cr, pts, true, 0.55);
}

std::vector<Shape> SockShapes(double yTop, double grow) {
    // Captures by value, because the shapes are run after this function has returned.
    return {[=](cairo_t* c) {
                std::vector<P> pts = LegOutline(yTop, 26, grow, 0, 8);
                pts.insert(pts.begin() + 9, P{LegCentreX(26), 18});
                Smooth(c, pts, true, 0.4);
            },
            [=](cairo_t* c) { shape::Foot(c, -1, grow); }};
}

}  // namespace contentgen::character::garment
