// Sprites/UI/: every picture the screens are built from. Drawn at the size they appear, in UI units
// (pixels of the 720 x 1280 canvas); anything a finger presses is at least 88 units across.
#include <array>
#include <cmath>
#include <string>

#include "draw.h"
#include "glyphs.h"
#include "ui_pack.h"
#include "ui_shapes.h"

namespace contentgen {
using namespace draw;
using glyphs::Icon;

namespace {

// ---- category menu and slot cards ---------------------------------------------------------------

void DrawMenuButtons(PackWriter& w) {
    // The disc's centre sits 4 units above the middle of the picture. With a radius of 49 it
    // leaves 7 units free above and 15 below.
    constexpr int kSize = 120;
    const double cx = 60, cy = 56, r = 49;
    // Categories count from 1, and so do the file names: menu_off_1 and menu_on_1 come first.
    for (int n = 1; n <= glyphs::kCategoryCount; ++n) {
        for (bool on : {false, true}) {
            Canvas c(kSize, kSize);
            cairo_t* cr = c.cr();
            RaisedDisc(cr, cx, cy, r, on ? Hex(0xFF9FC0) : kCream);
            Circle(cr, cx, cy, r - 7);
            Stroke(cr, on ? kWhite : WithAlpha(kPinkLight, 0.9), on ? 4 : 3);
            AtGlyph(cr, cx, cy + 1, 64, [&] { glyphs::Category(cr, n, 2.6); });
            if (on) {
                // Both sparkles sit near the disc's rim. The first is 0.72 of the radius across
                // and up, about 50 units from the centre against a radius of 49. The second is
                // about 48 units out, at the lower left.
                Sparkle(cr, cx + r * 0.72, cy - r * 0.72, 11, kWhite);
                Sparkle(cr, cx - r * 0.8, cy + r * 0.55, 6, kWhite);
            }
            Save(w, std::string(on ? "menu_on_" : "menu_off_") + std::to_string(n), c);
        }
    }
}

// Draws one numbered save card. Both states share the geometry and differ in colours and in the
// two sparkles, so the screen can swap one picture for the other without anything moving.
void DrawSlotCard(PackWriter& w, int n, bool on) {
    Canvas c(132, 140);
    cairo_t* cr = c.cr();
    const Rgb face = on ? Hex(0xFF9FC0) : kCream;
    RaisedBox(cr, 6, 6, 120, 122, 24, face, 7, false);
    RoundedRect(cr, 14, 14, 104, 106, 18);
    // The dash pattern belongs to cairo's saved state, but the current path does not. The
    // rectangle laid above therefore survives the save, and the restore takes the dash away before
    // the heart is outlined.
    cairo_save(cr);
    const double dash[] = {7, 6};
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, on ? kWhite : kPinkLight, 3);
    cairo_restore(cr);
    Heart(cr, 66, 38, 28);
    FillStroke(cr, on ? kWhite : kPinkLight, kInk, 3);
    Text(cr, std::to_string(n), 66, 84, {.size = 46, .fill = on ? kWhite : Hex(0xE56F95), .outline = 3.5});
    if (on) {
        Sparkle(cr, 112, 20, 12, kLemon);
        Sparkle(cr, 22, 112, 8, kWhite);
    }
    Save(w, std::string(on ? "slot_on_" : "slot_off_") + std::to_string(n), c);
}

void DrawSlots(PackWriter& w) {
    // Numbers run from 1 to 20, each with an off and an on card. The number is painted into the
    // picture, so a twenty-first slot needs this bound raised.
    for (int n = 1; n <= 20; ++n) {
        DrawSlotCard(w, n, false);
        DrawSlotCard(w, n, true);
    }
    Canvas add(132, 140);
    // Same canvas, box and corner radius as the numbered cards, so the plus card lines up with
    // them in a grid.
    RaisedBox(add.cr(), 6, 6, 120, 122, 24, Hex(0xD9F2E8), 7, false);
    AtGlyph(add.cr(), 66, 66, 56, [&] { glyphs::Action(add.cr(), Icon::Plus, kWhite, kMint); });
    Save(w, "slot_add", add);
    // Every slot open: the same card, grey and flat, its plus faded.
    Canvas spent(132, 140);
    RaisedBox(spent.cr(), 6, 6, 120, 122, 24, Hex(0xE4E0E1), 7, false);
    AtGlyph(spent.cr(), 66, 66, 56,
            [&] { glyphs::Action(spent.cr(), Icon::Plus, Hex(0xF7F5F5), Hex(0xB9B3B5)); });
    Save(w, "slot_add_spent", spent);
}

// ---- buttons, toggles, badges -----------------------------------------------------------------

struct Named {
    // Joined to a prefix to make the sprite's name, so "pink" gives button_pink and
    // button_wide_pink.
    const char* name;
    Rgb colour;
};
constexpr Named kButtonColours[] = {
    {"pink", kPink}, {"mint", kMint}, {"sky", kSky}, {"lemon", kLemon}, {"lilac", kLilac}, {"grey", kGrey},
};

void DrawPills(PackWriter& w) {
    for (const auto& [name, colour] : kButtonColours) {
        // std::pair deduces const char* from both literals despite their different lengths. That
        // gives the two entries one type, which the braced list needs.
        for (const auto& [prefix, width] : {std::pair{"button_", 300}, std::pair{"button_wide_", 460}}) {
            Canvas c(width, 112);
            // The corner radius of 48 is half the height of 96, so the ends come out as full half
            // circles. A change of height needs the radius changed with it.
            RaisedBox(c.cr(), 4, 4, width - 8, 96, 48, colour);
            Save(w, std::string(prefix) + name, c);
        }
    }
}

// One row of the table below: the sprite's full name, the glyph on it and the colour of its disc.
struct RoundIcon {
    const char* name;
    Icon icon;
    Rgb colour;
};
// A new round button of the standard size needs just a row here. The name is used as it stands,
// with no prefix added, and must differ from the other sprites' names.
constexpr RoundIcon kRoundIcons[] = {
    {"btn_home", Icon::Home, kSky},        {"btn_save", Icon::Save, kMint},
    {"btn_camera", Icon::Camera, kPink},   {"btn_settings", Icon::Gear, kLilac},
    {"btn_ticket", Icon::Ticket, kLemon},  {"btn_share", Icon::Share, kSky},
    {"btn_reset", Icon::Reset, kPeach},    {"btn_hide", Icon::EyeOff, kLilac},
    {"btn_show", Icon::Eye, kLilac},       {"btn_layer", Icon::Layers, kMint},
    {"btn_music", Icon::Music, kPink},     {"btn_sound", Icon::Sound, kSky},
    {"btn_gallery", Icon::Gallery, kMint}, {"btn_add", Icon::Plus, kPink},
    {"btn_play", Icon::Play, kPink},       {"btn_language", Icon::Globe, kSky},
    {"btn_quit", Icon::Quit, kGrey},       {"btn_gift", Icon::Gift, kLemon},
    {"btn_back", Icon::ArrowLeft, kPeach}, {"btn_ok", Icon::Check, kMint},
    {"btn_motion", Icon::Star, kLilac},
};

// The title's two links to the makers' pages: square cards, not the round switches, each with a
// screen of its kind (a phone upright for short videos, a wide one for the channel) and the badge
// that says "this opens a page outside the game".
void DrawLinkBadge(cairo_t* cr, double cx, double cy) {
    // Everything is placed relative to (cx, cy), so the badge can move as a whole. The white disc
    // goes down first, as the ground for the blue lines.
    Circle(cr, cx, cy, 19);
    FillStroke(cr, kWhite, kInk, 3.5);
    // A box open at its top right corner, an arrow leaving through it.
    cairo_move_to(cr, cx - 1, cy - 8);
    // The box starts just left of its top right corner and runs left, down, right and up, stopping
    // short of its start. The gap between the two ends is what the arrow passes through.
    cairo_line_to(cr, cx - 9, cy - 8);
    cairo_line_to(cr, cx - 9, cy + 9);
    cairo_line_to(cr, cx + 8, cy + 9);
    cairo_line_to(cr, cx + 8, cy + 1);
    // A move starts a new subpath without dropping the earlier ones, so the box, the arrow's shaft
    // and its head are inked by the single stroke at the end.
    cairo_move_to(cr, cx - 2, cy + 2);
    cairo_line_to(cr, cx + 10, cy - 10);
    cairo_move_to(cr, cx + 2, cy - 10);
    cairo_line_to(cr, cx + 10, cy - 10);
    cairo_line_to(cr, cx + 10, cy - 2);
    // Cairo reads cap and join when it strokes, not when the path is laid, so setting them after
    // the points is early enough.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, Hex(0x2A4A9E), 3.5);
}

void DrawLinkButtons(PackWriter& w) {
    struct Link {
        const char* name;
        Rgb colour;
        // Size of the white screen, which is laid out around its centre. The upright one is 40 x
        // 62 and covers 32 to 72 across; the wide one is 66 x 46 and covers 19 to 85.
        double screenW, screenH;
    };
    for (const Link& l : {Link{"btn_shortvideo", kLilac, 40, 62}, Link{"btn_video", kPeach, 66, 46}}) {
        Canvas c(112, 118);
        cairo_t* cr = c.cr();
        RaisedBox(cr, 8, 10, 96, 96, 22, l.colour);
        // The card's own centre is (56, 58). The screen is moved 4 units left and 2 down from it,
        // away from the badge in the upper right.
        const double cx = 52, cy = 60;
        RoundedRect(cr, cx - l.screenW / 2, cy - l.screenH / 2, l.screenW, l.screenH, 9);
        FillStroke(cr, kWhite, kInk, 3.5);
        cairo_move_to(cr, cx - 8, cy - 11);
        cairo_line_to(cr, cx + 12, cy);
        cairo_line_to(cr, cx - 8, cy + 11);
        cairo_close_path(cr);
        FillStroke(cr, Darker(l.colour, 0.15), kInk, 3);
        // Drawn last because it overlaps what is already there: it spans 69 to 107 across and 7 to
        // 45 down, over the card's corner and the near corner of the wide screen.
        DrawLinkBadge(cr, 88, 26);
        Save(w, l.name, c);
    }
}

void DrawRoundIcons(PackWriter& w) {
    for (const auto& b : kRoundIcons) {
        Canvas c(112, 118);
        cairo_t* cr = c.cr();
        // The disc spans 6 to 106 in both directions. The canvas is 118 high and not 112, which
        // leaves 12 units under the disc.
        RaisedDisc(cr, 56, 56, 50, b.colour);
        AtGlyph(cr, 56, 57, 58, [&] { glyphs::Action(cr, b.icon, kWhite, Darker(b.colour, 0.2)); });
        Save(w, b.name, c);
    }
    // The start button of the title and select screens: one size up.
    Canvas start(176, 184);
    RaisedDisc(start.cr(), 88, 88, 80, kPink);
    Circle(start.cr(), 88, 88, 68);
    Stroke(start.cr(), kWhite, 4);
    // The glyph is centred on 94, 6 units right of the disc's centre, while the smaller round
    // buttons keep their glyph on the disc's own centre line.
    AtGlyph(start.cr(), 94, 88, 88, [&] { glyphs::Action(start.cr(), Icon::Play, kWhite, kPink); });
    Save(w, "btn_start", start);
}

void DrawClose(PackWriter& w) {
    Canvas c(96, 102);
    RaisedDisc(c.cr(), 48, 48, 42, Hex(0xF2789C));
    AtGlyph(c.cr(), 48, 48, 52, [&] { glyphs::Action(c.cr(), Icon::Cross, kWhite, kPink); });
    Save(w, "close", c);
}

void DrawToggles(PackWriter& w) {
    for (bool on : {false, true}) {
        Canvas c(156, 92);
        cairo_t* cr = c.cr();
        RoundedRect(cr, 6, 14, 144, 64, 32);
        FillStroke(cr, on ? kMint : Hex(0xE4DEE0), kInk, kLine);
        // The knob stops 36 units either side of the track's middle at 78, which gives 42 for off
        // and 114 for on.
        const double kx = on ? 114 : 42;
        // A darker copy of the knob, 4 units lower, goes down first. The white knob then covers it
        // except for a crescent at the bottom, which reads as thickness.
        Circle(cr, kx, 49, 30);
        FillStroke(cr, Darker(kWhite, 0.12), kInk, kLine);
        Circle(cr, kx, 45, 30);
        FillStroke(cr, kWhite, kInk, kLine);
        if (on) {
            AtGlyph(cr, kx, 45, 30, [&] { glyphs::Action(cr, Icon::Check, kMint, kMint); });
        }
        Save(w, on ? "toggle_on" : "toggle_off", c);
    }
    for (bool on : {false, true}) {
        Canvas c(92, 92);
        cairo_t* cr = c.cr();
        RaisedBox(cr, 10, 8, 72, 72, 16, kWhite, 5);
        // The box is the same in both states and just the tick is added, so switching never shifts
        // the outline.
        if (on) AtGlyph(cr, 46, 44, 56, [&] { glyphs::Action(cr, Icon::Check, kPink, kPink); });
        Save(w, on ? "checkbox_on" : "checkbox_off", c);
    }
}

void DrawArrows(PackWriter& w) {
    for (double dir : {-1.0, 1.0}) {
        Canvas c(100, 128);
        cairo_t* cr = c.cr();
        // Lays the chevron's path but does not paint it. Points are transformed as they are added,
        // so the shape stays mirrored and shifted after the restore, and the caller can fill and
        // stroke it with the plain transform back in place.
        auto chevron = [&](double dy) {
            cairo_save(cr);
            cairo_translate(cr, 50, 62 + dy);
            // The outline is written pointing right, and a scale of -1 mirrors it for the left
            // arrow. The tip at 28 then lands on x 78 for the right arrow and 22 for the left.
            cairo_scale(cr, dir, 1);
            cairo_move_to(cr, 28, 0);
            cairo_curve_to(cr, 28, 6, 24, 9, 18, 14);
            cairo_line_to(cr, -20, 48);
            cairo_curve_to(cr, -30, 56, -40, 50, -40, 38);
            cairo_line_to(cr, -40, -38);
            cairo_curve_to(cr, -40, -50, -30, -56, -20, -48);
            cairo_line_to(cr, 18, -14);
            cairo_curve_to(cr, 24, -9, 28, -6, 28, 0);
            cairo_close_path(cr);
            cairo_restore(cr);
        };
        // The darker copy, shifted down by kShadow, has to come before the face, which then covers
        // all of it but the lower edge.
        chevron(kShadow);
        FillStroke(cr, Darker(kPink, 0.25), kInk, kLine);
        chevron(0);
        FillStroke(cr, kPink, kInk, kLine);
        cairo_save(cr);
        // The gloss lies on the blunt side, away from the tip: x 32 on the right arrow, 68 on the
        // left. The scale turns a unit circle into an ellipse 14 wide and 28 high.
        cairo_translate(cr, 50 - dir * 18, 40);
        cairo_scale(cr, 7, 14);
        Circle(cr, 0, 0, 1);
        SetColour(cr, WithAlpha(kWhite, 0.55));
        cairo_fill(cr);
        cairo_restore(cr);
        Save(w, dir < 0 ? "arrow_left" : "arrow_right", c);
    }
}

// An arrow from (x0, y0) to (x1, y1) with its head at the end, in white over the ink.
void HandleArrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    // The barbs are 9 units long and lean 0.6 radians, about 34 degrees, to either side of the
    // line back from the tip. For (28, 28) to (40, 16) the angle is -45 degrees and the barbs end
    // near (38.3, 24.8) and (31.2, 17.7).
    const double a = std::atan2(y1 - y0, x1 - x0), h = 9;
    // cairo_stroke clears the path, so each pass lays it again. Ink 7 wide goes first and white
    // 3.4 wide on top, which leaves a rim of 1.8 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_move_to(cr, x1 - h * std::cos(a - 0.6), y1 - h * std::sin(a - 0.6));
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x1 - h * std::cos(a + 0.6), y1 - h * std::sin(a + 0.6));
        SetColour(cr, pass == 0 ? kInk : kWhite);
        cairo_set_line_width(cr, pass == 0 ? 7 : 3.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

// A round sticker handle with two arrows, each {x0, y0, x1, y1}.
void DrawHandle(PackWriter& w, const char* name, Rgb fill, std::array<std::array<double, 4>, 2> arrows) {
    Canvas c(56, 56);
    Circle(c.cr(), 28, 28, 24);
    FillStroke(c.cr(), fill, kInk, 3);
    // Each arrow is finished, ink and white, before the next begins. Where two arrows share a
    // starting point, the second one's ink lies over the first.
    for (const auto& a : arrows) HandleArrow(c.cr(), a[0], a[1], a[2], a[3]);
    Save(w, name, c);
}

void DrawBadges(PackWriter& w) {
    // The handles on a chosen sticker: drag to resize it, tap to mirror it.
    DrawHandle(w, "sticker_scale", kMint, {{{28, 28, 40, 16}, {28, 28, 16, 40}}});
    // The second arrow is the first turned half way round the centre (28, 28): one runs right at y
    // 21, the other left at y 35.
    DrawHandle(w, "sticker_flip", kSky, {{{24, 21, 41, 21}, {32, 35, 15, 35}}});
    {
        Canvas c(52, 52);
        Circle(c.cr(), 26, 26, 22);
        FillStroke(c.cr(), kLilac, kInk, 3);
        AtGlyph(c.cr(), 26, 25, 30, [&] { glyphs::Action(c.cr(), Icon::Lock, kWhite, kWhite); });
        Save(w, "lock", c);
    }
    {
        Canvas c(64, 44);
        RoundedRect(c.cr(), 3, 3, 58, 38, 12);
        FillStroke(c.cr(), kLemon, kInk, 3);
        Text(c.cr(), "AD", 32, 22, {.size = 22, .fill = kInk});
        Save(w, "ad_interstitial", c);
    }
    {
        Canvas c(64, 44);
        RoundedRect(c.cr(), 3, 3, 58, 38, 12);
        FillStroke(c.cr(), kPink, kInk, 3);
        // The play mark takes the left part of the plate, so the letters move to x 42 and shrink
        // to 17 from the 22 used on the plain AD badge.
        AtGlyph(c.cr(), 20, 22, 26, [&] { glyphs::Action(c.cr(), Icon::Play, kWhite, kWhite); });
        Text(c.cr(), "AD", 42, 22, {.size = 17, .fill = kWhite, .outline = 1.5});
        Save(w, "ad_reward", c);
    }
    {
        Canvas c(52, 52);
        AtGlyph(c.cr(), 26, 26, 48, [&] { glyphs::Action(c.cr(), Icon::Star, kLemon, kLemon); });
        Save(w, "star", c);
        Canvas h(52, 52);
        AtGlyph(h.cr(), 26, 26, 48, [&] { glyphs::Action(h.cr(), Icon::Heart, kPink, kPink); });
        Save(w, "heart", h);
    }
    {
        Canvas c(96, 64);
        AtGlyph(c.cr(), 48, 32, 104, [&] { glyphs::Action(c.cr(), Icon::Ticket, kLemon, Hex(0xE0A93C)); });
        Save(w, "ticket", c);
    }
}

// ---- grid cells, hair swatches, panels ----------------------------------------------------------

void DrawCells(PackWriter& w) {
    {
        Canvas c(112, 112);
        RoundedRect(c.cr(), 4, 4, 104, 104, 20);
        FillStroke(c.cr(), kWhite, Hex(0xEBC9D3), 3);
        RoundedRect(c.cr(), 12, 70, 88, 30, 12);
        SetColour(c.cr(), WithAlpha(kPinkLight, 0.35));
        cairo_fill(c.cr());
        Save(w, "item_cell", c);
    }
    {
        Canvas c(112, 112);
        // One outline is stroked twice: ink 9 wide, then pink 5 wide, leaving 2 units of ink on
        // both sides. The wide stroke reaches from 0.5 to 111.5, just inside the canvas. The frame
        // is not filled, so it can lie over an item cell of the same 112 x 112 size.
        RoundedRect(c.cr(), 5, 5, 102, 102, 20);
        Stroke(c.cr(), kInk, 9);
        RoundedRect(c.cr(), 5, 5, 102, 102, 20);
        Stroke(c.cr(), kPink, 5);
        Heart(c.cr(), 92, 18, 26);
        FillStroke(c.cr(), kPink, kInk, 3);
        Save(w, "select_frame", c);
    }
}

void DrawHairSwatches(PackWriter& w) {
    // The palette decides how many swatches there are, and an entry's position gives its number:
    // index 0 becomes hair_1. Inserting a colour in the middle therefore renumbers the pictures
    // after it.
    for (size_t i = 0; i < kHairPalette.size(); ++i) {
        const HairColour& h = kHairPalette[i];
        Canvas c(88, 88);
        cairo_t* cr = c.cr();
        Circle(cr, 44, 44, 34);
        SetColour(cr, Hex(h.base));
        cairo_fill(cr);
        // The shade circle sits down and to the right and reaches past the swatch's edge, so it is
        // clipped to the swatch. The restore lifts the clip; otherwise the outer half of the ink
        // outline would be cut away too.
        cairo_save(cr);
        Circle(cr, 44, 44, 34);
        cairo_clip(cr);
        Circle(cr, 56, 58, 30);
        SetColour(cr, Hex(h.shade));
        cairo_fill(cr);
        cairo_restore(cr);
        // Cairo applies these to a point in reverse order: the unit circle is first stretched to
        // 12 by 6, then tilted, then moved. Scaling before rotating would skew the ellipse.
        cairo_save(cr);
        cairo_translate(cr, 34, 30);
        cairo_rotate(cr, -0.6);
        cairo_scale(cr, 12, 6);
        Circle(cr, 0, 0, 1);
        SetColour(cr, Hex(h.highlight));
        cairo_fill(cr);
        cairo_restore(cr);
        Circle(cr, 44, 44, 34);
        Stroke(cr, kInk, kLine);
        Save(w, "hair_" + std::to_string(i + 1), c);
    }
    // The selection ring lies outside the swatch's radius of 34. Its ink covers radius 36 to 44,
    // right up to the canvas edge, and the white on top covers 38 to 42.
    Canvas sel(88, 88);
    Circle(sel.cr(), 44, 44, 40);
    Stroke(sel.cr(), kInk, 8);
    Circle(sel.cr(), 44, 44, 40);
    Stroke(sel.cr(), kWhite, 4);
    Sparkle(sel.cr(), 74, 14, 10, kLemon);
    Save(w, "hair_selected", sel);
}

// Draws a panel whose margins are fixed, so just the inside grows with the size. For a height of
// 760 the body runs from 6 to 748, its shadow from 12 to 754, and the dashed line from 20 to 734.
// Sizes must stay well above those margins and corner radii.
void Panel(PackWriter& w, const std::string& name, int width, int height) {
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 6, 12, width - 12, height - 18, 36);
    SetColour(cr, WithAlpha(kInk, 0.18));
    cairo_fill(cr);
    RoundedRect(cr, 6, 6, width - 12, height - 18, 36);
    FillStroke(cr, kCream, kInk, 5);
    RoundedRect(cr, 20, 20, width - 40, height - 46, 26);
    cairo_save(cr);
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, kPinkLight, 3);
    cairo_restore(cr);
    Save(w, name, c);
}

