// Sprites/UI/ for the dress-up screen's stylist tools: undo, redo, shuffle and its options card,
// the category lock and its badge, and the sticker bin. Same build as the other round buttons.
#include <cmath>
#include <functional>
#include <string>

#include "draw.h"
#include "glyphs.h"
#include "ui_pack.h"
#include "ui_shapes.h"

namespace contentgen {
using namespace draw;

namespace {

constexpr double kBody = 12;  // user units of a line glyph's coloured body

// A coloured stroke with an ink rim, the way every line glyph of the pack is drawn.
void Rimmed(cairo_t* cr, const std::function<void()>& path, Rgb colour, double width) {
    const double rim = glyphs::Px(cr, 3.5);
    cairo_new_path(cr);
    path();
    Stroke(cr, kInk, width + 2 * rim);
    path();
    Stroke(cr, colour, width);
}

// A filled triangle head at (x, y) pointing along (dx, dy).
void ArrowHead(cairo_t* cr, double x, double y, double dx, double dy, double size, Rgb colour) {
    const double len = std::hypot(dx, dy);
    dx /= len, dy /= len;
    cairo_move_to(cr, x + dx * size, y + dy * size);
    cairo_line_to(cr, x - dy * size * 0.9 - dx * size * 0.3, y + dx * size * 0.9 - dy * size * 0.3);
    cairo_line_to(cr, x + dy * size * 0.9 - dx * size * 0.3, y - dx * size * 0.9 - dy * size * 0.3);
    cairo_close_path(cr);
    FillStroke(cr, colour, kInk, glyphs::Px(cr, 3.5));
}

// Undo: a hook that turns back to the left; redo is its mirror image.
void BackArrow(cairo_t* cr, Rgb ink) {
    Rimmed(
        cr,
        [&] {
            cairo_move_to(cr, -18, -14);
            cairo_line_to(cr, 8, -14);
            cairo_curve_to(cr, 44, -14, 44, 34, 8, 34);
            cairo_line_to(cr, -14, 34);
        },
        ink, kBody);
    ArrowHead(cr, -24, -14, -1, 0, 20, ink);
}

// Two paths that cross and end in arrows, the shuffle sign everyone knows.
void ShuffleArrows(cairo_t* cr, Rgb ink, Rgb other) {
    Rimmed(
        cr,
        [&] {
            cairo_move_to(cr, -40, 24);
            cairo_curve_to(cr, -6, 24, 2, -22, 28, -22);
        },
        other, kBody);
    ArrowHead(cr, 30, -22, 1, 0, 18, other);
    Rimmed(
        cr,
        [&] {
            cairo_move_to(cr, -40, -22);
            cairo_curve_to(cr, -6, -22, 2, 24, 28, 24);
        },
        ink, kBody);
    ArrowHead(cr, 30, 24, 1, 0, 18, ink);
}

// Three sliders with their knobs: the options of the shuffle.
void Sliders(cairo_t* cr, Rgb ink, Rgb knob) {
    const double knobs[] = {-12, 16, -2};
    for (int i = 0; i < 3; ++i) {
        const double y = -26 + i * 26;
        Rimmed(
            cr,
            [&] {
                cairo_move_to(cr, -34, y);
                cairo_line_to(cr, 34, y);
            },
            ink, 7);
        Circle(cr, knobs[i], y, 10);
        FillStroke(cr, knob, kInk, glyphs::Px(cr, 3.5));
    }
}

// A padlock, shut or with its shackle swung open.
void Padlock(cairo_t* cr, bool shut, Rgb body, Rgb shackle) {
    Rimmed(
        cr,
        [&] {
            const double lift = shut ? 0 : 14, dx = shut ? 0 : 16;
            cairo_move_to(cr, -17 + dx, 2 - lift * 0.3);
            cairo_line_to(cr, -17 + dx, -16 - lift);
            cairo_arc(cr, dx, -16 - lift, 17, M_PI, 2 * M_PI);
            cairo_line_to(cr, 17 + dx, shut ? 2 : -12 - lift);
        },
        shackle, 9);
    RoundedRect(cr, -30, -2, 60, 42, 10);
    FillStroke(cr, body, kInk, glyphs::Px(cr, 3.5));
    Circle(cr, 0, 14, 6);
    SetColour(cr, kInk);
    cairo_fill(cr);
    cairo_rectangle(cr, -2.5, 14, 5, 13);
    cairo_fill(cr);
}

// The bin: a round-shouldered can with a lid; open, the lid lifts and tips back.
void Bin(cairo_t* cr, bool open, Rgb can, Rgb lid) {
    const double rim = glyphs::Px(cr, 3.5);
    cairo_move_to(cr, -28, -16);
    cairo_line_to(cr, 28, -16);
    cairo_line_to(cr, 22, 40);
    cairo_curve_to(cr, 21, 45, 18, 46, 14, 46);
    cairo_line_to(cr, -14, 46);
    cairo_curve_to(cr, -18, 46, -21, 45, -22, 40);
    cairo_close_path(cr);
    FillStroke(cr, can, kInk, rim);
    for (double x : {-11.0, 0.0, 11.0}) {
        cairo_move_to(cr, x, -4);
        cairo_line_to(cr, x * 0.85, 36);
    }
    Stroke(cr, Darker(can, 0.25), 5);
    cairo_save(cr);
    if (open) {
        cairo_translate(cr, -30, -24);
        cairo_rotate(cr, -0.45);
        cairo_translate(cr, 30, 6);
    }
    RoundedRect(cr, -34, -28, 68, 12, 5);
    FillStroke(cr, lid, kInk, rim);
    RoundedRect(cr, -10, -38, 20, 12, 5);
    FillStroke(cr, lid, kInk, rim);
    cairo_restore(cr);
}

void RoundButton(PackWriter& w, const std::string& name, Rgb face, const std::function<void(cairo_t*)>& glyph,
                 int width = 112, int height = 118) {
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    const double r = width / 2.0 - 6, cx = width / 2.0, cy = r + 6;
    RaisedDisc(cr, cx, cy, r, face);
    AtGlyph(cr, cx, cy + 1, r * 1.16, [&] { glyph(cr); });
    Save(w, name, c);
}

}  // namespace

void DrawStylistArt(PackWriter& w) {
    RoundButton(w, "btn_undo", kSky, [](cairo_t* cr) { BackArrow(cr, kWhite); });
    RoundButton(w, "btn_redo", kSky, [](cairo_t* cr) {
        cairo_scale(cr, -1, 1);
        BackArrow(cr, kWhite);
    });
    RoundButton(w, "btn_shuffle", kPink, [](cairo_t* cr) { ShuffleArrows(cr, kWhite, kLemon); });
    RoundButton(
        w, "btn_shuffle_options", kLemon, [](cairo_t* cr) { Sliders(cr, kWhite, kPink); }, 92, 98);
    RoundButton(
        w, "btn_unlock", kCream, [](cairo_t* cr) { Padlock(cr, false, kLilac, Hex(0xA58BD0)); }, 104, 110);
    RoundButton(
        w, "btn_lock", kLilac, [](cairo_t* cr) { Padlock(cr, true, kLemon, kWhite); }, 104, 110);
    {
        // The badge in a menu cell's corner.
        Canvas c(52, 52);
        Circle(c.cr(), 26, 26, 22);
        FillStroke(c.cr(), kLilac, kInk, 3);
        AtGlyph(c.cr(), 26, 25, 30, [&] { Padlock(c.cr(), true, kLemon, kWhite); });
        Save(w, "menu_lock", c);
    }
    for (bool open : {false, true}) {
        Canvas c(136, 142);
        cairo_t* cr = c.cr();
        RaisedDisc(cr, 68, 66, 60, open ? Hex(0xFF8FA8) : kCream);
        if (open) {
            Circle(cr, 68, 66, 52);
            Stroke(cr, kWhite, 4);
        }
        AtGlyph(cr, 68, 64, 74,
                [&] { Bin(cr, open, open ? kWhite : kMint, open ? kPinkLight : Darker(kMint, 0.1)); });
        Save(w, open ? "bin_open" : "bin", c);
    }
    {
        Canvas c(360, 356);
        cairo_t* cr = c.cr();
        RaisedBox(cr, 6, 6, 348, 336, 30, kCream, 8, false);
        RoundedRect(cr, 18, 18, 324, 312, 22);
        cairo_save(cr);
        const double dash[] = {9, 7};
        cairo_set_dash(cr, dash, 2, 0);
        Stroke(cr, kPinkLight, 3);
        cairo_restore(cr);
        Sparkle(cr, 330, 30, 12, kLemon);
        Save(w, "shuffle_panel", c);
    }
}

}  // namespace contentgen
