// Sprites/23001..23010: the dress-up backgrounds, full 720 x 1280 scenes, and their grid icons.
//
// Each scene keeps its middle band (where the character stands, about x 170..550, y 300..1000)
// calm and light, and puts its details at the edges, the top and the floor, so the character stays
// readable in front of any of them.
#include <cmath>
#include <string>

#include "character_variants.h"
#include "draw.h"
#include "ui_pack.h"

namespace contentgen {
using namespace draw;

namespace {

// Every scene is drawn in literal coordinates on this 720 by 1280 canvas, with y growing
// downwards. WriteIcon divides by 720 as well, so changing the size means reworking the scenes and
// the icon scale together.
constexpr int kW = 720, kH = 1280;
constexpr double kLine = 4;
// Where the ground meets what stands behind it. The character's feet come down at about y 800 with
// the item grid open and y 900 with it slid away: both stand on the ground below this line.
constexpr double kGroundY = 770;

// The outline is centred on the edge, so a line of 4 reaches 2 beyond the given box. A line of 0
// leaves the ink out altogether. Full-width callers start at x -10 and pass kW + 20 so that the
// side outlines fall off the canvas.
void Rect(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double line = kLine) {
    cairo_rectangle(cr, x, y, w, h);
    if (line > 0)
        FillStroke(cr, fill, kInk, line);
    else {
        SetColour(cr, fill);
        cairo_fill(cr);
    }
}

// Fills the current path without any outline. cairo_fill consumes the path, so a shape that needs
// another pass has to be traced again.
void Flat(cairo_t* cr, Rgb fill) {
    SetColour(cr, fill);
    cairo_fill(cr);
}

// Deterministic scatter of small things.
struct Rng {
    // The whole state of the generator. Each scene starts it from a fixed seed, so every run draws
    // the same picture.
    uint32_t s;
    // The multiplication wraps at 32 bits, and the top 24 bits become a value from 0 up to but not
    // including 1. Seed 5 first gives 1022226848, which is about 0.238, or x 171 across a 720 wide
    // scene. Each call moves the state on, so an extra call shifts everything scattered after it.
    double Next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1u << 24);
    }
};

// The overlapping parts are outlined first at twice the line width and then covered in white. The
// fill hides the inner half of the ink and the lines where the parts cross, leaving one silhouette
// with a 4 wide edge. `s` scales the shape but not the line.
void Cloud(cairo_t* cr, double x, double y, double s) {
    auto shape = [&] {
        Circle(cr, x - 40 * s, y + 8 * s, 28 * s);
        Circle(cr, x, y - 10 * s, 38 * s);
        Circle(cr, x + 42 * s, y + 6 * s, 30 * s);
        RoundedRect(cr, x - 66 * s, y + 4 * s, 136 * s, 34 * s, 17 * s);
    };
    shape();
    Stroke(cr, kInk, kLine * 2);
    shape();
    Flat(cr, kWhite);
}

// `ground` is the y of the trunk's foot. The middle crown circle bottoms out at ground - 190s +
// 70s, which is ground - 120s, exactly where the trunk ends, so the two offsets have to change
// together. The top of the tree is at ground - 260s.
void Tree(cairo_t* cr, double x, double ground, double s, Rgb leaves) {
    cairo_move_to(cr, x - 14 * s, ground);
    cairo_line_to(cr, x - 10 * s, ground - 120 * s);
    cairo_line_to(cr, x + 10 * s, ground - 120 * s);
    cairo_line_to(cr, x + 14 * s, ground);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xB98563), kInk, kLine);
    auto crown = [&] {
        Circle(cr, x, ground - 190 * s, 70 * s);
        Circle(cr, x - 56 * s, ground - 140 * s, 50 * s);
        Circle(cr, x + 56 * s, ground - 140 * s, 50 * s);
    };
    // Stroke before fill, as in Cloud: the second pass buries the seams between the three circles
    // and the inner half of the doubled line.
    crown();
    Stroke(cr, kInk, kLine * 2);
    crown();
    Flat(cr, leaves);
    Circle(cr, x - 22 * s, ground - 214 * s, 20 * s);
    Flat(cr, Lighter(leaves, 0.35));
}