void DrawPanels(PackWriter& w) {
    Panel(w, "panel", 620, 760);
    Panel(w, "panel_small", 600, 440);
    {
        // The ribbon across a panel's top edge that carries the panel's title.
        Canvas c(500, 116);
        cairo_t* cr = c.cr();
        // The two tails are mirror images about x 250. They are drawn before the band, which spans
        // 40 to 460 and so hides their inner ends at 50 and 450. The point at s * 30 pulls the
        // outer edge in to make the notch.
        for (double s : {-1.0, 1.0}) {
            const double x = 250 + s * 200;
            cairo_move_to(cr, x, 34);
            cairo_line_to(cr, x + s * 44, 38);
            cairo_line_to(cr, x + s * 30, 66);
            cairo_line_to(cr, x + s * 44, 94);
            cairo_line_to(cr, x, 90);
            cairo_close_path(cr);
            FillStroke(cr, Darker(kPink, 0.2), kInk, kLine);
        }
        RoundedRect(cr, 40, 18, 420, 76, 20);
        FillStroke(cr, kPink, kInk, kLine);
        RoundedRect(cr, 60, 28, 380, 12, 6);
        SetColour(cr, WithAlpha(kWhite, 0.4));
        cairo_fill(cr);
        Save(w, "panel_header", c);
    }
    {
        // Drawn at the size it shows (the bar plus the overlap into the grid panel), so the screen
        // copies it without scaling.
        Canvas c(720, 164);
        cairo_t* cr = c.cr();
        // The box is larger than the canvas on three sides: it runs from -40 to 760 across and
        // down to 196. Its sides and bottom are cut off, so of the outline just the top edge
        // shows.
        RoundedRect(cr, -40, 8, 800, 188, 44);
        FillStroke(cr, Hex(0xFFF1F5), kInk, kLine);
        // Twelve dots, from 30 to 690. The first and last are half a step from the edges, so the
        // row is centred.
        for (int x = 30; x < 720; x += 60) {
            Circle(cr, x, 24, 4);
            SetColour(cr, kPinkLight);
            cairo_fill(cr);
        }
        Save(w, "menu_bar", c);
    }
    {
        // The grid's 314 units as drawn: a picture of another height would be scaled every frame.
        Canvas c(720, 314);
        cairo_t* cr = c.cr();
        // Oversized like the menu bar, so just the top edge is seen. The corner radius equals the
        // 40 units of overhang, which ends the curve right at the canvas edge and keeps the
        // visible line straight.
        RoundedRect(cr, -40, 8, 800, 354, 40);
        FillStroke(cr, kCream, kInk, kLine);
        Save(w, "grid_panel", c);
    }
    {
        Canvas c(124, 600);
        cairo_t* cr = c.cr();
        RoundedRect(cr, 8, 6, 108, 588, 40);
        FillStroke(cr, WithAlpha(kCream, 0.92), kInk, kLine);
        Save(w, "side_panel", c);
    }
    {
        Canvas c(200, 76);
        cairo_t* cr = c.cr();
        RoundedRect(cr, 4, 6, 192, 64, 32);
        FillStroke(cr, kWhite, kInk, kLine);
        AtGlyph(cr, 44, 38, 70, [&] { glyphs::Action(cr, Icon::Ticket, kLemon, Hex(0xE0A93C)); });
        Save(w, "ticket_counter", c);
    }
    {
        Canvas c(300, 300);
        cairo_t* cr = c.cr();
        Circle(cr, 150, 150, 128);
        FillStroke(cr, kWhite, kInk, 5);
        Circle(cr, 150, 150, 114);
        Stroke(cr, kPinkLight, 6);
        for (int i = 0; i < 6; ++i) {
            // Six even steps of 60 degrees; the -M_PI / 2 puts the first sparkle at the top. Even
            // ones are larger, so the sizes alternate around the ring.
            const double a = i * M_PI / 3 - M_PI / 2;
            Sparkle(cr, 150 + 140 * std::cos(a), 150 + 140 * std::sin(a), i % 2 ? 9 : 14, kLemon);
        }
        Save(w, "itemget_card", c);
    }
    {
        Canvas c(120, 120);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4 - M_PI / 2;
            // The dots run clockwise from the top, growing from 6 to 12.3 in radius while the
            // colour goes from light to full pink. Dividing by 7, not 8, makes the last dot reach
            // the full colour.
            Circle(cr, 60 + 40 * std::cos(a), 60 + 40 * std::sin(a), 6 + i * 0.9);
            SetColour(cr, Mix(kPinkLight, kPink, i / 7.0));
            cairo_fill(cr);
        }
        Save(w, "loading", c);
    }
}

