/*
 * Draws two sets of icons as cairo vector shapes: numbered item categories and named button
 * actions. Coordinates reach about 50 units either side of the origin with y pointing down, so the
 * caller scales and places the context first. Both entry points save the cairo state, turn an
 * outline width from pixels into user units, hand a Pen to the drawing code and restore the state.
 * A glyph builds a path, passes it to a Pen helper that paints it, and goes on to the next shape;
 * later shapes cover earlier ones, so statement order is the layering.
 */
#include "glyphs.h"

#include <array>
#include <cmath>
#include <functional>

namespace contentgen::glyphs {
using namespace draw;

namespace {

constexpr Rgb kSkin = Hex(0xFFE3D0);
constexpr Rgb kBlush = Hex(0xF8A3B5);
// The hair colours are picked from the shared palette by position, so reordering kHairPalette
// recolours the brow and hair icons as well.
constexpr Rgb kHair = Hex(kHairPalette[2].base);
constexpr Rgb kHairDark = Hex(kHairPalette[1].base);

// One drawing context for a glyph: the outline width in user units and the shape helpers that use it.
struct Pen {
    // Borrowed: the pen neither references nor destroys the context, which has to outlive it.
    cairo_t* cr;
    double w;  // outline width, user units

    // Paints the current path with an ink rim and consumes it, so a shape needed twice has to be
    // built twice.
    void Fill(Rgb fill) const { FillStroke(cr, fill, kInk, w); }
    void Line(Rgb c, double widthUser) const { Stroke(cr, c, widthUser); }
    void Circle(double x, double y, double r) const {
        // Without a new sub-path cairo would join the current point to the arc's start with a
        // straight line, which would show where several circles share a path.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    }
    void Ellipse(double x, double y, double rx, double ry) const {
        // The scale turns a unit circle into the ellipse and is undone before any stroking: the
        // path keeps its shape, while the outline is drawn with an undistorted pen. Both radii
        // must be non-zero, since a zero scale puts the cairo context into an error state.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    }
    // A plain spot without an ink rim. The circle is added to whatever path is pending, so an
    // unpainted shape left over from before would be filled in the same colour.
    void Dot(double x, double y, double r, Rgb c) const {
        Circle(x, y, r);
        SetColour(cr, c);
        cairo_fill(cr);
    }
    // Several overlapping shapes read as one: outline all of them, then fill all of them, so the
    // inner outlines vanish under the fill.
    void Union(const std::function<void()>& shapes, Rgb fill) const {
        cairo_new_path(cr);
        shapes();
        // The stroke is centred on the edge, so half of it lies inside and is hidden by the fill
        // that follows. Doubling it leaves a rim of w: at w = 3 the stroke is 6 wide and 3 units
        // stay visible. `shapes` runs twice and so should just add to the path, not paint.
        Stroke(cr, kInk, w * 2);
        shapes();
        SetColour(cr, fill);
        cairo_fill(cr);
    }
    // A thick coloured stroke with an ink rim.
    void Rimmed(const std::function<void()>& path, Rgb c, double widthUser) const {
        cairo_new_path(cr);
        path();
        // The wider ink stroke goes first and the coloured one covers its middle, leaving w of ink
        // on either side. For a body of 13 and w = 3 that is 19 wide, then 13. The path is built
        // again for the second stroke.
        Stroke(cr, kInk, widthUser + 2 * w);
        path();
        Stroke(cr, c, widthUser);
    }
    // Calls `side` with 1 and then -1; nothing is flipped in cairo itself, so a callback mirrors
    // just those x values it multiplies by the sign. Offsets left unsigned keep their direction on
    // both sides, which several glyphs use for highlights.
    void Mirror(const std::function<void(double)>& side) const {
        side(1);
        side(-1);
    }
};

// A cap of hair from x = -30 to 30. `top` is the height of the curve's control points, not of the
// hair: the crown reaches a quarter of brim plus three quarters of top, so top -30 with brim -8
// peaks at -24.5. The lower edge arches the same way, 9 units above the brim in the middle.
void HairCap(const Pen& p, double top, double brim, Rgb hair) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -30, brim);
    cairo_curve_to(cr, -32, top, 32, top, 30, brim);
    cairo_curve_to(cr, 16, brim - 12, -16, brim - 12, -30, brim);
    cairo_close_path(cr);
    p.Fill(hair);
}

// Closed, smiling eyes at x = -dx and dx. The arc runs from 198 to 342 degrees, which with y
// pointing down passes over the top, so it arches upwards and peaks at y - 3.
void HappyEyes(const Pen& p, double y, double dx) {
    p.Mirror([&](double s) {
        cairo_new_path(p.cr);
        cairo_arc(p.cr, s * dx, y + 3, 6, M_PI * 1.1, M_PI * 1.9);
        p.Line(kInk, p.w * 1.1);
    });
}

void Body(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -34, 46);
    cairo_curve_to(cr, -34, 16, -20, 8, 0, 8);
    cairo_curve_to(cr, 20, 8, 34, 16, 34, 46);
    cairo_close_path(cr);
    p.Fill(kPinkLight);
    // The head's lowest point is -16 + 23 = 7, one unit above the torso's top at 8; outlines wider
    // than that gap join the two.
    p.Circle(0, -16, 23);
    p.Fill(kSkin);
    p.Dot(-8, -14, 3, kInk);
    p.Dot(8, -14, 3, kInk);
    // Both cheeks go into one path and are filled together without ink. Ellipse opens its own
    // sub-path, so no line links them.
    p.Ellipse(-14, -6, 5, 3);
    p.Ellipse(14, -6, 5, 3);
    SetColour(cr, kBlush);
    cairo_fill(cr);
}

void Brow(const Pen& p) {
    cairo_t* cr = p.cr;
    p.Mirror([&](double s) {
        // The upper and lower curves share their end points, so the brow tapers to a point at both
        // ends. The x values are negated here, which makes s = 1 the left brow.
        cairo_move_to(cr, s * -44, 2);
        cairo_curve_to(cr, s * -36, -22, s * -12, -24, s * -4, -8);
        cairo_curve_to(cr, s * -16, -14, s * -32, -10, s * -44, 2);
        cairo_close_path(cr);
        p.Fill(kHairDark);
    });
    HappyEyes(p, 18, 22);
}

// The almond is built three times because filling, clipping and stroking each need the path
// afresh: white first, then as a clip for the iris, last as the ink line. The upper lid peaks at y
// = -20 while the iris reaches -19 plus half its rim, so with an outline over 2 units the clip is
// what keeps it inside the lids.
void Eye(const Pen& p) {
    cairo_t* cr = p.cr;
    auto almond = [&] {
        cairo_move_to(cr, -44, 4);
        cairo_curve_to(cr, -28, -28, 28, -28, 44, 4);
        cairo_curve_to(cr, 28, 26, -28, 26, -44, 4);
        cairo_close_path(cr);
    };
    almond();
    SetColour(cr, kWhite);
    cairo_fill(cr);
    cairo_save(cr);
    almond();
    cairo_clip(cr);
    p.Circle(0, 0, 19);
    p.Fill(Hex(0x7FB2E8));
    p.Dot(0, 1, 9, kInk);
    p.Dot(6, -7, 5.5, kWhite);
    p.Dot(-6, 7, 2.8, kWhite);
    cairo_restore(cr);
    // Stroked after the restore: under the clip the inner half of the line alone would show.
    almond();
    p.Line(kInk, p.w * 1.3);
    // Two lashes at the right corner, from (36, -9) to (46, -18) and from (40, 0) to (51, -6).
    for (double t : {0.0, 1.0}) {
        cairo_move_to(cr, 36 + t * 4, -9 + t * 9);
        cairo_line_to(cr, 46 + t * 5, -18 + t * 12);
        p.Line(kInk, p.w * 1.1);
    }
}

// Works like the eye: fill, clipped details, then the outline on top. The clip shapes both the
// tongue and the teeth, which are drawn larger than the part that shows.
void Mouth(const Pen& p) {
    cairo_t* cr = p.cr;
    auto mouth = [&] {
        cairo_move_to(cr, -34, -12);
        cairo_curve_to(cr, -20, -6, 20, -6, 34, -12);
        cairo_curve_to(cr, 28, 28, -28, 28, -34, -12);
        cairo_close_path(cr);
    };
    mouth();
    SetColour(cr, Hex(0xE0607A));
    cairo_fill(cr);
    cairo_save(cr);
    mouth();
    cairo_clip(cr);
    // The tongue spans y = 9 to 31, but the mouth's lower edge is at 18 in the middle, so just its
    // upper part appears.
    p.Ellipse(0, 20, 18, 11);
    SetColour(cr, Hex(0xF7A2B0));
    cairo_fill(cr);
    // The teeth are a plain rectangle down to y = -3. The lip line sags to -7.5 in the middle,
    // which leaves a white band 4.5 units high there and a taller one towards the corners.
    cairo_rectangle(cr, -40, -20, 80, 17);
    SetColour(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
    mouth();
    p.Line(kInk, p.w);
}

// Cheeks: the face is only the frame; the two big blush marks are what the icon is about.
void Faceacc(const Pen& p) {
    cairo_t* cr = p.cr;
    p.Circle(0, 0, 40);
    p.Fill(kSkin);
    HappyEyes(p, -12, 15);
    p.Mirror([&](double s) {
        p.Ellipse(s * 21, 12, 15, 10);
        p.Fill(kBlush);
        // Three blush strokes 7 units apart, at x = 14, 21 and 28 on the right cheek. The offsets
        // are not multiplied by s, so the strokes lean the same way on both cheeks.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, s * 21 + i * 7 - 3, 17);
            cairo_line_to(cr, s * 21 + i * 7 + 3, 7);
            p.Line(Hex(0xE0607A), p.w * 0.9);
        }
    });
}

// Face stickers: a sticker sheet with a peeled corner, a heart and a star on it; no face, so it
// never reads as the cheeks beside it.
void Faceacc2(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -36, -38);
    cairo_line_to(cr, 20, -38);
    cairo_line_to(cr, 38, -20);
    cairo_line_to(cr, 38, 38);
    cairo_line_to(cr, -36, 38);
    cairo_close_path(cr);
    p.Fill(kWhite);
    // The fold closes along the sheet's cut corner, from (38, -20) back to (20, -38); move one and
    // the other has to follow.
    cairo_move_to(cr, 20, -38);
    cairo_curve_to(cr, 16, -28, 22, -20, 38, -20);
    cairo_close_path(cr);
    p.Fill(Hex(0xE9DDE2));
    Heart(cr, -12, -8, 34);
    p.Fill(kPink);
    Star(cr, 16, 18, 15, 7);
    p.Fill(kLemon);
    p.Circle(-18, 22, 8);
    p.Fill(Hex(0x9FD3F5));
}