// Petal centres sit at distance r with radius 0.75r, so neighbours overlap and the flower reaches
// 1.75r from its centre. The yellow middle goes on last and covers the inner ends of the petals.
void Flower(cairo_t* cr, double x, double y, double r, Rgb petal) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        Circle(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75);
    }
    FillStroke(cr, petal, kInk, 2.5);
    Circle(cr, x, y, r * 0.55);
    FillStroke(cr, kLemon, kInk, 2.5);
}

// The sides and the bottom lie 10 outside the canvas, so only the top edge of the outline shows.
// Seams start 60 below the top and repeat every 70: with a top of 770 they run from 830 to 1250,
// seven in all.
void Floorboards(cairo_t* cr, double top, Rgb wood) {
    Rect(cr, -10, top, kW + 20, kH - top + 10, wood);
    for (double y = top + 60; y < kH; y += 70) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
    }
    Stroke(cr, Darker(wood, 0.15), 3);
}

// ---- the six scenes -----------------------------------------------------------------------------

void Bedroom(cairo_t* cr) {
    SetColour(cr, Hex(0xFCE4EC));
    cairo_paint(cr);
    // Odd rows shift by half the 90 spacing, which staggers the hearts: y 40 starts at x 20, y 130
    // at x 65, y 220 at x 20 again. The last row, at 760, is partly covered by the floor drawn
    // later.
    for (int y = 40; y < kGroundY; y += 90)
        for (int x = (y / 90) % 2 * 45 + 20; x < kW; x += 90) {
            Heart(cr, x, y, 18);
            Flat(cr, Hex(0xF8D2DE));
        }
    // Window with curtains, top left.
    RoundedRect(cr, 40, 150, 200, 250, 16);
    FillStroke(cr, Hex(0xBFE3F8), kInk, kLine);
    Cloud(cr, 130, 250, 0.45);
    cairo_move_to(cr, 140, 150);
    cairo_line_to(cr, 140, 400);
    cairo_move_to(cr, 40, 275);
    cairo_line_to(cr, 240, 275);
    Stroke(cr, kInk, kLine);
    // One curtain outline serves both sides, with `s` flipping it about the window's middle at x
    // 140. At the top the left one spans -18 to 52 and the right one 228 to 298.
    for (double s : {-1.0, 1.0}) {
        const double x = 140 + s * 118;
        cairo_move_to(cr, x - s * 30, 130);
        cairo_curve_to(cr, x - s * 10, 250, x - s * 40, 360, x + s * 10, 430);
        cairo_line_to(cr, x + s * 40, 430);
        cairo_line_to(cr, x + s * 40, 130);
        cairo_close_path(cr);
        FillStroke(cr, kLilac, kInk, kLine);
    }
    // The rail spans y 118 to 138 and comes after the curtains, so it hides their top edges at
    // 130.
    Rect(cr, 20, 118, 240, 20, Hex(0xE8B98F));
    // Picture frame and a shelf with a plush, right.
    RoundedRect(cr, 540, 210, 130, 110, 10);
    FillStroke(cr, Hex(0xFFF6D8), kInk, kLine);
    Heart(cr, 605, 268, 56);
    FillStroke(cr, kPink, kInk, 3);
    Rect(cr, 520, 470, 180, 18, Hex(0xE8B98F));
    Circle(cr, 590, 440, 26);
    FillStroke(cr, Hex(0xE9C39B), kInk, kLine);
    Circle(cr, 570, 418, 10);
    Circle(cr, 610, 418, 10);
    FillStroke(cr, Hex(0xE9C39B), kInk, 3);
    Circle(cr, 582, 438, 3);
    Circle(cr, 598, 438, 3);
    Flat(cr, kInk);
    Rect(cr, 640, 420, 34, 50, kMint);
    Floorboards(cr, kGroundY, Hex(0xF0CFAE));
    Ellipse(cr, 360, 1080, 300, 80);
    FillStroke(cr, Hex(0xFFF1F6), kInk, kLine);
    Ellipse(cr, 360, 1080, 240, 58);
    Stroke(cr, kPinkLight, 6);
    // Bed corner on the left, lamp on the right.
    RoundedRect(cr, -40, 800, 160, 190, 18);
    FillStroke(cr, Hex(0xE8B98F), kInk, kLine);
    RoundedRect(cr, -40, 860, 190, 90, 22);
    FillStroke(cr, kWhite, kInk, kLine);
    RoundedRect(cr, -40, 900, 200, 80, 20);
    FillStroke(cr, kPink, kInk, kLine);
    Rect(cr, 630, 860, 12, 120, kInk, 0);
    cairo_move_to(cr, 596, 860);
    cairo_line_to(cr, 676, 860);
    cairo_line_to(cr, 656, 800);
    cairo_line_to(cr, 616, 800);
    cairo_close_path(cr);
    FillStroke(cr, kLemon, kInk, kLine);
}

