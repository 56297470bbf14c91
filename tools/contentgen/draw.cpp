/*
 * Wraps Cairo for drawing: a canvas that owns its surface and context, a colour blend, and helpers
 * that work on a context. The shape helpers from RoundedRect to Heart only add an outline to the
 * current path; FillStroke or Stroke then paints that path and clears it. Sparkle and Text build
 * and paint in one call. Colours and line widths set by the painters stay on the context, except
 * in Text, which restores them.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace contentgen::draw {

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Cairo reports failure through error objects, not null, and a context made on a failed
    // surface carries its error, so this one check covers both calls.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " canvas");
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void SetColour(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side so the corners can't overlap: a 10 x 4 box asked
    // for 5 gets 2 and ends in half circles.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, the first arc would be joined by a line to wherever the path last
    // ended.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before anything is stroked undoes the scaling but keeps the path, so the outline
    // gets an even width. rx and ry must not be zero, as Cairo can't invert such a scale.
    cairo_restore(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius, starting with an outer one at turnDeg.
        // Five points give steps of 36 degrees, and since y grows downwards, -90 puts the first
        // tip on top.
        const double a = (turnDeg + 180.0 * i / points) * M_PI / 180.0;
        const double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Runs from the bottom tip up the left side to the notch and back down the mirrored right
    // side; with s = 100 the tip is 42 below cy and the notch 22 above.
    cairo_move_to(cr, cx, cy + 0.42 * s);
    cairo_curve_to(cr, cx - 0.62 * s, cy - 0.02 * s, cx - 0.42 * s, cy - 0.52 * s, cx, cy - 0.22 * s);
    cairo_curve_to(cr, cx + 0.42 * s, cy - 0.52 * s, cx + 0.62 * s, cy - 0.02 * s, cx, cy + 0.42 * s);
    cairo_close_path(cr);
}

void FillStroke(cairo_t* cr, Rgb fill, Rgb stroke, double width) {
    SetColour(cr, fill);
    // The fill must keep the path, because Stroke still needs it; the inner half of the line then
    // covers the fill's edge.
    cairo_fill_preserve(cr);
    Stroke(cr, stroke, width);
}

void Stroke(cairo_t* cr, Rgb stroke, double width) {
    SetColour(cr, stroke);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    // Control points this close to the centre pull the sides inwards between the four tips; r = 10
    // gives w = 2.8.
    const double w = r * 0.28;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + w * 0.3, cy - w, cx + w, cy - w * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + w, cy + w * 0.3, cx + w * 0.3, cy + w, cx, cy + r);
    cairo_curve_to(cr, cx - w * 0.3, cy + w, cx - w, cy + w * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - w, cy - w * 0.3, cx - w * 0.3, cy - w, cx, cy - r);
    cairo_close_path(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
}

void Text(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Drops any path left by the caller, which would otherwise be painted along with the letters.
    cairo_new_path(cr);
    // Centres the inked box, not the advance width: with cx = 100, width 40 and bearing 2, the
    // origin is 78 and the ink spans 80 to 120.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (style.outline > 0) {
        SetColour(cr, style.outlineColour);
        cairo_set_line_width(cr, style.outline * 2);  // half of it hides under the fill
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace contentgen::draw