// The three hair parts share one head; each icon colours only its own part and leaves the rest
// of the hair a pale ghost, so the fringe, the back and the side locks never look alike.
constexpr Rgb kHairGhost = Hex(0xEDE3DA);

void Banghair(const Pen& p) {
    cairo_t* cr = p.cr;
    p.Circle(0, 8, 36);
    p.Fill(kSkin);
    cairo_move_to(cr, -38, 10);
    cairo_curve_to(cr, -42, -44, 42, -44, 38, 10);
    // The fringe's lower edge, running from right to left. The closing line from (-27, -4) to the
    // start at (-38, 10) makes the last tooth, so the points have to stay in this order.
    const double zig[][2] = {{30, -2}, {22, 10}, {13, -6}, {3, 8}, {-7, -6}, {-17, 8}, {-27, -4}};
    for (const auto& z : zig) cairo_line_to(cr, z[0], z[1]);
    cairo_close_path(cr);
    p.Fill(kHair);
    p.Dot(-13, 22, 4, kInk);
    p.Dot(13, 22, 4, kInk);
}

void Backhair(const Pen& p) {
    cairo_t* cr = p.cr;
    // Long hair behind the head, down past the shoulders.
    cairo_move_to(cr, -36, -8);
    cairo_curve_to(cr, -48, -52, 48, -52, 36, -8);
    cairo_curve_to(cr, 44, 14, 46, 34, 40, 46);
    cairo_curve_to(cr, 20, 40, -20, 40, -40, 46);
    cairo_curve_to(cr, -46, 34, -44, 14, -36, -8);
    cairo_close_path(cr);
    // The back hair is painted before the face, which then covers its middle; the pale cap comes
    // after the face so that it lies on the forehead.
    p.Fill(kHair);
    p.Circle(0, 2, 25);
    p.Fill(kSkin);
    HairCap(p, -30, -8, kHairGhost);
    p.Dot(-9, 8, 3.5, kInk);
    p.Dot(9, 8, 3.5, kInk);
}