// AutumnPark draws this scene and recolours the result, so a change here alters both backgrounds.
void Park(cairo_t* cr) {
    SetColour(cr, Hex(0xCDEBFA));
    cairo_paint(cr);
    Circle(cr, 600, 150, 60);
    FillStroke(cr, Hex(0xFFE48A), kInk, kLine);
    Cloud(cr, 150, 170, 0.9);
    Cloud(cr, 470, 300, 0.6);
    // Far hills.
    Ellipse(cr, 140, 900, 380, 200);
    FillStroke(cr, Hex(0xB7E3B0), kInk, kLine);
    Ellipse(cr, 620, 920, 360, 180);
    FillStroke(cr, Hex(0xA6DBA4), kInk, kLine);
    // Drawn after the hills so that their lower parts disappear behind the grass. It runs to y
    // 1300, which puts the bottom outline off the canvas.
    Rect(cr, -10, 900, kW + 20, 400, Hex(0x9BD69A));
    // A winding path towards the viewer.
    cairo_move_to(cr, 330, 900);
    // The path widens from 60 at y 900 to 220 at y 1290, which makes it seem to come nearer. Its
    // lower edge is past the canvas, so no line closes it at the bottom.
    cairo_curve_to(cr, 280, 1000, 460, 1080, 380, 1290);
    cairo_line_to(cr, 600, 1290);
    cairo_curve_to(cr, 640, 1080, 420, 1000, 390, 900);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xF4E1BF), kInk, kLine);
    Tree(cr, 70, 960, 1.0, Hex(0x7CC68A));
    Tree(cr, 660, 990, 1.15, Hex(0x8ED19A));
    const Rgb petals[] = {kPink, kWhite, kLilac, kPeach};
    Rng rng{5};
    for (int i = 0; i < 18; ++i) {
        const double x = rng.Next() * kW, y = 1000 + rng.Next() * 260;
        // Keeps flowers off the upper part of the path. A skipped flower has used two random
        // numbers instead of three, so moving these bounds also moves or resizes the flowers that
        // follow.
        if (x > 250 && x < 520 && y < 1120) continue;
        Flower(cr, x, y, 8 + rng.Next() * 5, petals[i % 4]);
    }
}

