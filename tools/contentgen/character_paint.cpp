/*
 * Builds cairo paths in figure space, paints them, and combines the two into shaded, outlined
 * shapes, patterns and small trims. Path builders only add sub-paths; the fill and line helpers
 * then paint the current path, and Piece joins both steps for one shape. All of them share the
 * state of the cairo context they are given. Helpers that change the matrix, clip or dash restore
 * it, but cairo_save does not cover the path, so a path left over from earlier drawing joins the
 * next one unless it is cleared.
 */
#include "character_paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace contentgen::character {

namespace {
constexpr double kDeg = M_PI / 180.0;
constexpr Rgb kShadeInk = draw::Hex(0x7A4A6A);  // a warm plum the shade tones lean towards
}  // namespace

Tone MakeTone(Rgb base) {
    // White takes the base's alpha, so the highlight of a translucent base does not turn more
    // opaque.
    return {base, draw::Mix(base, kShadeInk, 0.24), draw::Mix(base, {1, 1, 1, base.a}, 0.55)};
}

Tone MakeTone(uint32_t rgb) { return MakeTone(draw::Hex(rgb)); }

FigureCanvas::FigureCanvas(const Box& box, double scale) {
    // Rounds up so that no part of the box is cut off. The small subtraction keeps a product such
    // as 40.0000001, which is only rounding error, from adding a 41st pixel.
    const int w = int(std::ceil(box.width() * scale - 1e-6));
    const int h = int(std::ceil(box.height() * scale - 1e-6));
    if (w <= 0 || h <= 0) throw std::runtime_error("empty figure canvas");
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(w) + " x " + std::to_string(h) +
                                 " canvas");
    cairo_matrix_t m;
    // Flips y and puts the box's top left corner at pixel (0, 0). With x0 = -200, y1 = 700 and
    // scale 0.6, the figure's origin lands at pixel (120, 420).
    cairo_matrix_init(&m, scale, 0, 0, -scale, -box.x0 * scale, box.y1 * scale);
    cairo_set_matrix(cr_, &m);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

FigureCanvas::~FigureCanvas() {
    // Both pointers are null after Take(), so the image handed out is not freed here.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// May be called once, as cr() and surface() are null afterwards. The context goes first and the
// flush completes pending drawing before the caller reads pixels.
cairo_surface_t* FigureCanvas::Take() {
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_flush(surface_);
    cairo_surface_t* s = surface_;
    surface_ = nullptr;
    return s;
}

void Poly(cairo_t* cr, const std::vector<P>& pts, bool closed) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    if (closed) cairo_close_path(cr);
}