void Sidehair(const Pen& p) {
    cairo_t* cr = p.cr;
    p.Circle(0, 0, 28);
    p.Fill(kSkin);
    HairCap(p, -42, -4, kHairGhost);
    // Two long locks in front of the ears, tied near the ends.
    p.Mirror([&](double s) {
        // The lock's root at (22, -16) lies inside the face circle of radius 28, since 22 * 22 +
        // 16 * 16 = 740 is below 784. No gap opens between head and lock. The ribbon is painted
        // after the lock to lie across it.
        cairo_move_to(cr, s * 22, -16);
        cairo_curve_to(cr, s * 46, -14, s * 48, 22, s * 40, 46);
        cairo_curve_to(cr, s * 30, 30, s * 26, 8, s * 22, -16);
        cairo_close_path(cr);
        p.Fill(kHair);
        p.Ellipse(s * 38, 26, 7, 5);
        p.Fill(kPink);
    });
    p.Dot(-10, 8, 3.5, kInk);
    p.Dot(10, 8, 3.5, kInk);
}

void Shirt(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -14, -38);
    cairo_curve_to(cr, -8, -28, 8, -28, 14, -38);
    // Clockwise from the right shoulder through sleeve, armpit and hem to the left shoulder;
    // closing the path returns to the neckline. The second half mirrors the first, so a changed
    // point needs its partner changed too.
    const double pts[][2] = {{32, -34}, {48, -12}, {34, 0},  {28, -6},   {28, 40},
                             {-28, 40}, {-28, -6}, {-34, 0}, {-48, -12}, {-32, -34}};
    for (const auto& q : pts) cairo_line_to(cr, q[0], q[1]);
    cairo_close_path(cr);
    p.Fill(kMint);
    Heart(cr, 12, 12, 20);
    p.Fill(kPink);
}

void Outer(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -15, -40);
    cairo_line_to(cr, 15, -40);
    cairo_line_to(cr, 0, -4);
    cairo_close_path(cr);
    // The shirt front gets no ink of its own: the coat drawn next shares its two slanted sides,
    // which meet at (0, -4), and outlines them.
    SetColour(cr, kWhite);
    cairo_fill(cr);
    cairo_move_to(cr, -15, -40);
    // Down the left sleeve, up the narrow notch that parts it from the body at (-32, 2), along the
    // hem and back up the right side. The last point, (0, -4), is the bottom of the V-shaped
    // opening.
    const double pts[][2] = {{-34, -36}, {-46, -24}, {-48, 36}, {-34, 36}, {-32, 2},  {-30, 44}, {30, 44},
                             {32, 2},    {34, 36},   {48, 36},  {46, -24}, {34, -36}, {15, -40}, {0, -4}};
    for (const auto& q : pts) cairo_line_to(cr, q[0], q[1]);
    cairo_close_path(cr);
    p.Fill(kLilac);
    cairo_move_to(cr, 0, -4);
    cairo_line_to(cr, 0, 44);
    p.Line(kInk, p.w);
    p.Dot(7, 12, 3.5, kInk);
    p.Dot(7, 28, 3.5, kInk);
    p.Mirror([&](double s) {
        cairo_move_to(cr, s * 15, -40);
        cairo_line_to(cr, s * 22, -18);
        cairo_line_to(cr, s * 4, 4);
        p.Line(kInk, p.w * 0.8);
    });
}