// ---- title and select screens -------------------------------------------------------------------

void BubbleWord(cairo_t* cr, const std::string& word, double x, double baseline, double size,
                const Rgb* colours, int colourCount) {
    // Face, weight and size must match those in WordWidth, or the measured width no longer fits
    // what is drawn here.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    double pen = x;
    for (size_t i = 0; i < word.size(); ++i) {
        // Takes one byte per letter, so the word has to be plain ASCII; a UTF-8 character of
        // several bytes would be split apart.
        const std::string ch(1, word[i]);
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        // Y grows downwards, so even letters sink and odd ones rise by 4 percent of the size: 4
        // units each way at size 100.
        const double bob = (i % 2 ? -1 : 1) * size * 0.04;
        cairo_new_path(cr);
        cairo_move_to(cr, pen, baseline + bob);
        cairo_text_path(cr, ch.c_str());
        // A stroke is centred on the letter's edge, so half of it lies outside. At size 100 the
        // ink reaches 8 units out and the white 4.5; the fill then covers the inner halves. The
        // order of the three passes matters.
        Stroke(cr, kInk, size * 0.16);
        cairo_move_to(cr, pen, baseline + bob);
        cairo_text_path(cr, ch.c_str());
        Stroke(cr, kWhite, size * 0.09);
        cairo_move_to(cr, pen, baseline + bob);
        cairo_text_path(cr, ch.c_str());
        // Colours repeat when the word is longer than the list. The count must not be zero, as it
        // is the divisor.
        SetColour(cr, colours[i % size_t(colourCount)]);
        cairo_fill(cr);
        // The letters are set 2 percent of the size closer than the font would. WordWidth
        // subtracts the same amount, and the two have to change together.
        pen += e.x_advance - size * 0.02;
    }
}