void Beach(cairo_t* cr) {
    SetColour(cr, Hex(0xD5EEFB));
    cairo_paint(cr);
    Circle(cr, 160, 180, 70);
    FillStroke(cr, Hex(0xFFE08A), kInk, kLine);
    Cloud(cr, 520, 200, 0.7);
    // Sea with wave lines, then the sand.
    Rect(cr, -10, 560, kW + 20, 300, Hex(0x8FD3EA));
    for (double y = 600; y < kGroundY - 10; y += 50) {
        cairo_move_to(cr, 0, y);
        // Both control points lie 10 above the line, so each 60 wide piece is a hump 7.5 high, and
        // twelve of them cross the scene.
        for (double x = 0; x < kW; x += 60) cairo_curve_to(cr, x + 15, y - 10, x + 45, y - 10, x + 60, y);
        Stroke(cr, WithAlpha(kWhite, 0.7), 4);
    }
    cairo_move_to(cr, -10, kGroundY);
    // One control point above and one below make each 80 wide piece swing about 6 to either side
    // of kGroundY. The last piece ends at x 790, beyond the canvas, so the corner that follows is
    // never seen.
    for (double x = -10; x < kW + 10; x += 80)
        cairo_curve_to(cr, x + 20, kGroundY - 20, x + 60, kGroundY + 20, x + 80, kGroundY);
    cairo_line_to(cr, kW + 10, kH + 10);
    cairo_line_to(cr, -10, kH + 10);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xFBE6B8), kInk, kLine);
    // Palm on the left edge.
    cairo_move_to(cr, 40, 1060);
    cairo_curve_to(cr, 70, 900, 40, 760, 90, 600);
    cairo_line_to(cr, 112, 606);
    cairo_curve_to(cr, 70, 760, 100, 900, 78, 1060);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xD1A074), kInk, kLine);
    // Six fronds fan from -175 to -5 degrees in steps of 34. Negative angles point upwards here
    // because y grows downwards.
    for (int i = 0; i < 6; ++i) {
        const double a = (-175 + 34 * i) * M_PI / 180;
        cairo_save(cr);
        cairo_translate(cr, 100, 600);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 50, -44, 120, -40, 170, 16);
        cairo_curve_to(cr, 110, 0, 50, 16, 0, 0);
        cairo_close_path(cr);
        // Cairo's path is not part of the saved state, so the frond keeps its place and angle
        // after the restore, while the rotation does not build up from one frond to the next.
        cairo_restore(cr);
        FillStroke(cr, Hex(0x7CC68A), kInk, kLine);
    }
    // Umbrella on the right.
    cairo_move_to(cr, 610, 820);
    cairo_line_to(cr, 600, 1080);
    Stroke(cr, kInk, 8);
    cairo_move_to(cr, 470, 840);
    cairo_curve_to(cr, 490, 720, 740, 700, 760, 820);
    cairo_close_path(cr);
    FillStroke(cr, kPink, kInk, kLine);
    for (double x : {540.0, 620.0, 700.0}) {
        cairo_move_to(cr, 612, 752);
        cairo_line_to(cr, x, 832);
    }
    Stroke(cr, kInk, 3);
    Star(cr, 140, 1180, 26, 12);
    FillStroke(cr, kPeach, kInk, 3);
    Ellipse(cr, 600, 1200, 22, 16);
    FillStroke(cr, kPinkLight, kInk, 3);
}