void Skirt(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -26, -26);
    cairo_line_to(cr, 26, -26);
    cairo_line_to(cr, 46, 32);
    cairo_curve_to(cr, 20, 42, -20, 42, -46, 32);
    cairo_close_path(cr);
    p.Fill(kPink);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 9, -26);
        cairo_line_to(cr, s * 17, 38);
        p.Line(kInk, p.w * 0.8);
    }
    // The waistband spans y = -38 to -25 and the skirt starts at -26, so painting it last hides
    // the skirt's top edge and the upper ends of the pleats.
    RoundedRect(cr, -28, -38, 56, 13, 4);
    p.Fill(Hex(0xE5708F));
}

void Pants(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -28, -40);
    const double pts[][2] = {{28, -40}, {33, 44}, {8, 44}, {0, -4}, {-8, 44}, {-33, 44}};
    for (const auto& q : pts) cairo_line_to(cr, q[0], q[1]);
    cairo_close_path(cr);
    p.Fill(kSky);
    // The trouser side slants from x = 28 at the top to 33 at the hem. At y = -30 it is at 28 + 5
    // * 10 / 84, about 28.6, so the waist seam ends on the outline.
    cairo_move_to(cr, -28.5, -30);
    cairo_line_to(cr, 28.5, -30);
    p.Line(kInk, p.w * 0.8);
    p.Dot(0, -22, 3.5, kInk);
}

void Socks(const Pen& p) {
    cairo_t* cr = p.cr;
    auto sock = [&] {
        cairo_move_to(cr, -16, -44);
        cairo_line_to(cr, 14, -44);
        cairo_line_to(cr, 14, 12);
        cairo_curve_to(cr, 14, 22, 24, 24, 34, 26);
        cairo_curve_to(cr, 48, 28, 48, 46, 34, 46);
        cairo_line_to(cr, -4, 46);
        cairo_curve_to(cr, -16, 46, -18, 36, -16, 26);
        cairo_close_path(cr);
    };
    sock();
    SetColour(cr, kWhite);
    cairo_fill(cr);
    cairo_save(cr);
    sock();
    cairo_clip(cr);
    for (double y : {-30.0, -14.0}) {
        // The stripes run from x = -20 to 20, wider than the leg's -16 to 14, and the clip trims
        // them to the sock. The outline is stroked after the restore so that they do not cover it.
        cairo_rectangle(cr, -20, y, 40, 7);
        SetColour(cr, kPink);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    sock();
    p.Line(kInk, p.w);
}

void Shoes(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -44, 20);
    cairo_curve_to(cr, -44, -4, -30, -12, -14, -12);
    cairo_curve_to(cr, 0, -12, 8, -2, 20, 0);
    cairo_curve_to(cr, 38, 2, 46, 8, 46, 22);
    cairo_line_to(cr, 46, 26);
    cairo_line_to(cr, -44, 26);
    cairo_close_path(cr);
    p.Fill(Hex(0xF57F95));
    // The sole starts at y = 22, above the upper's lower edge at 26, and therefore hides that
    // edge.
    RoundedRect(cr, -46, 22, 94, 12, 5);
    p.Fill(kCream);
    cairo_move_to(cr, -16, -11);
    cairo_line_to(cr, 6, -3);
    p.Line(kInk, p.w * 1.6);
    p.Dot(8, -2, 4, kLemon);
    p.Ellipse(-24, -2, 8, 3.5);
    SetColour(cr, WithAlpha(kWhite, 0.7));
    cairo_fill(cr);
}

void Neckacc1(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -36, -38);
    cairo_curve_to(cr, -34, 8, 34, 8, 36, -38);
    p.Line(kInk, p.w * 1.4);
    // Seven beads sit on the cord at t = 1/8 to 7/8, with none at its two ends. x and y evaluate
    // the same cubic curve as the cairo_curve_to above, so its control points are repeated here
    // and must change together. At t = 0.5 the bead lands at (0, -3.5).
    for (int i = 1; i < 8; ++i) {
        const double t = i / 8.0, u = 1 - t;
        const double x = u * u * u * -36 + 3 * u * u * t * -34 + 3 * u * t * t * 34 + t * t * t * 36;
        const double y = u * u * u * -38 + 3 * u * u * t * 8 + 3 * u * t * t * 8 + t * t * t * -38;
        p.Circle(x, y, 4.5);
        p.Fill(kCream);
    }
    Heart(cr, 0, 22, 34);
    p.Fill(kPink);
    p.Dot(-5, 16, 3, WithAlpha(kWhite, 0.8));
}

void Neckacc2(const Pen& p) {
    cairo_t* cr = p.cr;
    p.Mirror([&](double s) {
        cairo_move_to(cr, s * 4, 6);
        cairo_line_to(cr, s * 14, 40);
        cairo_line_to(cr, s * 26, 34);
        cairo_line_to(cr, s * 10, 4);
        cairo_close_path(cr);
        p.Fill(Hex(0x6FAEE6));
    });
    p.Mirror([&](double s) {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, s * -14, -26, s * -46, -30, s * -46, -4);
        cairo_curve_to(cr, s * -46, 20, s * -14, 18, 0, 0);
        cairo_close_path(cr);
        p.Fill(kSky);
    });
    // Tails, loops, knot: painted last, the knot covers x = -9 to 9 and y = -11 to 11, hiding the
    // point where the loops meet and the upper ends of the tails.
    RoundedRect(cr, -9, -11, 18, 22, 6);
    p.Fill(Hex(0x6FAEE6));
}

