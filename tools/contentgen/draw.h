#pragma once
// Small cairo helpers shared by the UI side's drawings: colours, canvases, shapes, text.
#include <cairo.h>

#include <cstdint>
#include <string>

#include "palette.h"

namespace contentgen::draw {

struct Rgb {
    double r = 1, g = 1, b = 1, a = 1;
};

constexpr Rgb Hex(uint32_t rgb, double a = 1) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}
Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
inline Rgb Darker(Rgb c, double t) { return Mix(c, Hex(kOutline, c.a), t); }
inline Rgb WithAlpha(Rgb c, double a) { return {c.r, c.g, c.b, a}; }

inline constexpr Rgb kInk = Hex(kOutline);
inline constexpr Rgb kWhite = {1, 1, 1, 1};
inline constexpr Rgb kCream = Hex(0xFFF8EE);
inline constexpr Rgb kPink = Hex(0xF68FB0);
inline constexpr Rgb kPinkLight = Hex(0xFFD3E0);
inline constexpr Rgb kMint = Hex(0x8FD9C0);
inline constexpr Rgb kSky = Hex(0x8EC6F2);
inline constexpr Rgb kLemon = Hex(0xFFD978);
inline constexpr Rgb kLilac = Hex(0xC4A8EC);
inline constexpr Rgb kPeach = Hex(0xFFB48A);
inline constexpr Rgb kGrey = Hex(0xC9C2C4);

// An ARGB32 image surface with its context; the drawing's size in pixels.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void SetColour(cairo_t* cr, Rgb c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double x, double y, double r);  // adds a closed circle to the path
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
          double turnDeg = -90);
void Heart(cairo_t* cr, double cx, double cy, double size);
// Fills the current path, then strokes it with round joins; the path is consumed.
void FillStroke(cairo_t* cr, Rgb fill, Rgb stroke, double width);
void Stroke(cairo_t* cr, Rgb stroke, double width);
// A four-pointed twinkle, the sparkle of every shiny thing in the pack.
void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb fill);

struct TextStyle {
    double size = 32;
    bool bold = true;
    Rgb fill = kWhite;
    double outline = 0;  // outline width in pixels, 0 for none
    Rgb outlineColour = kInk;
};
// Text centred on (cx, cy) by its ink extents.
void Text(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);

}  // namespace contentgen::draw