// Adds up the steps BubbleWord's pen will take, without drawing. It leaves the font and size
// selected on the context, and an empty word gives 0.
double WordWidth(cairo_t* cr, const std::string& word, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    double width = 0;
    for (char c : word) {
        const std::string ch(1, c);
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        width += e.x_advance - size * 0.02;
    }
    return width;
}

void DrawTitleLogo(PackWriter& w) {
    Canvas c(640, 320);
    cairo_t* cr = c.cr();
    const Rgb dress[] = {kPink, Hex(0xFFB3C8), kPeach, Hex(0xF77FA5), kLilac};
    const Rgb up[] = {kSky, kMint};
    // The words are sized to fill the logo's width whatever the font's advances are.
    const double fit = 560 / (WordWidth(cr, "Dress", 100) + WordWidth(cr, "Up", 108) + 22);
    // The factor comes from measuring at sizes 100 and 108 with a gap of 22. If those add up to
    // 500, the factor is 1.12 and the sizes become 112 and about 121.
    const double s1 = 100 * fit, s2 = 108 * fit;
    // Measured again at the final sizes, because a font's hinted advances need not grow exactly in
    // step with its size. The centring below uses these widths.
    const double w1 = WordWidth(cr, "Dress", s1), w2 = WordWidth(cr, "Up", s2);
    const double gap = 22 * fit, total = w1 + gap + w2;
    BubbleWord(cr, "Dress", 320 - total / 2, 170, s1, dress, 5);
    BubbleWord(cr, "Up", 320 - total / 2 + w1 + gap, 178, s2, up, 2);
    // Ribbon below the words.
    for (double s : {-1.0, 1.0}) {
        // The tails start at x 150 and 490, 20 units inside the band that is drawn over them next.
        cairo_move_to(cr, 320 + s * 170, 222);
        cairo_line_to(cr, 320 + s * 224, 228);
        cairo_line_to(cr, 320 + s * 206, 254);
        cairo_line_to(cr, 320 + s * 224, 282);
        cairo_line_to(cr, 320 + s * 170, 276);
        cairo_close_path(cr);
        FillStroke(cr, Darker(kLilac, 0.2), kInk, kLine);
    }
    RoundedRect(cr, 130, 208, 380, 64, 18);
    FillStroke(cr, kLilac, kInk, kLine);
    Text(cr, "Pastel Closet", 320, 240, {.size = 34, .fill = kWhite, .outline = 2.5});
    Sparkle(cr, 600, 50, 24, kLemon);
    Sparkle(cr, 40, 200, 16, kLemon);
    Sparkle(cr, 570, 250, 12, kWhite);
    Heart(cr, 58, 56, 50);
    FillStroke(cr, kPink, kInk, kLine);
    Save(w, "title_logo", c);
}