void Earrings(const Pen& p) {
    cairo_t* cr = p.cr;
    p.Mirror([&](double s) {
        const double x = s * 20;
        // The ring's bottom, -32 + 7 = -25, is where the link begins. The link runs on to -12,
        // past the drop's tip at -14, and the drop's fill covers the overlap.
        p.Circle(x, -32, 7);
        p.Line(kInk, p.w * 1.2);
        cairo_move_to(cr, x, -25);
        cairo_line_to(cr, x, -12);
        p.Line(kInk, p.w * 1.2);
        cairo_move_to(cr, x, -14);
        cairo_curve_to(cr, x + 17, 6, x + 15, 30, x, 30);
        cairo_curve_to(cr, x - 15, 30, x - 17, 6, x, -14);
        cairo_close_path(cr);
        p.Fill(s > 0 ? kLilac : kLemon);
        // The offset from x is not mirrored, so the highlight sits on the left of both drops.
        p.Dot(x - 5, 10, 3.5, WithAlpha(kWhite, 0.85));
    });
}

void Bag(const Pen& p) {
    cairo_t* cr = p.cr;
    // From pi to 2 pi the arc passes over the top. Its ends at y = -12 lie below the bag's upper
    // edge at -14, so the body painted next hides them.
    p.Rimmed([&] { cairo_arc(cr, 0, -12, 22, M_PI, 2 * M_PI); }, kPeach, p.w * 2);
    RoundedRect(cr, -40, -14, 80, 56, 12);
    p.Fill(kPeach);
    cairo_move_to(cr, -40, -6);
    cairo_line_to(cr, 40, -6);
    cairo_line_to(cr, 40, 6);
    cairo_curve_to(cr, 22, 22, -22, 22, -40, 6);
    cairo_close_path(cr);
    p.Fill(Hex(0xF29A72));
    // The flap hangs down to y = 18 in the middle; the clasp spans 8 to 20 and so sits across its
    // edge.
    p.Circle(0, 14, 6);
    p.Fill(kLemon);
}

void Hairacc(const Pen& p) {
    cairo_t* cr = p.cr;
    RoundedRect(cr, -42, 26, 84, 12, 6);
    p.Fill(kGrey);
    p.Union(
        [&] {
            for (int i = 0; i < 5; ++i) {
                // Five petals 72 degrees apart, the first straight up. Their centres are about 20
                // units from one another and their radius is 15, so neighbours overlap and Union
                // merges them. A hole of 17 - 15 = 2 units is left round the centre, which the
                // yellow disc of radius 10 covers.
                const double a = (-90 + 72 * i) * M_PI / 180;
                p.Circle(17 * std::cos(a), -4 + 17 * std::sin(a), 15);
            }
        },
        kPinkLight);
    p.Circle(0, -4, 10);
    p.Fill(kLemon);
}

void Glasses(const Pen& p) {
    cairo_t* cr = p.cr;
    p.Mirror([&](double s) {
        p.Circle(s * 23, 4, 18);
        SetColour(cr, WithAlpha(kSky, 0.45));
        // Keeps the path for the rim's stroke. The lens is translucent, so what lies behind the
        // icon shows through.
        cairo_fill_preserve(cr);
        p.Line(kInk, p.w * 1.5);
        cairo_move_to(cr, s * 41, -2);
        cairo_line_to(cr, s * 49, -10);
        p.Line(kInk, p.w * 1.5);
        cairo_move_to(cr, s * 23 - 9, -2);
        cairo_line_to(cr, s * 23 - 2, -9);
        p.Line(WithAlpha(kWhite, 0.9), p.w);
    });
    // The bridge ends at x = -6 and 6, right at the lens rims, whose inner edges are at 23 - 18 =
    // 5.
    cairo_move_to(cr, -6, 0);
    cairo_curve_to(cr, -3, -6, 3, -6, 6, 0);
    p.Line(kInk, p.w * 1.5);
}

void Pet(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 20, 0, 30, 22, 24, 32);
    cairo_curve_to(cr, 18, 42, 6, 36, 0, 36);
    cairo_curve_to(cr, -6, 36, -18, 42, -24, 32);
    cairo_curve_to(cr, -30, 22, -20, 0, 0, 0);
    cairo_close_path(cr);
    p.Fill(kPeach);
    // The toes stand apart, the inner two by 24 - 19 = 5 units, so they are outlined singly and
    // need no Union.
    const double toes[][2] = {{-30, -8}, {-12, -26}, {12, -26}, {30, -8}};
    for (const auto& t : toes) {
        p.Ellipse(t[0], t[1], 9.5, 12);
        p.Fill(kPeach);
    }
}

void Background(const Pen& p) {
    cairo_t* cr = p.cr;
    auto frame = [&] { RoundedRect(cr, -44, -36, 88, 72, 10); };
    frame();
    SetColour(cr, Hex(0xCFE9FB));
    cairo_fill(cr);
    cairo_save(cr);
    frame();
    cairo_clip(cr);
    // The hills are ellipses centred below the frame's bottom edge at 36. Their tops, at y = 14
    // and 20, are what the clip lets through.
    p.Ellipse(-20, 44, 46, 30);
    p.Fill(Hex(0x9BD89A));
    p.Ellipse(28, 50, 40, 30);
    p.Fill(Hex(0x7CC68A));
    p.Circle(20, -14, 10);
    p.Fill(kLemon);
    cairo_restore(cr);
    frame();
    p.Line(kInk, p.w * 1.2);
}

