#pragma once
// Drawing in "figure space": the character's own coordinates in art pixels, x right, y up, the
// ground between the feet at (0, 0), the top of the head at about y = 550. Every part sprite is a
// window onto figure space, so a garment drawn here lines up with the body it was drawn around.
#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "draw.h"

namespace contentgen::character {

using draw::Rgb;

struct P {
    double x = 0, y = 0;
    friend P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
    friend P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
    friend P operator*(P a, double s) { return {a.x * s, a.y * s}; }
};
inline P Lerp(P a, P b, double t) { return a + (b - a) * t; }
inline P MirrorX(P p) { return {-p.x, p.y}; }

// An axis-aligned rectangle of figure space; x0 < x1, y0 < y1 (y0 the bottom edge).
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    P centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    Box MirroredX() const { return {-x1, y0, -x0, y1}; }
};

// The outline every drawing of the character uses: dark and warm, never black, of even width.
inline constexpr Rgb kLine = draw::Hex(kOutline);
inline constexpr double kLineWidth = 3.4;
inline constexpr double kDetailWidth = 2.2;
// Light comes from the upper left: the shade tone sits on the lower right of a shape.
inline constexpr P kShadeShift = {5, -5};

// A flat fill with its one shade tone and its one highlight.
struct Tone {
    Rgb base, shade, light;
};
// The shade leans warm and a little darker; the highlight is the base washed with white.
Tone MakeTone(Rgb base);
Tone MakeTone(uint32_t rgb);

// A transparent ARGB32 image that shows `box` of figure space at `scale` pixels per art pixel; its
// context draws in figure coordinates. Keeps the surface after the context is gone (Take()).
class FigureCanvas {
  public:
    explicit FigureCanvas(const Box& box, double scale = 1.0);
    ~FigureCanvas();
    FigureCanvas(const FigureCanvas&) = delete;
    FigureCanvas& operator=(const FigureCanvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    // Hands the finished image to the caller, who destroys it.
    cairo_surface_t* Take();

  private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

using Shape = std::function<void(cairo_t*)>;

// Paths (sub-paths added to the current path).
void Poly(cairo_t* cr, const std::vector<P>& pts, bool closed = true);
// A smooth curve through every point (Catmull-Rom turned into cubic Beziers); tension 1 is the
// classic spline, lower values pull the curve towards the polygon.
void Smooth(cairo_t* cr, const std::vector<P>& pts, bool closed = true, double tension = 1.0);
// Continues the current sub-path from pts[0] (the current point) smoothly through the others.
void AppendSpline(cairo_t* cr, const std::vector<P>& pts, double tension = 1.0);
void Ellipse(cairo_t* cr, P c, double rx, double ry, double rotationDeg = 0);
void Circle(cairo_t* cr, P c, double r);
// Two circles joined by their outer tangents: a limb from joint a to joint b.
void Capsule(cairo_t* cr, P a, P b, double ra, double rb);
void Heart(cairo_t* cr, P c, double size, double rotationDeg = 0);  // point at the bottom
void Star(cairo_t* cr, P c, double outer, double inner, int points = 5, double rotationDeg = 0);
void RoundBox(cairo_t* cr, const Box& b, double r);
// A stroke thick in the middle and pointed at both ends, bending by `bend` to the left of a->b.
void Tapered(cairo_t* cr, P a, P b, double bend, double width);

// Filling and outlining. The path is consumed unless the name says it is kept.
void Fill(cairo_t* cr, Rgb c);
void FillKeep(cairo_t* cr, Rgb c);
void Line(cairo_t* cr, Rgb c = kLine, double width = kLineWidth);
void LineKeep(cairo_t* cr, Rgb c = kLine, double width = kLineWidth);

// The house style for one shape: flat base, a crescent of shade on the side away from the light,
// `inside` drawn clipped to the shape (patterns, highlights, folds), then the outline on top.
void Piece(cairo_t* cr, const Shape& shape, const Tone& tone, const Shape& inside = {},
           P shadeShift = kShadeShift, double lineWidth = kLineWidth);
// Like Piece but without the outline (for parts whose edge another part draws).
void PieceNoLine(cairo_t* cr, const Shape& shape, const Tone& tone, const Shape& inside = {},
                 P shadeShift = kShadeShift);
// Runs `inside` clipped to `shape`.
void Clipped(cairo_t* cr, const Shape& shape, const Shape& inside);

// Patterns drawn over a box (use inside a clip).
void Stripes(cairo_t* cr, const Box& area, double period, double width, Rgb c, double angleDeg = 0);
void Dots(cairo_t* cr, const Box& area, double period, double r, Rgb c);
void Gingham(cairo_t* cr, const Box& area, double period, Rgb c);
void StarPrint(cairo_t* cr, const Box& area, double period, double size, Rgb c);
void HeartPrint(cairo_t* cr, const Box& area, double period, double size, Rgb c);

// A sharp white glint.
void Glint(cairo_t* cr, P c, double r, Rgb colour = {1, 1, 1, 1});

// Small trims the clothes and accessories share.
void Bow(cairo_t* cr, P c, double size, const Tone& tone, double rotationDeg = 0, bool tails = true);
void Button(cairo_t* cr, P c, double r, const Tone& tone);
void Stitches(cairo_t* cr, const std::vector<P>& path, Rgb c, double dash = 4);  // a dashed seam

// Copies `src` onto `dst`'s figure space at `where` (the figure box the source was drawn for).
void Blit(cairo_t* dst, cairo_surface_t* src, const Box& where, double alpha = 1.0);

}  // namespace contentgen::character