void Scatter(cairo_t* cr, int w, int h, uint32_t seed, int count, Rgb colour, bool hearts) {
    // A small linear congruential generator. The same seed gives the same positions on each build,
    // so the pictures don't change from run to run. The unsigned arithmetic wraps at 32 bits,
    // which the sequence relies on.
    uint32_t s = seed;
    auto next = [&] {
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, and dividing by 2^24 gives a value from 0 to just
        // under 1. The low bits of such a generator are its least random ones.
        return (s >> 8) / double(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // The three initialisers run from left to right, so each shape takes x, y and r in that
        // order. Adding or moving a draw here changes the whole scatter. The radius falls between
        // 10 and 24.
        const double x = next() * w, y = next() * h, r = 10 + next() * 14;
        if (hearts) {
            Heart(cr, x, y, r * 2);
            SetColour(cr, colour);
            cairo_fill(cr);
        } else {
            Sparkle(cr, x, y, r, colour);
        }
    }
}

void DrawTitleBackground(PackWriter& w) {
    Canvas c(720, 1280);
    cairo_t* cr = c.cr();
    SetColour(cr, Hex(0xFFE6EE));
    cairo_paint(cr);
    // Soft vertical stripes of the wallpaper.
    for (int x = 0; x < 720; x += 90) {
        // Bands 45 wide every 90 units, so stripe and gap are equal.
        cairo_rectangle(cr, x, 0, 45, 1280);
        SetColour(cr, Hex(0xFFDCE7));
        cairo_fill(cr);
    }
    // Limited to the top 900 units, so the centres stay above the floor line at 960. It comes
    // before the valance, which then covers the hearts near the top.
    Scatter(cr, 720, 900, 7, 26, WithAlpha(kWhite, 0.8), true);
    // Curtain valance across the top.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 720, 0);
    cairo_line_to(cr, 720, 90);
    // The scallops run from right to left because an arc from 0 to pi starts at its right end and
    // passes through the bottom. The one centred on 675 goes from 720 to 630, just where the next
    // begins, so no stray line joins them.
    for (int i = 8; i > 0; --i) cairo_arc(cr, i * 90 - 45, 90, 45, 0, M_PI);
    cairo_close_path(cr);
    FillStroke(cr, kPink, kInk, kLine);
    for (int i = 0; i < 8; ++i) {
        Circle(cr, i * 90 + 45, 112, 7);
        FillStroke(cr, kLemon, kInk, 3);
    }
    // Floor and a round stage for the title character.
    cairo_rectangle(cr, 0, 960, 720, 320);
    SetColour(cr, Hex(0xF6D3C2));
    cairo_fill(cr);
    cairo_move_to(cr, 0, 960);
    cairo_line_to(cr, 720, 960);
    Stroke(cr, kInk, kLine);
    for (int x = -200; x < 900; x += 120) {
        // Both ends are spread about x 360, by 0.6 at the wall and 1.6 at the bottom edge, as x *
        // 1.6 - 216 equals 360 + (x - 360) * 1.6. For x = 280 the line goes from 312 to 232, so
        // the boards fan out towards the viewer.
        cairo_move_to(cr, 360 + (x - 360) * 0.6, 960);
        cairo_line_to(cr, x * 1.6 - 216, 1280);
    }
    Stroke(cr, Hex(0xEBC2AF), 3);
    cairo_save(cr);
    // The scale is undone before painting, here and for the other ellipses. Otherwise the pen
    // would be stretched as well and the outline would be uneven and far too thick.
    cairo_translate(cr, 360, 1040);
    cairo_scale(cr, 300, 70);
    // The offset of 0.16 is scaled by 70, which puts the centre at about 1051. That is some 21
    // units below the top disc drawn next, and the part left showing is the stage's edge.
    Circle(cr, 0, 0.16, 1);
    cairo_restore(cr);
    FillStroke(cr, Hex(0xE6A9C0), kInk, kLine);
    cairo_save(cr);
    cairo_translate(cr, 360, 1030);
    cairo_scale(cr, 300, 70);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    FillStroke(cr, Hex(0xFFC2D6), kInk, kLine);
    cairo_save(cr);
    cairo_translate(cr, 360, 1030);
    cairo_scale(cr, 250, 52);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    // A second save is needed: the first one had to end before the stroke to drop the scale, while
    // this one keeps the dash pattern to the ring alone.
    cairo_save(cr);
    const double dash[] = {12, 10};
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, kWhite, 3);
    cairo_restore(cr);
    Save(w, "title_bg", c);
}