void NightSky(cairo_t* cr) {
    const Rgb bands[] = {Hex(0x2E2F5E), Hex(0x383A6E), Hex(0x44467E), Hex(0x53558E), Hex(0x62649C)};
    // Each band is 2 taller than its step and the next one covers the excess, so no seam shows
    // between them.
    for (int i = 0; i < 5; ++i) Rect(cr, 0, i * 200, kW, 200 + 2, bands[i], 0);
    Rect(cr, 0, 1000, kW, 280, bands[4], 0);
    // Crescent moon: the big disc less an offset one, outlined on the inside of both edges.
    cairo_save(cr);
    Circle(cr, 560, 190, 80);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kW, kH);
    Circle(cr, 600, 160, 72);
    // With even-odd filling, a point inside both the rectangle and the offset disc counts as
    // outside. This clip therefore removes the disc, and since clips only ever shrink, the
    // crescent remains. The closing restore drops the clips and the fill rule together.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    SetColour(cr, Hex(0xFFF1B8));
    cairo_paint(cr);
    Circle(cr, 560, 190, 80);
    // Half of the doubled stroke falls outside the clip, which leaves the usual 4 on the inside.
    Stroke(cr, kInk, kLine * 2);
    Circle(cr, 600, 160, 72);
    Stroke(cr, kInk, kLine * 2);
    cairo_restore(cr);
    Rng rng{9};
    for (int i = 0; i < 70; ++i) {
        const double x = rng.Next() * kW, y = rng.Next() * (kGroundY - 120), r = 3 + rng.Next() * 9;
        if (i % 5 == 0)
            Sparkle(cr, x, y, r * 1.8, Hex(0xFFF1B8));
        else {
            Circle(cr, x, y, r * 0.35);
            Flat(cr, WithAlpha(kWhite, 0.8));
        }
    }
    // Hills and little houses with lit windows.
    Ellipse(cr, 120, kGroundY + 40, 420, 150);
    FillStroke(cr, Hex(0x5D4C8E), kInk, kLine);
    Ellipse(cr, 640, kGroundY + 60, 380, 140);
    FillStroke(cr, Hex(0x6A5A9C), kInk, kLine);
    // The meadow she stands on, in front of the hills.
    Rect(cr, -10, kGroundY + 40, kW + 20, kH - kGroundY, Hex(0x4E4080));
    // Each pair is the wall's middle x and its top y. Walls are 60 high, so the lowest one ends at
    // 800, just above the meadow's edge at 810, and all the houses stand on the hills.
    const double houses[][2] = {{60, 700}, {150, 730}, {590, 740}, {660, 712}};
    for (const auto& h : houses) {
        Rect(cr, h[0] - 30, h[1], 60, 60, Hex(0xBCA8E0));
        cairo_move_to(cr, h[0] - 40, h[1]);
        cairo_line_to(cr, h[0], h[1] - 36);
        cairo_line_to(cr, h[0] + 40, h[1]);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xF28FAE), kInk, kLine);
        Rect(cr, h[0] - 10, h[1] + 16, 20, 20, Hex(0xFFE48A), 3);
    }
}

void CityStreet(cairo_t* cr) {
    SetColour(cr, Hex(0xD9EEFB));
    cairo_paint(cr);
    Cloud(cr, 560, 130, 0.7);
    Cloud(cr, 130, 90, 0.5);
    // Back row of pastel buildings; the middle one is low so the character's head stays on sky.
    struct Building {
        double x, w, top;
        Rgb colour;
    };
    // The buildings abut, each x being the previous x plus its width, and the outer two run 20
    // past the canvas on either side.
    const Building row[] = {{-20, 200, 220, Hex(0xF9C9D6)},
                            {180, 160, 560, Hex(0xFFE7B0)},
                            {340, 180, 600, Hex(0xCDE9D9)},
                            {520, 220, 260, Hex(0xD8CCF2)}};
    for (const auto& b : row) {
        Rect(cr, b.x, b.top, b.w, kGroundY - b.top, b.colour);
        // Windows stop 100 above the street to leave room for the awnings. A top of 220 gives four
        // rows, 260 gives three, 560 gives one and 600 gives none.
        for (double y = b.top + 40; y + 56 < kGroundY - 100; y += 110)
            for (double x = b.x + 30; x + 40 < b.x + b.w; x += 70) {
                RoundedRect(cr, x, y, 40, 56, 8);
                FillStroke(cr, Hex(0xEAF6FD), kInk, 3);
            }
    }
    // Shop awnings at street level on the edges.
    for (double x0 : {0.0, 540.0}) {
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, x0 + i * 45, 600);
            cairo_line_to(cr, x0 + i * 45 + 45, 600);
            cairo_line_to(cr, x0 + i * 45 + 45, 650);
            // With y growing downwards, the arc from 0 to pi hangs below y 650. It starts at the
            // right end, where the previous line stopped, so the panel closes without a stray
            // edge.
            cairo_arc(cr, x0 + i * 45 + 22.5, 650, 22.5, 0, M_PI);
            cairo_close_path(cr);
            FillStroke(cr, i % 2 ? kWhite : kPink, kInk, 3);
        }
    }
    // Sidewalk, kerb and road.
    Rect(cr, -10, kGroundY, kW + 20, 230, Hex(0xEDE3DA));
    for (double x = 0; x < kW; x += 120) {
        cairo_move_to(cr, x, kGroundY);
        cairo_line_to(cr, x - 40, kGroundY + 230);
    }
    Stroke(cr, Hex(0xD8CCC0), 3);
    Rect(cr, -10, kGroundY + 230, kW + 20, kH - kGroundY - 220, Hex(0xA7A3B5));
    for (double x = 20; x < kW; x += 160) {
        RoundedRect(cr, x, kGroundY + 340, 90, 16, 8);
        Flat(cr, kWhite);
    }
    // Street lamp, right.
    Rect(cr, 640, 430, 14, kGroundY - 430, Hex(0x6B6F8E));
    // CityNight paints this lamp again at the same centre and radius, so the two have to move
    // together.
    Circle(cr, 647, 420, 26);
    FillStroke(cr, kLemon, kInk, kLine);
}