void Smooth(cairo_t* cr, const std::vector<P>& pts, bool closed, double tension) {
    const size_t n = pts.size();
    // A spline needs three points to bend; one or two are drawn as a plain polygon path.
    if (n < 3) return Poly(cr, pts, closed);
    auto at = [&](long i) -> P {
        // The second addition is needed because % keeps the sign in C++: with five points, index
        // -1 becomes 4 and index 6 becomes 1.
        if (closed) return pts[size_t((i % long(n) + long(n)) % long(n))];
        // An open curve repeats its end points in place of the neighbours they lack.
        return pts[size_t(std::clamp(i, 0L, long(n) - 1))];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    // A closed curve has one more segment, from the last point back to the first.
    const long segments = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const P p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // The tangent at a point is parallel to the line between its neighbours. For an open curve
        // through (0, 0), (6, 0), (12, 6) at tension 1, the first segment gets the control points
        // (1, 0) and (4, -1).
        const P c1 = p1 + (p2 - p0) * (tension / 6.0);
        const P c2 = p2 - (p3 - p1) * (tension / 6.0);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

// Makes no move of its own, so the current point must already be pts[0]. Fewer than two points add
// nothing.
void AppendSpline(cairo_t* cr, const std::vector<P>& pts, double tension) {
    const long n = long(pts.size());
    auto at = [&](long i) { return pts[size_t(std::clamp(i, 0L, n - 1))]; };
    for (long i = 0; i + 1 < n; ++i) {
        const P p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const P c1 = p1 + (p2 - p0) * (tension / 6.0);
        const P c2 = p2 - (p3 - p1) * (tension / 6.0);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
}

// Draws a unit circle under a scaled matrix. The matrix is restored before anyone strokes the
// path, so the line keeps an even width. Neither radius may be 0, because cairo rejects a scale
// that cannot be inverted.
void Ellipse(cairo_t* cr, P c, double rx, double ry, double rotationDeg) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, rotationDeg * kDeg);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Circle(cairo_t* cr, P c, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Capsule(cairo_t* cr, P a, P b, double ra, double rb) {
    const P d = b - a;
    const double len = std::hypot(d.x, d.y);
    // Here one circle lies inside the other and no outer tangent exists, so the larger one is the
    // whole shape. This also keeps the division and acos below within range, even when a equals b.
    if (len <= std::fabs(ra - rb)) return Circle(cr, ra > rb ? a : b, std::max(ra, rb));
    const double th = std::atan2(d.y, d.x);
    // The angle between the axis and the tangent points. Equal radii give 90 degrees, a half
    // circle at each end; radii 10 and 5 at distance 10 give 60, so the arcs span 240 and 120
    // degrees.
    const double be = std::acos((ra - rb) / len);
    cairo_new_sub_path(cr);
    cairo_arc(cr, a.x, a.y, ra, th + be, th + 2 * M_PI - be);
    // cairo_arc first draws a line from the current point to the start of the arc, and that line
    // is the tangent.
    cairo_arc(cr, b.x, b.y, rb, th - be, th + be);
    cairo_close_path(cr);
}

void Heart(cairo_t* cr, P c, double s, double rotationDeg) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, rotationDeg * kDeg);
    cairo_new_sub_path(cr);
    // With s = 10 the tip lies 4.2 below c, and the notch between the lobes 2.2 above it.
    cairo_move_to(cr, 0, -0.42 * s);
    cairo_curve_to(cr, -0.62 * s, 0.02 * s, -0.42 * s, 0.52 * s, 0, 0.22 * s);
    cairo_curve_to(cr, 0.42 * s, 0.52 * s, 0.62 * s, 0.02 * s, 0, -0.42 * s);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Star(cairo_t* cr, P c, double outer, double inner, int points, double rotationDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners. Five points give a corner
        // every 36 degrees.
        const double a = (90.0 + rotationDeg + 180.0 * i / points) * kDeg;
        const double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void RoundBox(cairo_t* cr, const Box& b, double r) {
    // A radius above half the shorter side would make the corner arcs overlap.
    r = std::min({r, b.width() / 2, b.height() / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x1 - r, b.y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, b.x1 - r, b.y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, b.x0 + r, b.y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, b.x0 + r, b.y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Fill(cairo_t* cr, Rgb c) {
    draw::SetColour(cr, c);
    cairo_fill(cr);
}

void FillKeep(cairo_t* cr, Rgb c) {
    draw::SetColour(cr, c);
    cairo_fill_preserve(cr);
}

void Line(cairo_t* cr, Rgb c, double width) {
    draw::SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void LineKeep(cairo_t* cr, Rgb c, double width) {
    draw::SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

// Clears any leftover path first, or it would become part of the clip. The clip uses up the
// shape's path, so `inside` starts with an empty one.
void Clipped(cairo_t* cr, const Shape& shape, const Shape& inside) {
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    inside(cr);
    cairo_restore(cr);
}

// Floods the clip with shade, then lays the base over it, moved against shadeShift. A shift of (5,
// -5) moves the base up and to the left, which leaves the crescent at the lower right. `shape`
// runs more than once, so it must add the same path each time and paint nothing.
void PieceNoLine(cairo_t* cr, const Shape& shape, const Tone& tone, const Shape& inside, P shadeShift) {
    Clipped(cr, shape, [&](cairo_t* c) {
        cairo_new_path(c);
        draw::SetColour(c, tone.shade);
        cairo_paint(c);
        cairo_save(c);
        cairo_translate(c, -shadeShift.x, -shadeShift.y);
        shape(c);
        Fill(c, tone.base);
        // Undoes the shift, so that `inside` draws in the same coordinates as the shape.
        cairo_restore(c);
        if (inside) inside(c);
    });
}

void Piece(cairo_t* cr, const Shape& shape, const Tone& tone, const Shape& inside, P shadeShift,
           double lineWidth) {
    PieceNoLine(cr, shape, tone, inside, shadeShift);
    // The outline is drawn outside the clip, which would cut away its outer half. The path is
    // built anew because the clip consumed it and `inside` may have left another.
    cairo_new_path(cr);
    shape(cr);
    Line(cr, kLine, lineWidth);
}

// a and b must differ, since the normal divides by their distance. From (0, 0) to (10, 0) with
// bend 2 and width 4, the middle is (5, 2) and the two edges pass through (5, 4) and (5, 0).
void Tapered(cairo_t* cr, P a, P b, double bend, double width) {
    const P d = b - a;
    const double len = std::hypot(d.x, d.y);
    const P n = {-d.y / len, d.x / len};
    const P m = Lerp(a, b, 0.5) + n * bend;
    const P up = m + n * (width / 2), down = m - n * (width / 2);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, Lerp(a, up, 0.5).x + n.x * width * 0.2, Lerp(a, up, 0.5).y + n.y * width * 0.2,
                   up.x - d.x * 0.2, up.y - d.y * 0.2, up.x, up.y);
    cairo_curve_to(cr, up.x + d.x * 0.2, up.y + d.y * 0.2, Lerp(up, b, 0.5).x, Lerp(up, b, 0.5).y, b.x, b.y);
    cairo_curve_to(cr, Lerp(down, b, 0.5).x, Lerp(down, b, 0.5).y, down.x + d.x * 0.2, down.y + d.y * 0.2,
                   down.x, down.y);
    cairo_curve_to(cr, down.x - d.x * 0.2, down.y - d.y * 0.2, Lerp(a, down, 0.5).x, Lerp(a, down, 0.5).y,
                   a.x, a.y);
    cairo_close_path(cr);
}

void Stripes(cairo_t* cr, const Box& area, double period, double width, Rgb c, double angleDeg) {
    cairo_save(cr);
    const P m = area.centre();
    cairo_translate(cr, m.x, m.y);
    cairo_rotate(cr, angleDeg * kDeg);
    // The full diagonal covers the area at any angle: 30 by 40 gives bars 100 long. They run past
    // the area, hence the need for a clip. The period must be positive or the loop does not end.
    const double reach = std::hypot(area.width(), area.height());
    for (double y = -reach; y < reach; y += period) cairo_rectangle(cr, -reach, y, 2 * reach, width);
    Fill(cr, c);
    cairo_restore(cr);
}

void Dots(cairo_t* cr, const Box& area, double period, double r, Rgb c) {
    int row = 0;
    // Odd rows shift by half a period. With period 10 the rows are 8.7 apart, so a dot is about 10
    // from its neighbours in the next row as well as in its own.
    for (double y = area.y0; y < area.y1 + period; y += period * 0.87, ++row)
        for (double x = area.x0 + (row % 2) * period / 2; x < area.x1 + period; x += period)
            Circle(cr, {x, y}, r);
    Fill(cr, c);
}

void Gingham(cairo_t* cr, const Box& area, double period, Rgb c) {
    for (double x = area.x0; x < area.x1; x += period)
        cairo_rectangle(cr, x, area.y0, period / 2, area.height());
    // Columns and rows are filled separately, so a translucent colour lies twice where they cross
    // and gives the darker squares. A single fill would lose them.
    Fill(cr, c);
    for (double y = area.y0; y < area.y1; y += period)
        cairo_rectangle(cr, area.x0, y, area.width(), period / 2);
    Fill(cr, c);
}

void StarPrint(cairo_t* cr, const Box& area, double period, double size, Rgb c) {
    int row = 0;
    for (double y = area.y0; y < area.y1 + period; y += period * 0.87, ++row)
        for (double x = area.x0 + (row % 2) * period / 2; x < area.x1 + period; x += period)
            Star(cr, {x, y}, size, size * 0.45, 5, row * 17.0);
    Fill(cr, c);
}

void HeartPrint(cairo_t* cr, const Box& area, double period, double size, Rgb c) {
    int row = 0;
    for (double y = area.y0; y < area.y1 + period; y += period * 0.87, ++row)
        for (double x = area.x0 + (row % 2) * period / 2; x < area.x1 + period; x += period)
            Heart(cr, {x, y}, size, (row % 2) ? 12 : -12);
    Fill(cr, c);
}

void Glint(cairo_t* cr, P c, double r, Rgb colour) {
    // The control points stay close to the centre, so the four sides curve inwards and leave sharp
    // tips.
    const double w = r * 0.28;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c.x, c.y - r);
    cairo_curve_to(cr, c.x + w * 0.3, c.y - w, c.x + w, c.y - w * 0.3, c.x + r, c.y);
    cairo_curve_to(cr, c.x + w, c.y + w * 0.3, c.x + w * 0.3, c.y + w, c.x, c.y + r);
    cairo_curve_to(cr, c.x - w * 0.3, c.y + w, c.x - w, c.y + w * 0.3, c.x - r, c.y);
    cairo_curve_to(cr, c.x - w, c.y - w * 0.3, c.x - w * 0.3, c.y - w, c.x, c.y - r);
    cairo_close_path(cr);
    Fill(cr, colour);
}

void Bow(cairo_t* cr, P c, double s, const Tone& tone, double rotationDeg, bool tails) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, rotationDeg * kDeg);
    cairo_scale(cr, s, s);
    // Drawing happens in units of s, so the width is divided by s; on the figure it comes to 3.4 *
    // 0.85 = 2.89 at any size.
    const double lw = kLineWidth / s * 0.85;
    auto piece = [&](const std::vector<P>& pts, P shift, double tension) {
        Piece(
            cr, [&](cairo_t* k) { Smooth(k, pts, true, tension); }, tone, {}, shift, lw);
    };
    if (tails)
        for (int side : {-1, 1})
            piece({{side * 0.05, -0.05},
                   {side * 0.42, -0.95},
                   {side * 0.2, -0.8},
                   {side * 0.05, -0.95},
                   {side * -0.1, -0.2}},
                  {0.05, -0.05}, 0.3);
    // Only the points are mirrored, not the shade shift, so both loops are lit from the same side.
    // The loops cover the tops of the tails, and the knot drawn last covers where everything
    // meets.
    for (int side : {-1, 1}) {
        piece({{0, 0.02}, {side * 0.55, 0.52}, {side * 0.98, 0.4}, {side * 1.0, -0.3}, {side * 0.6, -0.42}},
              {0.08, -0.08}, 0.9);
        cairo_move_to(cr, side * 0.25, 0.12);
        cairo_curve_to(cr, side * 0.5, 0.2, side * 0.65, 0.1, side * 0.75, -0.02);
        Line(cr, tone.shade, lw * 0.7);
    }
    Piece(
        cr,
        [](cairo_t* k) {
            Ellipse(k, {0, 0}, 0.24, 0.28);
        },
        tone, {}, {0.04, -0.04}, lw);
    cairo_restore(cr);
}

void Button(cairo_t* cr, P c, double r, const Tone& tone) {
    Piece(
        cr, [&](cairo_t* k) { Circle(k, c, r); }, tone,
        [&](cairo_t* k) {
            Circle(k, c + P{-r * 0.3, 0}, r * 0.18);
            Circle(k, c + P{r * 0.3, 0}, r * 0.18);
            Fill(k, tone.shade);
        },
        {r * 0.2, -r * 0.2}, std::min(kDetailWidth, r * 0.6));
}

void Stitches(cairo_t* cr, const std::vector<P>& path, Rgb c, double dash) {
    const double d[] = {dash, dash * 0.8};
    // Without the restore the dash would stay on the context and break up every later line.
    cairo_save(cr);
    cairo_set_dash(cr, d, 2, 0);
    Smooth(cr, path, false, 1.0);
    Line(cr, c, 1.5);
    cairo_restore(cr);
}

void Blit(cairo_t* dst, cairo_surface_t* src, const Box& where, double alpha) {
    const int w = cairo_image_surface_get_width(src);
    const int h = cairo_image_surface_get_height(src);
    cairo_save(dst);
    cairo_translate(dst, where.x0, where.y1);
    // Image rows run downwards and figure space upwards, hence the negative scale from the top
    // edge. An 80 by 120 image drawn for a 40 by 60 box is scaled by 0.5, so the source may have
    // any resolution.
    cairo_scale(dst, where.width() / w, -where.height() / h);
    cairo_set_source_surface(dst, src, 0, 0);
    cairo_paint_with_alpha(dst, alpha);
    cairo_restore(dst);
}

}  // namespace contentgen::character