void Pose(const Pen& p) {
    cairo_t* cr = p.cr;
    auto limbs = [&] {
        cairo_move_to(cr, -30, -38);
        cairo_line_to(cr, -8, -12);
        cairo_move_to(cr, 30, -30);
        cairo_line_to(cr, 8, -12);
        cairo_move_to(cr, -8, 18);
        cairo_line_to(cr, -20, 44);
        cairo_move_to(cr, 8, 18);
        cairo_line_to(cr, 22, 42);
    };
    // The limbs go first so that the dress covers the tops of the legs: at y = 18 it is 18 units
    // wide to either side and the legs start at 8. The head comes later still, reaching down to
    // -17 over the dress's tip at -18.
    p.Rimmed(limbs, kSkin, p.w * 2.2);
    cairo_move_to(cr, 0, -18);
    cairo_line_to(cr, 20, 22);
    cairo_line_to(cr, -20, 22);
    cairo_close_path(cr);
    p.Fill(kPink);
    p.Circle(0, -30, 13);
    p.Fill(kSkin);
    Sparkle(cr, 34, -44, 10, kLemon);
    Sparkle(cr, -40, 4, 7, kLemon);
}

using GlyphFn = void (*)(const Pen&);
// Indexed by category number minus one, so the order is part of the contract with callers. A list
// shorter than kCategoryCount would still compile and leave null pointers at the end, which
// Category would then call.
constexpr GlyphFn kCategories[kCategoryCount] = {
    Body,  Brow,  Eye,   Mouth,    Faceacc,  Faceacc2, Banghair, Backhair, Sidehair, Shirt, Outer,      Skirt,
    Pants, Socks, Shoes, Neckacc1, Neckacc2, Earrings, Bag,      Hairacc,  Glasses,  Pet,   Background, Pose,
};

// ---- action glyphs ---------------------------------------------------------------------------

void ArrowShape(cairo_t* cr, double dir) {
    // `dir` is 1 for right and -1 for left and multiplies each x, so the tip lands at 34 or -34.
    cairo_move_to(cr, dir * 34, 0);
    cairo_line_to(cr, dir * -2, -34);
    cairo_line_to(cr, dir * -2, -14);
    cairo_line_to(cr, dir * -32, -14);
    cairo_line_to(cr, dir * -32, 14);
    cairo_line_to(cr, dir * -2, 14);
    cairo_line_to(cr, dir * -2, 34);
    cairo_close_path(cr);
}

// A ticket with a half-round notch in either short side. The arcs run in the negative direction so
// that they pass through the ticket's inside: the right one goes from (42, -9) by way of (33, 0)
// to (42, 9). With cairo_arc they would bulge outwards.
void TicketShape(cairo_t* cr) {
    cairo_move_to(cr, -42, -24);
    cairo_line_to(cr, 42, -24);
    cairo_line_to(cr, 42, -9);
    cairo_arc_negative(cr, 42, 0, 9, -M_PI / 2, -3 * M_PI / 2);
    cairo_line_to(cr, 42, 24);
    cairo_line_to(cr, -42, 24);
    cairo_line_to(cr, -42, 9);
    cairo_arc_negative(cr, -42, 0, 9, M_PI / 2, -M_PI / 2);
    cairo_close_path(cr);
}

// `ink` fills the eye and `detail` the iris, while outline and pupil keep the fixed kInk. In the
// action glyphs too, `ink` is the body colour and not the outline's.
void EyeShape(const Pen& p, Rgb ink, Rgb detail) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -40, 0);
    cairo_curve_to(cr, -20, -30, 20, -30, 40, 0);
    cairo_curve_to(cr, 20, 30, -20, 30, -40, 0);
    cairo_close_path(cr);
    p.Fill(ink);
    p.Circle(0, 0, 13);
    p.Fill(detail);
    p.Dot(0, 0, 5, kInk);
}

}  // namespace

// Length in user units of a horizontal distance of px pixels: at a scale of 2, 3.5 pixels give
// 1.75. The hypotenuse keeps the result right under rotation, but a single number fits just a
// uniform scale. It reads the current transform, so scale the context before calling.
double Px(cairo_t* cr, double px) {
    double x = px, y = 0;
    cairo_device_to_user_distance(cr, &x, &y);
    return std::hypot(x, y);
}

void Category(cairo_t* cr, int category, double outlinePx) {
    // Categories count from 1; a number outside the table draws nothing and leaves the context as
    // it was.
    if (category < 1 || category > kCategoryCount) return;
    // Restores colour, line width, clip and transform afterwards. Cairo does not save the path
    // this way, so one left pending by the caller would be painted along with the first shape.
    cairo_save(cr);
    kCategories[category - 1](Pen{cr, Px(cr, outlinePx)});
    cairo_restore(cr);
}