void Classroom(cairo_t* cr) {
    SetColour(cr, Hex(0xFFF5E2));
    cairo_paint(cr);
    Rect(cr, -10, 780, kW + 20, 200, Hex(0xCBE8D6));
    cairo_move_to(cr, 0, 780);
    cairo_line_to(cr, kW, 780);
    Stroke(cr, kInk, kLine);
    // Blackboard across the top, above the character's head.
    RoundedRect(cr, 150, 90, 420, 190, 12);
    FillStroke(cr, Hex(0xC49A72), kInk, kLine);
    RoundedRect(cr, 166, 106, 388, 158, 6);
    FillStroke(cr, Hex(0x5E8F78), kInk, 3);
    Text(cr, "A B C", 300, 160, {.size = 40, .bold = false, .fill = WithAlpha(kWhite, 0.85)});
    Star(cr, 470, 160, 26, 12);
    cairo_set_line_width(cr, 3);
    SetColour(cr, WithAlpha(kWhite, 0.85));
    cairo_stroke(cr);
    cairo_move_to(cr, 200, 228);
    cairo_curve_to(cr, 260, 210, 320, 246, 380, 224);
    Stroke(cr, WithAlpha(Hex(0xFFD3E0), 0.9), 4);
    // Windows on the left, clock on the right.
    for (double y : {330.0, 560.0}) {
        RoundedRect(cr, 20, y, 120, 180, 10);
        FillStroke(cr, Hex(0xC9E8FA), kInk, kLine);
        cairo_move_to(cr, 80, y);
        cairo_line_to(cr, 80, y + 180);
        Stroke(cr, kInk, 3);
    }
    Circle(cr, 630, 190, 48);
    FillStroke(cr, kWhite, kInk, kLine);
    cairo_move_to(cr, 630, 190);
    cairo_line_to(cr, 630, 158);
    cairo_move_to(cr, 630, 190);
    cairo_line_to(cr, 654, 200);
    Stroke(cr, kInk, 4);
    Rect(cr, 590, 380, 100, 70, kPinkLight, 3);
    Rect(cr, 600, 470, 80, 60, Hex(0xCFE6FA), 3);
    Floorboards(cr, 980, Hex(0xE9C9A3));
    // Desk corners at the bottom edges.
    for (double x : {-60.0, 540.0}) {
        // The tops span -60 to 180 and 540 to 780, so each desk runs off its side of the canvas
        // and only its inner leg is seen.
        Rect(cr, x, 1040, 240, 30, Hex(0xD7A979));
        Rect(cr, x + 20, 1070, 16, 160, Hex(0xB8875C));
        Rect(cr, x + 204, 1070, 16, 160, Hex(0xB8875C));
    }
}

// ---- the same places at another time of day or year ----

// A wash of colour over the sky, strongest at the top.
void SkyWash(cairo_t* cr, Rgb colour, double alpha, double bottom) {
    // The alpha falls to zero exactly at `bottom`, so the wash ends without a visible edge.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, bottom);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    // The context takes its own reference to the pattern, so destroying ours after the fill is
    // correct and leaks nothing.
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, kW, bottom);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Recolour(cairo_t* cr, const character::Recolour& rc) {
    cairo_surface_t* s = cairo_get_target(cr);
    // Pending drawing has to reach the surface before its pixels are changed outside cairo. The
    // target is borrowed from the context and must not be destroyed here.
    cairo_surface_flush(s);
    character::RecolourSurface(s, rc);
}