void DrawSelectBackground(PackWriter& w) {
    Canvas c(720, 1280);
    cairo_t* cr = c.cr();
    SetColour(cr, Hex(0xE3F4FB));
    cairo_paint(cr);
    for (int y = 0; y < 1000; y += 80) {
        // Odd rows start 40 units in, half a step, so the dots are staggered. The row at y 80
        // gives 1 % 2 * 40 = 40.
        for (int x = (y / 80) % 2 * 40; x < 720; x += 80) {
            Circle(cr, x, y, 7);
            SetColour(cr, Hex(0xD0ECF8));
            cairo_fill(cr);
        }
    }
    // A spotlight on the stage where the preview stands.
    cairo_move_to(cr, 300, 0);
    // The beam widens from 120 units at the top to 560 at y 1000, where the floor begins. It is
    // partly transparent, so the dots drawn before it still show through.
    cairo_line_to(cr, 420, 0);
    cairo_line_to(cr, 640, 1000);
    cairo_line_to(cr, 80, 1000);
    cairo_close_path(cr);
    SetColour(cr, WithAlpha(kWhite, 0.45));
    cairo_fill(cr);
    // Bunting across the top.
    const Rgb flags[] = {kPink, kLemon, kMint, kLilac, kPeach};
    cairo_move_to(cr, -10, 150);
    // The flags below are placed with these same four points, so a change to the string has to be
    // made there too.
    cairo_curve_to(cr, 240, 220, 480, 220, 730, 150);
    Stroke(cr, kInk, 3);
    for (int i = 0; i < 9; ++i) {
        // Takes the middle of each ninth of the curve, so no flag sits at the very ends. For i =
        // 4, t is 0.5, and the two cubic Bezier sums give x 360 and y 202.5, the middle of the
        // string.
        const double t = (i + 0.5) / 9, u = 1 - t;
        const double x = u * u * u * -10 + 3 * u * u * t * 240 + 3 * u * t * t * 480 + t * t * t * 730;
        const double y = u * u * u * 150 + 3 * u * u * t * 220 + 3 * u * t * t * 220 + t * t * t * 150;
        // The flag's top edge lies 2 units above the string at its centre, so the flag covers the
        // line there.
        cairo_move_to(cr, x - 30, y - 2);
        cairo_line_to(cr, x + 30, y - 2);
        cairo_line_to(cr, x, y + 52);
        cairo_close_path(cr);
        FillStroke(cr, flags[i % 5], kInk, 3);
    }
    cairo_rectangle(cr, 0, 1000, 720, 280);
    SetColour(cr, Hex(0xCBE3D6));
    cairo_fill(cr);
    cairo_move_to(cr, 0, 1000);
    cairo_line_to(cr, 720, 1000);
    Stroke(cr, kInk, kLine);
    cairo_save(cr);
    // Centred 10 units below the floor line, so the stage crosses it. Being slightly transparent,
    // it lets that line show through faintly.
    cairo_translate(cr, 360, 1010);
    cairo_scale(cr, 280, 60);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    FillStroke(cr, WithAlpha(kWhite, 0.8), kInk, kLine);
    // Sparkles come last and may lie over the flags. The seed differs from the title's, which
    // gives another arrangement.
    Scatter(cr, 720, 900, 11, 14, WithAlpha(kWhite, 0.9), false);
    Save(w, "select_bg", c);
}

}  // namespace

// Each step makes its own canvases and saves them under their own names. No drawing state passes
// from one to the next, so a new group can be added at any place in the list.
void DrawUiArt(PackWriter& w) {
    DrawMenuButtons(w);
    DrawSlots(w);
    DrawPills(w);
    DrawRoundIcons(w);
    DrawLinkButtons(w);
    DrawClose(w);
    DrawToggles(w);
    DrawArrows(w);
    DrawBadges(w);
    DrawCells(w);
    DrawHairSwatches(w);
    DrawPanels(w);
    DrawTitleLogo(w);
    DrawTitleBackground(w);
    DrawSelectBackground(w);
}

}  // namespace contentgen