void Action(cairo_t* cr, Icon icon, Rgb ink, Rgb detail) {
    cairo_save(cr);
    // The outline stays 3.5 pixels at any size while `thick` scales with the icon. At a scale of
    // 0.5 the pen is 7 units wide against a body of 13, so small icons get relatively heavier
    // rims.
    const Pen p{cr, Px(cr, 3.5)};
    const double thick = 13;  // user units of a line glyph's coloured body
    switch (icon) {
        case Icon::Home:
            cairo_move_to(cr, -40, 2);
            cairo_line_to(cr, 0, -36);
            cairo_line_to(cr, 40, 2);
            cairo_line_to(cr, 28, 2);
            cairo_line_to(cr, 28, 36);
            cairo_line_to(cr, -28, 36);
            cairo_line_to(cr, -28, 2);
            cairo_close_path(cr);
            p.Fill(ink);
            RoundedRect(cr, -10, 10, 20, 26, 5);
            p.Fill(detail);
            break;
        case Icon::Save:
            RoundedRect(cr, -36, -36, 72, 72, 10);
            p.Fill(ink);
            RoundedRect(cr, -20, -36, 38, 24, 3);
            p.Fill(detail);
            RoundedRect(cr, -24, 4, 48, 28, 5);
            p.Fill(kWhite);
            Heart(cr, 0, 18, 18);
            p.Fill(kPink);
            break;
        case Icon::Camera:
            p.Union(
                [&] {
                    RoundedRect(cr, -42, -22, 84, 56, 12);
                    // The finder's hump reaches down to y = -14, past the body's top at -22; the
                    // overlap lets Union merge the two.
                    RoundedRect(cr, -18, -34, 36, 20, 6);
                },
                ink);
            p.Circle(0, 7, 19);
            p.Fill(detail);
            p.Circle(0, 7, 9);
            p.Fill(kWhite);
            p.Dot(27, -11, 4.5, kPink);
            break;
        case Icon::Gear:
            p.Union(
                [&] {
                    p.Circle(0, 0, 29);
                    for (int i = 0; i < 8; ++i) {
                        // The rotation is undone after each tooth, while the path keeps the
                        // rotated points. A tooth spans 21 to 43 units from the centre and the
                        // disc reaches 29, so they overlap and merge.
                        cairo_save(cr);
                        cairo_rotate(cr, i * M_PI / 4);
                        RoundedRect(cr, -9, -43, 18, 22, 4);
                        cairo_restore(cr);
                    }
                },
                ink);
            p.Circle(0, 0, 12);
            p.Fill(detail);
            break;
        case Icon::Ticket:
            TicketShape(cr);
            p.Fill(ink);
            // The dash pattern belongs to the saved state, so the restore gives the star below a
            // solid outline. Cairo copies the pattern, which is why a temporary array will do.
            cairo_save(cr);
            cairo_set_dash(cr, std::array<double, 2>{5, 5}.data(), 2, 0);
            cairo_move_to(cr, -20, -20);
            cairo_line_to(cr, -20, 20);
            p.Line(detail, p.w);
            cairo_restore(cr);
            Star(cr, 10, 1, 15, 7);
            p.Fill(detail);
            break;
        case Icon::Share:
            p.Rimmed(
                [&] {
                    cairo_move_to(cr, -30, -2);
                    cairo_line_to(cr, -30, 32);
                    cairo_line_to(cr, 30, 32);
                    cairo_line_to(cr, 30, -2);
                    cairo_move_to(cr, 0, 14);
                    cairo_line_to(cr, 0, -34);
                    cairo_move_to(cr, -16, -20);
                    cairo_line_to(cr, 0, -36);
                    cairo_line_to(cr, 16, -20);
                },
                ink, thick * 0.8);
            break;
        case Icon::Reset: {
            const double r = 27, a0 = -80 * M_PI / 180, a1 = 200 * M_PI / 180;
            p.Rimmed([&] { cairo_arc(cr, 0, 2, r, a0, a1); }, ink, thick * 0.8);
            // Arrow head at the arc's end, pointing along it.
            const double ex = r * std::cos(a1), ey = 2 + r * std::sin(a1);
            // Unit tangent at the arc's end, in the direction of growing angle. The tip lies 16
            // units ahead along it, and the two base corners 4 units back and 15 to either side.
            // The arc covers 280 degrees, which leaves a gap for the head.
            const double tx = -std::sin(a1), ty = std::cos(a1);
            cairo_move_to(cr, ex + tx * 16, ey + ty * 16);
            cairo_line_to(cr, ex - ty * 15 - tx * 4, ey + tx * 15 - ty * 4);
            cairo_line_to(cr, ex + ty * 15 - tx * 4, ey - tx * 15 - ty * 4);
            cairo_close_path(cr);
            p.Fill(ink);
            break;
        }
        case Icon::Eye:
            EyeShape(p, ink, detail);
            break;
        case Icon::EyeOff:
            EyeShape(p, ink, detail);
            p.Rimmed(
                [&] {
                    cairo_move_to(cr, -34, -34);
                    cairo_line_to(cr, 34, 34);
                },
                ink, thick * 0.6);
            break;
        case Icon::Layers:
            // From the bottom sheet up, so that the top one, at y = -14, overlaps the others. The
            // lower sheets move towards `detail` by 0.35 and 0.7.
            for (int i = 2; i >= 0; --i) {
                const double y = -14 + i * 14;
                cairo_move_to(cr, 0, y - 22);
                cairo_line_to(cr, 40, y);
                cairo_line_to(cr, 0, y + 22);
                cairo_line_to(cr, -40, y);
                cairo_close_path(cr);
                p.Fill(i == 0 ? ink : Mix(ink, detail, 0.35 * i));
            }
            break;
        case Icon::Music:
            p.Union(
                [&] {
                    p.Ellipse(-20, 26, 13, 10);
                    p.Ellipse(22, 18, 13, 10);
                    cairo_rectangle(cr, -11, -30, 8, 56);
                    cairo_rectangle(cr, 31, -38, 8, 56);
                    // The beam runs clockwise like the rectangles and ellipses. Under cairo's
                    // default winding rule overlaps then add up; the other way round it would cut
                    // holes where it crosses the stems.
                    cairo_move_to(cr, -11, -30);
                    cairo_line_to(cr, 39, -38);
                    cairo_line_to(cr, 39, -24);
                    cairo_line_to(cr, -11, -16);
                    cairo_close_path(cr);
                },
                ink);
            break;
        case Icon::Sound:
            cairo_move_to(cr, -40, -12);
            cairo_line_to(cr, -22, -12);
            cairo_line_to(cr, 2, -32);
            cairo_line_to(cr, 2, 32);
            cairo_line_to(cr, -22, 12);
            cairo_line_to(cr, -40, 12);
            cairo_close_path(cr);
            p.Fill(ink);
            p.Rimmed(
                [&] {
                    // Keeps the two sound waves apart; otherwise a line would join the end of the
                    // first to the start of the second.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, 4, 0, 18, -M_PI / 4, M_PI / 4);
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, 4, 0, 34, -M_PI / 4, M_PI / 4);
                },
                ink, thick * 0.55);
            break;
        case Icon::Gallery:
            RoundedRect(cr, -40, -32, 80, 64, 10);
            p.Fill(ink);
            cairo_move_to(cr, -30, 24);
            cairo_line_to(cr, -8, -4);
            cairo_line_to(cr, 6, 12);
            cairo_line_to(cr, 16, 2);
            cairo_line_to(cr, 30, 24);
            cairo_close_path(cr);
            p.Fill(detail);
            p.Circle(16, -14, 7);
            p.Fill(kLemon);
            break;
        case Icon::Plus:
            p.Union(
                [&] {
                    RoundedRect(cr, -9, -34, 18, 68, 8);
                    RoundedRect(cr, -34, -9, 68, 18, 8);
                },
                ink);
            break;
        case Icon::Play:
            cairo_move_to(cr, -22, -32);
            cairo_line_to(cr, 34, 0);
            cairo_line_to(cr, -22, 32);
            cairo_close_path(cr);
            p.Fill(ink);
            break;
        case Icon::Globe:
            p.Circle(0, 0, 36);
            p.Fill(ink);
            p.Ellipse(0, 0, 15, 36);
            p.Line(detail, p.w);
            for (double y : {-16.0, 0.0, 16.0}) {
                // Half the chord of the radius 36 circle at this height: 36 in the middle and
                // about 32.2 at y = 16, so the parallels end on the rim.
                const double half = std::sqrt(36 * 36 - y * y);
                cairo_move_to(cr, -half, y);
                cairo_line_to(cr, half, y);
            }
            p.Line(detail, p.w);
            // The grid lines reach the edge and paint over the ink there, so the rim is stroked
            // once more.
            p.Circle(0, 0, 36);
            p.Line(kInk, p.w);
            break;
        case Icon::Check:
            p.Rimmed(
                [&] {
                    cairo_move_to(cr, -30, 2);
                    cairo_line_to(cr, -8, 24);
                    cairo_line_to(cr, 32, -22);
                },
                ink, thick * 1.1);
            break;
        case Icon::Cross:
            p.Rimmed(
                [&] {
                    cairo_move_to(cr, -24, -24);
                    cairo_line_to(cr, 24, 24);
                    cairo_move_to(cr, 24, -24);
                    cairo_line_to(cr, -24, 24);
                },
                ink, thick * 1.1);
            break;
        case Icon::Gift:
            p.Mirror([&](double s) {
                cairo_move_to(cr, 0, -18);
                cairo_curve_to(cr, s * 10, -44, s * 34, -40, s * 24, -22);
                cairo_close_path(cr);
                p.Fill(detail);
            });
            // Box, lid and ribbon follow the bow in this order: the lid hides the loops' start at
            // y = -18, and the ribbon crosses both from -20 to the box's bottom at 36.
            RoundedRect(cr, -34, -4, 68, 40, 5);
            p.Fill(ink);
            RoundedRect(cr, -40, -20, 80, 18, 5);
            p.Fill(ink);
            cairo_rectangle(cr, -7, -20, 14, 56);
            p.Fill(detail);
            break;
        case Icon::Lock:
            // The shackle's ends at y = 4 lie below the body's top edge at -4, so the body painted
            // next covers them.
            p.Rimmed(
                [&] {
                    cairo_move_to(cr, -18, 4);
                    cairo_line_to(cr, -18, -16);
                    cairo_arc(cr, 0, -16, 18, M_PI, 2 * M_PI);
                    cairo_line_to(cr, 18, 4);
                },
                detail, thick * 0.7);
            RoundedRect(cr, -30, -4, 60, 44, 9);
            p.Fill(ink);
            p.Circle(0, 12, 6);
            SetColour(cr, kInk);
            cairo_fill(cr);
            // The keyhole's slot overlaps the circle and is filled with the same colour, which
            // cairo keeps after a fill.
            cairo_rectangle(cr, -2.5, 12, 5, 14);
            cairo_fill(cr);
            break;
        case Icon::ArrowLeft:
        case Icon::ArrowRight:
            ArrowShape(cr, icon == Icon::ArrowLeft ? -1 : 1);
            p.Fill(ink);
            break;
        case Icon::Quit:
            p.Rimmed(
                [&] {
                    // From -54 to 234 degrees, leaving a gap of 72 degrees centred at the top for
                    // the vertical bar.
                    cairo_arc(cr, 0, 4, 30, -M_PI * 0.3, M_PI * 1.3);
                    cairo_move_to(cr, 0, -38);
                    cairo_line_to(cr, 0, 2);
                },
                ink, thick * 0.9);
            break;
        case Icon::Heart:
            Heart(cr, 0, 4, 90);
            p.Fill(ink);
            break;
        case Icon::Star:
            Star(cr, 0, 4, 44, 20);
            p.Fill(ink);
            break;
    }
    cairo_restore(cr);
}

}  // namespace contentgen::glyphs