void SunsetBeach(cairo_t* cr) {
    Beach(cr);
    // The two washes stack. At the top 0.45 of the beach shows through the first and 0.75 of that
    // through the second, about a third in all. The second reaches 200 below the shoreline and so
    // warms the upper sand too.
    SkyWash(cr, Hex(0xFF8A7A), 0.55, kGroundY);
    SkyWash(cr, Hex(0xFFC27A), 0.25, kGroundY + 200);
}

void AutumnPark(cairo_t* cr) {
    Park(cr);
    Recolour(cr, {-82, 1.9, 1.0, 70, 170});  // the greens turn to gold and orange
}

void MintBedroom(cairo_t* cr) {
    Bedroom(cr);
    Recolour(cr, {160, 0.9, 1.0, 300, 20});  // pink walls and linen turn mint
}

void CityNight(cairo_t* cr) {
    CityStreet(cr);
    // Multiplying scales each channel by the fill: red by 0.44, green by 0.45 and blue by 0.72.
    // The scene darkens and turns blue, while the dark ink stays dark.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_rectangle(cr, 0, 0, kW, kH);
    SetColour(cr, Hex(0x6F72B8));
    cairo_fill(cr);
    // Without this reset the lamp and the stars would be multiplied into the dark scene instead of
    // shining on top of it.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Circle(cr, 647, 420, 26);
    FillStroke(cr, kLemon, kInk, kLine);
    Rng rng{3};
    for (int i = 0; i < 16; ++i) {
        // Star centres stay above y 200, clear of the highest roof at 220.
        const double x = rng.Next() * kW, y = rng.Next() * 200;
        Sparkle(cr, x, y, 6 + rng.Next() * 6, Hex(0xFFF1B8));
    }
}

struct Scene {
    int uid;
    void (*draw)(cairo_t*);
    // At most 560, since the square is 720 high and the scene 1280. The largest in use, 420, shows
    // y 420 to 1140.
    double iconTop;  // top of the square of the scene that its icon shows
};
// The last four scenes are built on earlier ones and use the same icon square as their base scene.
constexpr Scene kScenes[] = {{23001, Bedroom, 100},     {23002, Park, 420},       {23003, Beach, 300},
                             {23004, NightSky, 40},     {23005, CityStreet, 230}, {23006, Classroom, 40},
                             {23007, SunsetBeach, 300}, {23008, AutumnPark, 420}, {23009, MintBedroom, 100},
                             {23010, CityNight, 230}};

// The grid icon: the most telling square of the scene, framed like a little photo.
void WriteIcon(PackWriter& w, const Scene& s, cairo_surface_t* scene) {
    constexpr int kIcon = 120;
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    const double inner = 104, scale = inner / 720.0;
    RoundedRect(cr, 8, 8, inner, inner, 18);
    cairo_save(cr);
    // Preserving the path lets the frame be stroked from the same outline later. That happens
    // after the restore, when the clip is gone and the full line width shows.
    cairo_clip_preserve(cr);
    cairo_translate(cr, 8, 8);
    cairo_scale(cr, scale, scale);
    // The offset is in scene units because the scale is already set: moving the scene up by
    // iconTop brings that row to the top of the frame.
    cairo_set_source_surface(cr, scene, 0, -s.iconTop);
    // The filter belongs to the source pattern, so it has to be set after the source is chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    Stroke(cr, kInk, kLine);
    w.WriteSprite("Icon/icon_" + std::to_string(s.uid), c.surface());
}

}  // namespace

void DrawBackgrounds(PackWriter& w) {
    for (const Scene& s : kScenes) {
        Canvas c(kW, kH);
        cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
        s.draw(c.cr());
        // Finishes the drawing before the surface is written out and then used as the source of
        // the icon.
        cairo_surface_flush(c.surface());
        w.WriteSprite(std::to_string(s.uid), c.surface());
        WriteIcon(w, s, c.surface());
    }
}

}  // namespace contentgen
