#pragma once
// The raised pastel shapes every UI picture of the pack is built from, shared by the drawings of
// Sprites/UI/.
#include <cairo.h>

#include <string>

#include "draw.h"
#include "pack_writer.h"

namespace contentgen {

inline constexpr double kLine = 4;    // outline of every UI piece, pixels
inline constexpr double kShadow = 6;  // depth of the darker lip under a button

inline void Save(PackWriter& w, const std::string& name, const draw::Canvas& c) {
    w.WriteSprite("UI/" + name, c.surface());
}

// A soft, raised pastel disc: a darker lip below, the face, an ink rim and one highlight.
inline void RaisedDisc(cairo_t* cr, double cx, double cy, double r, draw::Rgb face) {
    draw::Circle(cr, cx, cy + kShadow, r);
    draw::FillStroke(cr, draw::Darker(face, 0.25), draw::kInk, kLine);
    draw::Circle(cr, cx, cy, r);
    draw::FillStroke(cr, face, draw::kInk, kLine);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.3, cy - r * 0.52);
    cairo_scale(cr, r * 0.42, r * 0.2);
    draw::Circle(cr, 0, 0, 1);
    draw::SetColour(cr, draw::WithAlpha(draw::kWhite, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The same for a rounded rectangle (pills, cards, panels).
inline void RaisedBox(cairo_t* cr, double x, double y, double w, double h, double r, draw::Rgb face,
                      double lip = kShadow, bool shine = true) {
    if (lip > 0) {
        draw::RoundedRect(cr, x, y + lip, w, h, r);
        draw::FillStroke(cr, draw::Darker(face, 0.25), draw::kInk, kLine);
    }
    draw::RoundedRect(cr, x, y, w, h, r);
    draw::FillStroke(cr, face, draw::kInk, kLine);
    if (!shine) return;
    draw::RoundedRect(cr, x + r * 0.5, y + h * 0.12, w - r, h * 0.2, h * 0.1);
    draw::SetColour(cr, draw::WithAlpha(draw::kWhite, 0.45));
    cairo_fill(cr);
}

// Places a glyph's 100-unit box at (cx, cy) with the given size in pixels.
template <typename F>
void AtGlyph(cairo_t* cr, double cx, double cy, double size, F draw) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100, size / 100);
    draw();
    cairo_restore(cr);
}

}  // namespace contentgen
