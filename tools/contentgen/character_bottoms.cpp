// Bottoms: skirts (front and inner back), pants (seat and legs) with the bare bloomers, socks and
// shoes. Leg pieces are drawn for the left leg and mirrored.
#include <cmath>

#include "character_garment.h"
#include "character_items.h"
#include "character_rig.h"
#include "character_shapes.h"

namespace contentgen::character {

namespace {

using namespace body;
using Deco = std::function<void(cairo_t*)>;
// Opaque white for dots, drawstrings and stripes. It is a plain colour, not a Tone, so it suits
// Fill, Line and Dots but not Piece, which takes a base with its shading.
constexpr Rgb kWhite = {1, 1, 1, 1};
// Top edge of the skirts and, by default, of the trouser seat. In figure space y grows upward from
// the feet near 0, so a lower hemY means a longer garment.
constexpr double kWaistTop = 229;

// Runs draw in left leg space, where x is negative, and lets MirrorFor place it for the given
// sign. The save and restore pair keeps the mirroring from leaking into whatever is drawn next.
// draw is called before this returns, so callers may capture their locals by reference.
void OnLeg(cairo_t* cr, int sign, const Deco& draw) {
    cairo_save(cr);
    shape::MirrorFor(cr, sign);
    draw(cr);
    cairo_restore(cr);
}

// ---- skirts ----

struct SkirtStyle {
    // The styles are filled by position, as in {tone, 150, 74} for body, hemY and hemHalf.
    // Reordering these fields would silently give the numbers another meaning.
    Tone body{};
    // hemHalf is half the width at the hem. The sides leave the hips at 52, so a larger value
    // flares the skirt and a smaller one would taper it.
    double hemY = 150, hemHalf = 70;
    Deco pattern{};  // inside the skirt, figure space
    Deco over{};     // on top
    Tone band{};     // the waistband
    bool scallop = false;
};

// Builds one loop of points: down the left side, along the hem from left to right, up the mirrored
// right side and back over the waist. The order matters because Smooth joins the points in
// sequence.
std::vector<P> SkirtOutline(const SkirtStyle& s) {
    // The waist is measured from the torso at y 224 and widened by 4, so the skirt sits outside
    // the body and follows it if the torso changes.
    const double waist = TorsoHalfWidth(224) + 4;
    std::vector<P> left = {{-waist, kWaistTop}, {-waist - 6, 208}, {-52, 190}};
    const double hipY = 190;
    // Three even steps from the hip at (-52, 190) to the hem corner. With hemY 150 and hemHalf 74
    // they give about (-59.3, 176.7), (-66.7, 163.3) and (-74, 150). Dividing by 3.0 matters,
    // since integer division would put the first two points back on the hip.
    for (int i = 1; i <= 3; ++i) {
        const double t = i / 3.0;
        left.push_back({-(52 + (s.hemHalf - 52) * t), hipY + (s.hemY - hipY) * t});
    }
    // A copy, because left is needed again unchanged for the right side while pts goes on growing
    // along the hem.
    std::vector<P> pts = left;
    if (s.scallop) {
        const int n = 8;
        // Adds a low point and then a high notch per step, the low one a quarter step before the
        // notch. With hemHalf 104 the step is 26, so i = 1 puts the notch at x -78 and the low
        // point at -84.5. The small terms in fabs(x) lower the points slightly towards the sides.
        for (int i = 1; i < n; ++i) {
            const double x = -s.hemHalf + 2 * s.hemHalf * i / n;
            pts.push_back({x - s.hemHalf / n * 0.5, s.hemY - 9 - std::fabs(x) * 0.02});
            pts.push_back({x, s.hemY + 1 - std::fabs(x) * 0.04});
        }
        // The loop stops before n, so the last lobe is added here. Its closing corner is the hem
        // point of the mirrored side below.
        pts.push_back({s.hemHalf - s.hemHalf / n * 0.5, s.hemY - 9});
    } else {
        // A plain hem sags 5 to 6 units below its corners, which makes it read as a curve round
        // the body. Patterns must therefore reach down to at least hemY - 6.
        pts.push_back({-s.hemHalf * 0.5, s.hemY - 5});
        pts.push_back({0, s.hemY - 6});
        pts.push_back({s.hemHalf * 0.5, s.hemY - 5});
    }
    // Walks the left side backwards with x negated, so the loop goes on from the right hem corner
    // up to the right waist. Going forwards would make the outline cross itself.
    for (auto it = left.rbegin(); it != left.rend(); ++it) pts.push_back({-it->x, it->y});
    pts.push_back({0, kWaistTop + 1});
    return pts;
}

// Layers the front from the inside out: fabric, pattern, waistband, then the trimmings. The band
// comes after the pattern so that stripes and pleats end cleanly beneath it.
void SkirtFront(cairo_t* cr, const SkirtStyle& s) {
    const std::vector<P> outline = SkirtOutline(s);
    auto shape = [&](cairo_t* c) { Smooth(c, outline, true, s.scallop ? 0.7 : 0.55); };
    Piece(cr, shape, s.body, [&](cairo_t* c) {
        // Calling an empty std::function throws std::bad_function_call, so the optional layers are
        // tested before use here and in the other garments.
        if (s.pattern) s.pattern(c);
        // The rectangle is wider than the waist and rises to 231, past the outline's top of 230,
        // so the band fills the skirt from edge to edge. It relies on being drawn inside the
        // piece, which trims the excess.
        cairo_rectangle(c, -80, 215, 160, 16);
        Fill(c, s.band.base);
        cairo_move_to(c, -80, 215);
        cairo_line_to(c, 80, 215);
        Line(c, kLine, 2.2);
    });
    // Drawn after the piece is finished, so bows and buttons may stick out past the skirt's edge.
    if (s.over) s.over(cr);
}

// The inner back of the skirt: a darker lining that peeks out under the front hem and between the
// legs, the way the inside of a flared skirt shows.
void SkirtBack(cairo_t* cr, const SkirtStyle& s) {
    // The lining is 0.86 of the hem's half width, which keeps it from showing at the sides. It
    // dips to hemY - 14 in the middle, where a plain front ends at hemY - 6, so a strip 8 units
    // deep stays visible there.
    const double h = s.hemHalf * 0.86, y = s.hemY;
    // Its top stays just above the hem: higher, a flared short skirt's lining shows beside the front
    // above the frill.
    auto lining = [=](cairo_t* c) {
        Smooth(c,
               {{-h + 10, y + 14},
                {h - 10, y + 14},
                {h, y + 2},
                {h * 0.5, y - 12},
                {0, y - 14},
                {-h * 0.5, y - 12},
                {-h, y + 2}},
               true, 0.7);
    };
    // The lining's colour starts from the skirt's own shade and is mixed with the line colour, so
    // a new body tone gives a matching inside without further settings.
    const Rgb inner = draw::Mix(s.body.shade, kLine, 0.18);
    Piece(cr, lining, {inner, draw::Mix(inner, kLine, 0.15), s.body.shade});
}

// Part 1 is the front and part 2 the inner back. Both functions hold their own copy of the style,
// because they run after the local style in Skirts() is gone; a reference here would dangle.
ItemArt Skirt(int uid, const char* name, const SkirtStyle& s) {
    ItemArt item{uid, name, false, {}, {1}, {}};
    item.parts[1] = [s](cairo_t* c, const DrawCtx&) { SkirtFront(c, s); };
    item.parts[2] = [s](cairo_t* c, const DrawCtx&) { SkirtBack(c, s); };
    return item;
}

// Lines fanning from the waist to the hem: pleats.
Deco Pleats(const SkirtStyle& s, int count, Rgb c) {
    return [=](cairo_t* k) {
        for (int i = 1; i < count; ++i) {
            const double f = -1 + 2.0 * i / count;
            cairo_move_to(k, f * 40, 214);
            // Ending 8 below hemY takes the pleats past the sagging middle of a plain hem, so no
            // gap shows at the bottom.
            cairo_line_to(k, f * s.hemHalf, s.hemY - 8);
        }
        Line(k, c, 1.8);
    };
}

// Five petals of radius 0.5r sit on a ring of 0.6r, so the flower reaches 1.1r from its centre:
// 9.9 for r = 9. The petals are filled together, and the centre goes on afterwards to cover the
// place where they meet.
void Flower(cairo_t* cr, P c, double r, Rgb petal, Rgb centre) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        Circle(cr, c + P{std::cos(a) * r * 0.6, std::sin(a) * r * 0.6}, r * 0.5);
    }
    Fill(cr, petal);
    Circle(cr, c, r * 0.32);
    Fill(cr, centre);
}

// Each block sets up a local style and hands it to Skirt(), which copies it. A layer that captures
// s gets the values as they stand at that line, so sizes and tones have to be set before the
// layers that use them.
std::vector<ItemArt> Skirts() {
    std::vector<ItemArt> v;
    {
        SkirtStyle s{MakeTone(0xFFB3CB), 150, 74};
        s.band = MakeTone(0xF48FB0);
        s.pattern = Pleats(s, 8, s.body.shade);
        v.push_back(Skirt(12001, "pleated mini", s));
    }
    {
        SkirtStyle s{MakeTone(0x86AEE0), 158, 62};
        s.band = s.body;
        // The capture copies s before the new pattern is assigned, so the closure holds the style
        // with an empty pattern and not a copy of itself.
        s.pattern = [s](cairo_t* c) {
            Stitches(c, {{-2, 214}, {-2, 168}}, s.body.light);
            Stitches(c, {{-54, 168}, {0, 164}, {54, 168}}, s.body.light);
        };
        s.over = [](cairo_t* c) {
            for (double y : {205.0, 190.0, 175.0}) Button(c, {6, y}, 3, MakeTone(0xF2C45A));
        };
        v.push_back(Skirt(12002, "denim mini", s));
    }
    {
        SkirtStyle s{MakeTone(0xD9C6F5), 158, 104};
        s.band = MakeTone(0xB99CE8);
        s.scallop = true;
        s.pattern = [s](cairo_t* c) {
            for (int row = 0; row < 2; ++row) {  // the layers of tulle
                const double y = 190 - row * 16;
                // Arcs of radius 12 at a spacing of 24 meet edge to edge. The angles cover the
                // lower half of the circle, as y points up, so the arcs hang down like gathered
                // tulle.
                for (double x = -96; x <= 96; x += 24) {
                    // Without a new sub-path cairo_arc would draw a straight line from the end of
                    // the previous arc to the start of this one.
                    cairo_new_sub_path(c);
                    cairo_arc(c, x, y, 12, M_PI * 1.05, M_PI * 1.95);
                }
            }
            Line(c, s.body.shade, 1.8);
            for (const P& p : {P{-50, 176}, P{30, 190}, P{62, 168}, P{-18, 200}, P{-78, 166}}) Glint(c, p, 5);
        };
        s.over = [](cairo_t* c) { Bow(c, {30, 222}, 11, MakeTone(0xFF9EC4)); };
        v.push_back(Skirt(12003, "tulle tutu", s));
    }
    {
        SkirtStyle s{MakeTone(0xE86A6A), 146, 76};
        s.band = MakeTone(0xC94F55);
        s.pattern = [s](cairo_t* c) {
            // The same half-transparent stripes run in both directions, so they come out darker
            // where they cross: two layers at 0.45 cover about 0.70. The thin light stripes follow
            // on top.
            Stripes(c, {-110, 100, 110, 240}, 20, 6, draw::Hex(0x8E2E3E, 0.45), 90);
            Stripes(c, {-110, 100, 110, 240}, 20, 6, draw::Hex(0x8E2E3E, 0.45), 0);
            Stripes(c, {-110, 100, 110, 240}, 20, 1.5, draw::Hex(0xFFE08A, 0.8), 90);
            // Pleats() returns a function, which is called at once with this context. It comes
            // last so the folds stay visible over the plaid.
            Pleats(s, 8, draw::Mix(s.body.shade, kLine, 0.2))(c);
        };
        v.push_back(Skirt(12004, "plaid school skirt", s));
    }
    {
        SkirtStyle s{MakeTone(0xB6E8D2), 62, 98};
        s.band = MakeTone(0x8FD4B6);
        s.pattern = [](cairo_t* c) {
            int i = 0;
            // The start of the inner loop is evaluated once per row, so i counts rows. Odd rows
            // shift by 18, half the spacing of 36: the first row starts at x -100 and the second
            // at -82, which staggers the flowers.
            for (double y = 80; y < 215; y += 30)
                for (double x = -100 + (i++ % 2) * 18; x < 100; x += 36)
                    Flower(c, {x, y}, 9, draw::Hex(0xFFF4F8), draw::Hex(0xFFC95E));
        };
        v.push_back(Skirt(12005, "floral long skirt", s));
    }
    {
        SkirtStyle s{MakeTone(0xFFE07A), 112, 96};
        s.band = MakeTone(0xF5C54E);
        s.pattern = [](cairo_t* c) { Dots(c, {-110, 100, 110, 230}, 22, 5, kWhite); };
        s.over = [](cairo_t* c) { Bow(c, {-32, 222}, 12, MakeTone(0xFF8A80)); };
        v.push_back(Skirt(12006, "polka-dot circle skirt", s));
    }
    {
        SkirtStyle s{MakeTone(0xFFFFFF), 150, 78};
        s.band = MakeTone(0xFF9EB5);
        s.pattern = [](cairo_t* c) { Gingham(c, {-110, 100, 110, 240}, 14, draw::Hex(0xFF7E9A, 0.42)); };
        s.over = [](cairo_t* c) { Bow(c, {0, 222}, 11, MakeTone(0xFF7E9A)); };
        v.push_back(Skirt(12013, "gingham mini", s));
    }
    {
        SkirtStyle s{MakeTone(0xA9D6F5), 96, 90};
        s.band = MakeTone(0x7FB8E6);
        s.pattern = [](cairo_t* c) {
            // The box has to cover the lowest point of the hem, which is 96 - 6 = 90 here. A
            // longer skirt needs a lower box, or a bare strip appears at the bottom.
            Stripes(c, {-110, 90, 110, 240}, 24, 9, draw::Hex(0xFFFFFF, 0.85), 90);
        };
        v.push_back(Skirt(12014, "striped A-line skirt", s));
    }
    {
        SkirtStyle s{MakeTone(0x59629E), 128, 92};
        s.band = MakeTone(0x464E86);
        s.scallop = true;
        s.pattern = [](cairo_t* c) { StarPrint(c, {-110, 100, 110, 230}, 26, 5, draw::Hex(0xFFE27A)); };
        v.push_back(Skirt(12015, "starry scallop skirt", s));
    }
    {
        SkirtStyle s{MakeTone(0xFFD1A8), 112, 100};
        s.band = MakeTone(0xF5B07E);
        s.pattern = [s](cairo_t* c) {
            // Seams and gathers are stroked separately because their colours differ. The short
            // ticks run from 2 to 14 below the seam, so the fabric looks gathered where the next
            // tier hangs from it.
            for (double y : {186.0, 150.0}) {  // the seams between the tiers, each gathered
                cairo_move_to(c, -110, y);
                cairo_line_to(c, 110, y);
                Line(c, kLine, 2);
                for (double x = -100; x <= 100; x += 12) {
                    cairo_move_to(c, x, y - 2);
                    cairo_line_to(c, x + 2, y - 14);
                }
                Line(c, s.body.shade, 1.4);
            }
        };
        v.push_back(Skirt(12016, "tiered ruffle skirt", s));
    }
    return v;
}

// ---- pants ----

struct PantsStyle {
    Tone body{};
    // grow is how far the fabric stands off the body and goes to both seat and legs, so they match
    // at the hip. flare goes to the legs alone.
    double hemY = 150, grow = 4.5, flare = 0;
    // It runs once for the seat and once per leg, and the leg runs go through OnLeg, so an uneven
    // pattern comes out mirrored on the other leg.
    Deco pattern{};  // inside every piece, figure space (left leg space for the legs)
    Deco seat{};     // on top of the seat
    Deco leg{};      // on top of the left leg
    double seatTop = kWaistTop;
    Tone band{};
};

// The seat is drawn straight in figure space, without mirroring, so decorations on it must draw
// both sides themselves.
void PantsSeat(cairo_t* cr, const PantsStyle& s) {
    Piece(
        cr, [&](cairo_t* c) { garment::Seat(c, s.seatTop, s.grow); }, s.body,
        [&](cairo_t* c) {
            if (s.pattern) s.pattern(c);
            // The band fills the top 14 units, 215 to 229 by default, and hides the pattern there.
            // Its position follows seatTop, so a lower seat takes its band along.
            cairo_rectangle(c, -80, s.seatTop - 14, 160, 14);
            Fill(c, s.band.base);
            cairo_move_to(c, -80, s.seatTop - 14);
            cairo_line_to(c, 80, s.seatTop - 14);
            Line(c, kLine, 2.2);
        });
    if (s.seat) s.seat(cr);
}

// Draws one leg from the bottom up: hip disc, trouser leg with its pattern, then extras such as
// cuffs and pockets. The disc has no outline because its edge would otherwise show across the
// thigh.
void PantsLeg(cairo_t* cr, const PantsStyle& s, int sign) {
    OnLeg(cr, sign, [&](cairo_t* c) {
        // A disc of the fabric round the hip joint, under the seat: it turns with the leg and stays
        // the same shape, so a kick opens no notch between the seat and the leg.
        PieceNoLine(
            c, [](cairo_t* k) { Circle(k, body::kHipL, 21); }, s.body);
        Piece(
            c, [&](cairo_t* k) { garment::TrouserLeg(k, s.hemY, s.grow, s.flare); }, s.body,
            [&](cairo_t* k) {
                if (s.pattern) s.pattern(k);
            });
        if (s.leg) s.leg(c);
    });
}

// Part 1 is the seat, part 2 the leg with sign -1 and part 3 the one with sign 1. With legs false
// the leg parts are left out. The style is copied into each function because they outlive the
// caller's local.
ItemArt Pants(int uid, const char* name, const PantsStyle& s, bool legs = true) {
    ItemArt item{uid, name, false, {}, {}, {}};
    item.parts[1] = [s](cairo_t* c, const DrawCtx&) { PantsSeat(c, s); };
    if (legs) {
        item.parts[2] = [s](cairo_t* c, const DrawCtx&) { PantsLeg(c, s, -1); };
        item.parts[3] = [s](cairo_t* c, const DrawCtx&) { PantsLeg(c, s, 1); };
    }
    return item;
}

// A turned-up cuff at the hem of a leg.
Deco Cuff(double hemY, double grow, double flare, const Tone& tone, double height = 10) {
    return [=](cairo_t* c) {
        // The band overlaps the hem by 1 below and stands 1.5 outside the fabric. For the denim
        // shorts that means 147 to 158 in height and a growth of 4.5 + 2 + 1.5 = 8.
        Piece(c, [=](cairo_t* k) { garment::LegBand(k, hemY + height, hemY - 1, grow + flare + 1.5); }, tone,
              {}, {2, -2});
    };
}

// Scalloped lace along the bottom of a band around the left leg at height y.
void LegLace(cairo_t* cr, double y, double grow, const Tone& tone) {
    const double cx = LegCentreX(y), r = LegHalfWidth(y) + grow;
    // Spreads five circles evenly, the outer ones 2 units inside the band's edges. With r = 20
    // they sit at -18, -9, 0, 9 and 18 from the leg's centre.
    for (int i = 0; i < 5; ++i) Circle(cr, {cx - r + 2 + i * (2 * r - 4) / 4.0, y}, 5);
    // The outline is stroked first at double width and the path kept for the fill. The fill then
    // covers the inner half and the arcs inside neighbouring circles, leaving a single scalloped
    // edge.
    LineKeep(cr, kLine, kDetailWidth * 2);
    Fill(cr, tone.base);
}

// The bare pants: white bloomers with lace at the legs.
ItemArt BarePants() {
    const Tone white = MakeTone(0xFFFDF9), pink = MakeTone(0xFFB7CC);
    ItemArt item{13000, "bare pants", false, {}, {}, {}};
    item.parts[1] = [=](cairo_t* c, const DrawCtx&) {
        Piece(
            c, [](cairo_t* k) { garment::Seat(k, 216, 3.5); }, white);
        Bow(c, {0, 210}, 6, pink, 0, false);
    };
    // Side 1 becomes part 2 with sign -1, and side 2 becomes part 3 with sign 1.
    for (int side : {1, 2}) {
        const int sign = side == 1 ? -1 : 1;
        item.parts[1 + side] = [=](cairo_t* c, const DrawCtx&) {
            OnLeg(c, sign, [&](cairo_t* k) {
                // The lace goes first so the leg band covers its upper edge: the circles span 161
                // to 171 and the band begins at 168, which leaves the scallops hanging below.
                LegLace(k, 166, 3, white);
                Piece(
                    k, [](cairo_t* q) { garment::LegBand(q, 200, 168, 4.5); }, white,
                    [](cairo_t* q) {
                        cairo_move_to(q, -44, 176);
                        cairo_line_to(q, 0, 176);
                        Line(q, draw::Hex(0xFFB7CC), 2);
                    });
            });
        };
    }
    return item;
}

std::vector<ItemArt> PantsItems() {
    std::vector<ItemArt> v;
    {
        PantsStyle s{MakeTone(0x8DB4E2), 148, 4.5, 2};
        s.band = s.body;
        s.seat = [s](cairo_t* c) {
            Stitches(c, {{4, 214}, {6, 186}, {0, 176}}, s.body.light);
            Button(c, {4, 222}, 3.2, MakeTone(0xF2C45A));
            // The seat is not mirrored, so k draws the pocket stitching on both sides.
            for (int k : {-1, 1})
                Stitches(c, {{k * 44.0, 212}, {k * 36.0, 196}, {k * 24.0, 212}}, s.body.light);
        };
        s.leg = Cuff(148, s.grow, s.flare, MakeTone(0xA9C8EE));
        v.push_back(Pants(13001, "denim shorts", s));
    }
    {
        PantsStyle s{MakeTone(0xFFB3CB), 34, 5.5, 0};
        s.band = MakeTone(0xF48FB0);
        s.seat = [](cairo_t* c) {
            for (int k : {-1, 1}) {
                // The cord's path is built twice because stroking uses it up. A dark stroke of 4.2
                // under a white one of 2 leaves an outline of 1.1 on either side.
                cairo_move_to(c, k * 3, 218);
                cairo_curve_to(c, k * 6, 206, k * 10, 200, k * 8, 194);
                Line(c, kLine, 4.2);
                cairo_move_to(c, k * 3, 218);
                cairo_curve_to(c, k * 6, 206, k * 10, 200, k * 8, 194);
                Line(c, kWhite, 2);
            }
        };
        s.leg = [s](cairo_t* c) {
            Piece(
                c, [](cairo_t* k) { garment::LegBand(k, 46, 30, 5.5); }, s.band,
                [](cairo_t* k) {
                    for (double x = -36; x <= -14; x += 4) {
                        cairo_move_to(k, x, 45);
                        cairo_line_to(k, x, 31);
                    }
                    Line(k, draw::Hex(0xD9708F), 1.2);
                },
                {2, -2});
        };
        v.push_back(Pants(13002, "pink joggers", s));
    }
    {
        // Puffy shorts with no legs of their own: the bare bloomers' lace shows under them.
        const Tone lilac = MakeTone(0xD9C2F2);
        // This item builds its seat by hand and takes just the body and band tones from the style,
        // so the hem of 0 has no effect on the drawing.
        PantsStyle s{lilac, 0};
        s.band = MakeTone(0xC4A6EC);
        ItemArt item{13003, "pumpkin shorts", false, {}, {}, {}};
        item.parts[1] = [s](cairo_t* c, const DrawCtx&) {
            auto puff = [](cairo_t* k) {
                Smooth(k,
                       {{-44, kWaistTop},
                        {-58, 208},
                        {-60, 192},
                        {-50, 180},
                        {-30, 182},
                        {-14, 176},
                        {0, 180},
                        {14, 176},
                        {30, 182},
                        {50, 180},
                        {60, 192},
                        {58, 208},
                        {44, kWaistTop},
                        {0, kWaistTop + 1}},
                       true, 0.7);
            };
            Piece(c, puff, s.body, [&](cairo_t* k) {
                for (double x : {-36.0, -14.0, 14.0, 36.0}) {
                    // The creases start narrower at the waist, bulge a little and end at x. For x
                    // = 36 that is 25.2, then 37.8, then 36, which makes the fabric look puffed.
                    cairo_move_to(k, x * 0.7, 216);
                    cairo_curve_to(k, x * 1.05, 204, x * 1.05, 192, x, 180);
                }
                Line(k, s.body.shade, 1.8);
                // Same band as in PantsSeat, repeated because this outline is not drawn by it. It
                // follows the creases so their upper ends at 216 are covered.
                cairo_rectangle(k, -80, kWaistTop - 14, 160, 14);
                Fill(k, s.band.base);
                cairo_move_to(k, -80, kWaistTop - 14);
                cairo_line_to(k, 80, kWaistTop - 14);
                Line(k, kLine, 2.2);
            });
            Bow(c, {-30, 220}, 8, MakeTone(0xFFD65A), 0, false);
        };
        v.push_back(item);
    }
    {
        PantsStyle s{MakeTone(0xC9A27E), 32, 5, 3};
        s.band = MakeTone(0xA9825E);
        s.pattern = [](cairo_t* c) {
            // The box reaches down to 10 because this pattern also fills the long legs, whose hem
            // is at 32.
            Stripes(c, {-110, 10, 110, 240}, 22, 5, draw::Hex(0x7A5238, 0.35), 90);
            Stripes(c, {-110, 10, 110, 240}, 22, 5, draw::Hex(0x7A5238, 0.35), 0);
            Stripes(c, {-110, 10, 110, 240}, 22, 1.2, draw::Hex(0xFFF1C8, 0.7), 90);
        };
        s.leg = [](cairo_t* c) {
            // The crease is a straight line between the leg's centres at two heights, so it
            // follows the slant of the leg.
            cairo_move_to(c, LegCentreX(170), 170);
            cairo_line_to(c, LegCentreX(40), 40);
            Line(c, draw::Hex(0x8E6A4E), 1.6);
        };
        v.push_back(Pants(13004, "plaid trousers", s));
    }
    {
        PantsStyle s{MakeTone(0x6C5A8C), 108, 2.5, 0};
        s.band = MakeTone(0x594878);
        s.pattern = [](cairo_t* c) {
            // On the seat both lines show, one per hip. In left leg space the line with positive x
            // falls outside the leg piece, so one side stripe remains.
            for (int k : {-1, 1}) {
                cairo_move_to(c, k * 50.0, 214);
                cairo_line_to(c, k * 48.0, 160);
            }
            Line(c, draw::Hex(0xF7A8D0), 3);
        };
        s.leg = [](cairo_t* c) {
            // Carries the side stripe on down the outer edge of the leg, just outside the bare
            // leg's width. It starts at 200, above the end of the seat's stripe at 160, so the two
            // overlap without a gap.
            cairo_move_to(c, LegCentreX(200) - LegHalfWidth(200) - 1, 200);
            cairo_line_to(c, LegCentreX(110) - LegHalfWidth(110) - 1, 112);
            Line(c, draw::Hex(0xF7A8D0), 3);
        };
        v.push_back(Pants(13005, "bike shorts", s));
    }
    {
        PantsStyle s{MakeTone(0x6F95CF), 28, 6, 13};
        s.band = s.body;
        s.seat = [s](cairo_t* c) {
            Stitches(c, {{4, 214}, {6, 186}, {0, 176}}, s.body.light);
            Button(c, {4, 222}, 3.2, MakeTone(0xF2C45A));
        };
        s.leg = [s](cairo_t* c) {
            // LegHalfWidth depends on height alone and does not include the flare, so the lower
            // end near the wide hem uses a fixed offset of 26 instead.
            Stitches(c, {{LegCentreX(196) - LegHalfWidth(196) - 2, 196}, {LegCentreX(40) - 26, 40}},
                     s.body.light);
        };
        v.push_back(Pants(13006, "wide-leg jeans", s));
    }
    {
        PantsStyle s{MakeTone(0xCDBE8C), 124, 6.5, 3};
        s.band = MakeTone(0xB5A474);
        s.leg = [s](cairo_t* c) {
            Piece(
                c,
                [](cairo_t* k) {
                    RoundBox(k, {-52, 136, -30, 164}, 4);
                },
                s.body,
                [&](cairo_t* k) {
                    // The pocket's flap is wider and taller than the pocket itself, so it fills
                    // the top from edge to edge once trimmed to the piece.
                    cairo_rectangle(k, -54, 156, 26, 10);
                    Fill(k, s.body.shade);
                },
                {1.5, -1.5}, kDetailWidth);
            // The cuff ends at 124 + 8 = 132, which leaves 4 units below the pocket at 136.
            // Raising the hem or the cuff's height would make them collide.
            Cuff(124, s.grow, s.flare, s.band, 8)(c);
        };
        v.push_back(Pants(13007, "cargo shorts", s));
    }
    {
        PantsStyle s{MakeTone(0xFFFFFF), 150, 4.5, 3};
        s.band = MakeTone(0xFFB3C7);
        s.pattern = [](cairo_t* c) { Gingham(c, {-110, 100, 110, 240}, 14, draw::Hex(0xF06E8E, 0.4)); };
        s.leg = Cuff(150, s.grow, s.flare, MakeTone(0xFFB3C7));
        v.push_back(Pants(13013, "gingham shorts", s));
    }
    {
        PantsStyle s{MakeTone(0x4F5A8E), 30, 2.2, 0};
        s.band = MakeTone(0x3F4878);
        s.pattern = [](cairo_t* c) {
            for (int k : {-1, 1}) {
                cairo_move_to(c, k * 52.0, 216);
                cairo_line_to(c, k * 50.0, 150);
            }
            Line(c, draw::Hex(0xFFFFFF), 2.6);
        };
        s.leg = [](cairo_t* c) {
            cairo_move_to(c, LegCentreX(200) - LegHalfWidth(200), 200);
            cairo_line_to(c, LegCentreX(34) - LegHalfWidth(34), 34);
            Line(c, draw::Hex(0xFFFFFF), 2.6);
        };
        v.push_back(Pants(13014, "track leggings", s));
    }
    {
        PantsStyle s{MakeTone(0xF2D48A), 96, 7, 9};
        s.band = MakeTone(0xE0BC66);
        s.pattern = [](cairo_t* c) { StarPrint(c, {-110, 60, 110, 240}, 28, 4.5, draw::Hex(0xFFFFFF, 0.9)); };
        s.seat = [](cairo_t* c) { Bow(c, {0, 216}, 8, MakeTone(0xFF8A80), 0, false); };
        v.push_back(Pants(13015, "star culottes", s));
    }
    return v;
}

// ---- socks ----

struct SockStyle {
    Tone body{};
    // Trimmings in over repeat this height as a literal, so changing top means changing their
    // numbers too.
    double top = 40;
    Deco pattern{};  // inside, left leg space
    Deco over{};     // on top, left leg space
};

// There is no seat here, so parts 1 and 2 are the two legs, unlike in Pants(). The style is taken
// by value and copied into both functions, which run after this call has ended.
ItemArt Socks(int uid, const char* name, SockStyle s) {
    ItemArt item{uid, name, false, {}, {}, {}};
    for (int side : {1, 2}) {
        const int sign = side == 1 ? -1 : 1;
        item.parts[side] = [s, sign](cairo_t* c, const DrawCtx&) {
            OnLeg(c, sign, [&](cairo_t* k) {
                const std::vector<Shape> shapes = garment::SockShapes(s.top, 1.8);
                // Leg and foot are joined into one silhouette, so no outline shows where the
                // shapes meet.
                shape::Union(k, shapes, s.body);
                // The pattern is clipped to the shapes one at a time, so it is painted twice
                // wherever they overlap. That is invisible with opaque colours, but a
                // half-transparent pattern would come out stronger there.
                if (s.pattern)
                    for (const Shape& sh : shapes) Clipped(k, sh, s.pattern);
                if (s.over) s.over(k);
            });
        };
    }
    return item;
}

// The band grows by 2.6 where the sock itself grows by 1.8, so it stands slightly proud, and it
// rises 1 above top to hide the sock's edge. The ribs span x -50 to 0 and rely on the piece to
// trim them.
void SockTopBand(cairo_t* cr, double top, const Tone& tone, double height = 8) {
    Piece(
        cr, [=](cairo_t* k) { garment::LegBand(k, top + 1, top - height, 2.6); }, tone,
        [&](cairo_t* k) {
            for (double x = -50; x <= 0; x += 4) {
                cairo_move_to(k, x, top);
                cairo_line_to(k, x, top - height);
            }
            Line(k, tone.shade, 1.1);
        },
        {1.5, -1.5});
}

std::vector<ItemArt> SocksItems() {
    std::vector<ItemArt> v;
    {
        const Tone white = MakeTone(0xFFFFFF);
        SockStyle s{white, 44};
        s.over = [white](cairo_t* c) { LegLace(c, 44, 3, white); };
        v.push_back(Socks(14001, "frilly ankle socks", s));
    }
    {
        const Tone white = MakeTone(0xFFFFFF), pink = MakeTone(0xFF9EC0);
        SockStyle s{white, 112};
        s.pattern = [pink](cairo_t* c) { Stripes(c, {-60, -10, 10, 120}, 16, 8, pink.base); };
        s.over = [white](cairo_t* c) { SockTopBand(c, 112, white); };
        v.push_back(Socks(14002, "striped knee socks", s));
    }
    {
        const Tone navy = MakeTone(0x46548F);
        SockStyle s{navy, 114};
        s.over = [navy](cairo_t* c) {
            SockTopBand(c, 114, navy);
            Bow(c, {-40, 104}, 8, MakeTone(0xFFFFFF), 0, true);
        };
        v.push_back(Socks(14003, "navy knee socks", s));
    }
    {
        const Tone yellow = MakeTone(0xFFE27A);
        SockStyle s{yellow, 60};
        s.over = [yellow](cairo_t* c) {
            SockTopBand(c, 60, yellow, 7);
            // Drawn in order: the berry with its seeds inside, then the leaf on top, so the leaf
            // overlaps the berry's edge.
            Piece(
                c,
                [](cairo_t* k) {
                    Heart(k, {-28, 42}, 13, 180);
                },
                MakeTone(0xFF6F7D),
                [](cairo_t* k) {
                    for (const P& p : {P{-31, 42}, P{-25, 40}, P{-28, 46}}) Circle(k, p, 0.9);
                    Fill(k, draw::Hex(0xFFF2A8));
                },
                {1, -1}, 1.8);
            Piece(
                c,
                [](cairo_t* k) {
                    Ellipse(k, {-28, 50}, 4.5, 2.2);
                },
                MakeTone(0x6FC48A), {}, {0.5, -0.5}, 1.4);
        };
        v.push_back(Socks(14004, "strawberry socks", s));
    }
    {
        const Tone lilac = MakeTone(0xC9B3F0), white = MakeTone(0xFFFFFF);
        SockStyle s{lilac, 150};
        s.over = [white](cairo_t* c) {
            // The band covers the top edge of the sock at 150. The lace follows at 139 with
            // circles of radius 5, so it overlaps the band's lower edge at 140 and hides the join.
            Piece(c, [](cairo_t* k) { garment::LegBand(k, 151, 140, 2.6); }, white, {}, {1, -1});
            LegLace(c, 139, 2.2, white);
        };
        v.push_back(Socks(14005, "lace thigh-highs", s));
    }
    {
        const Tone mint = MakeTone(0xA8E6CF);
        SockStyle s{mint, 70};
        s.pattern = [](cairo_t* c) { Dots(c, {-60, -10, 10, 80}, 12, 2.6, kWhite); };
        s.over = [mint](cairo_t* c) { SockTopBand(c, 70, mint); };
        v.push_back(Socks(14006, "polka-dot crew socks", s));
    }
    {
        const Tone pink = MakeTone(0xFFC2D6);
        SockStyle s{pink, 110};
        s.over = [pink](cairo_t* c) {
            SockTopBand(c, 110, pink);
            for (double y : {86.0, 56.0})
                Piece(
                    c,
                    [y](cairo_t* k) {
                        Heart(k, {-30, y}, 10);
                    },
                    MakeTone(0xF2566E), {}, {1, -1}, 1.8);
        };
        v.push_back(Socks(14009, "heart knee socks", s));
    }
    {
        const Tone grey = MakeTone(0xD8D2E0), red = MakeTone(0xE8505B);
        SockStyle s{grey, 72};
        s.pattern = [grey](cairo_t* c) {
            for (double x = -60; x <= 10; x += 5) {
                cairo_move_to(c, x, -10);
                cairo_line_to(c, x, 80);
            }
            Line(c, grey.shade, 1.2);
        };
        s.over = [=](cairo_t* c) {
            SockTopBand(c, 72, grey, 10);
            // The red stripe starts at 62, exactly where the top band of height 10 ends below 72.
            // Changing either number opens a gap or an overlap.
            Piece(
                c, [](cairo_t* k) { garment::LegBand(k, 62, 57, 2.6); }, red, {}, {1, -1}, 1.6);
        };
        v.push_back(Socks(14010, "sporty rib socks", s));
    }
    return v;
}

// ---- shoes ----

struct ShoeStyle {
    Tone body{};
    double shaftTop = 0;  // boots: the shaft's top; 0 = a low shoe
    double openTop = 20;  // a low shoe covers the foot up to here
    Tone sole{};
    Deco over{};  // on top, left foot space
};

// Collects the shoe's shapes first and then paints in passes: ink, fabric, sole, trimmings. Parts
// 1 and 2 are the two feet, as for the socks.
ItemArt Shoes(int uid, const char* name, ShoeStyle s) {
    ItemArt item{uid, name, false, {}, {}, {}};
    for (int side : {1, 2}) {
        const int sign = side == 1 ? -1 : 1;
        item.parts[side] = [s, sign](cairo_t* c, const DrawCtx&) {
            OnLeg(c, sign, [&](cairo_t* k) {
                std::vector<Shape> shapes;
                // A positive shaftTop picks the boot: a shaft along the leg plus the whole foot.
                // openTop is then ignored, which is why the boots pass 0 for it.
                if (s.shaftTop > 0) {
                    shapes.push_back(
                        [s](cairo_t* q) { Smooth(q, LegOutline(s.shaftTop, 22, 4, 1, 6), true, 0.4); });
                    shapes.push_back([](cairo_t* q) { shape::Foot(q, -1, 4); });
                } else {
                    // A low shoe: the foot's outline cut off across the instep.
                    shapes.push_back([s](cairo_t* q) {
                        cairo_save(q);
                        cairo_rectangle(q, -70, -20, 80, s.openTop + 20);
                        cairo_clip(q);
                        shape::Foot(q, -1, 3.6);
                        cairo_restore(q);
                        // The rim bows upward over the instep. With openTop 20 it goes from 14 at
                        // the sides through 20 to 22 in the middle.
                        std::vector<P> pts = {{-49.5, s.openTop - 6},
                                              {-42, s.openTop},
                                              {-28, s.openTop + 2},
                                              {-14, s.openTop},
                                              {-7.5, s.openTop - 6},
                                              {-6, 0},
                                              {-50, 0}};
                        Smooth(q, pts, true, 0.3);
                    });
                }
                // All the ink goes down before any fabric. The fills then cover the inner half of
                // the double-width strokes and any line crossing another shape, so shaft and foot
                // share one outline. Stroking and filling shape by shape would leave a seam at the
                // ankle.
                for (const Shape& sh : shapes) {
                    // Clears leftover points, so the stroke covers this shape alone.
                    cairo_new_path(k);
                    sh(k);
                    Line(k, kLine, kLineWidth * 2);
                }
                for (const Shape& sh : shapes) PieceNoLine(k, sh, s.body);
                // The sole.
                Clipped(
                    k, [](cairo_t* q) { shape::Foot(q, -1, 4); },
                    [&](cairo_t* q) {
                        // The sole colour is a plain rectangle up to y 6, and the clip to the foot
                        // gives it its shape. The line at 6 separates it from the upper.
                        cairo_rectangle(q, -70, -20, 80, 26);
                        Fill(q, s.sole.base);
                        cairo_move_to(q, -70, 6);
                        cairo_line_to(q, 10, 6);
                        Line(q, kLine, 2);
                    });
                // Not clipped, so straps, fluff and ribbons may reach past the shoe onto the leg.
                if (s.over) s.over(k);
            });
        };
    }
    return item;
}

std::vector<ItemArt> ShoesItems() {
    std::vector<ItemArt> v;
    {
        const Tone red = MakeTone(0xE85A6A);
        ShoeStyle s{red, 0, 20, MakeTone(0xA8404E)};
        s.over = [red](cairo_t* c) {
            // The strap lies at 24 to 30, above the shoe's opening at about 20, so it crosses the
            // bare instep. The button at y 27 sits at the middle of its height.
            Piece(
                c,
                [](cairo_t* k) {
                    Smooth(k, {{-46, 30}, {-10, 30}, {-10, 24}, {-46, 24}}, true, 0.2);
                },
                red, {}, {1, -1}, 2.2);
            Button(c, {-16, 27}, 3, MakeTone(0xFFE08A));
            Glint(c, {-38, 14}, 4);
        };
        v.push_back(Shoes(15001, "red mary janes", s));
    }
    {
        const Tone white = MakeTone(0xFFFFFF), pink = MakeTone(0xFF8DB4);
        // A shaftTop of 38 sends these sneakers through the boot branch, which makes them high
        // enough for the laces up to 33.
        ShoeStyle s{white, 38, 0, MakeTone(0xF2EEF4)};
        s.over = [pink](cairo_t* c) {
            for (double y : {30.0, 22.0, 14.0}) {
                // Two strokes with swapped heights make one flat cross of the laces, 3 units tall.
                cairo_move_to(c, -36, y);
                cairo_line_to(c, -20, y + 3);
                cairo_move_to(c, -36, y + 3);
                cairo_line_to(c, -20, y);
            }
            Line(c, kLine, 1.8);
            cairo_move_to(c, -48, 12);
            cairo_curve_to(c, -44, 20, -38, 22, -30, 22);
            Line(c, pink.base, 3.4);
        };
        v.push_back(Shoes(15002, "white sneakers", s));
    }
    {
        const Tone pink = MakeTone(0xF7A6C4), fluff = MakeTone(0xFFFFFF);
        ShoeStyle s{pink, 58, 0, MakeTone(0xC46C8E)};
        s.over = [fluff](cairo_t* c) {
            // The circles are 10.5 apart with a radius of 6.5, so they overlap into one fluffy
            // edge centred on the shaft's top at 58. Stroking before filling hides the arcs
            // between them.
            for (int i = 0; i < 5; ++i) Circle(c, {-49.0 + i * 10.5, 58}, 6.5);
            LineKeep(c, kLine, kLineWidth * 2);
            Fill(c, fluff.base);
            for (int i = 0; i < 3; ++i) Circle(c, {-32.0, 46 - i * 9.0}, 2);
            Fill(c, draw::Hex(0xFFFFFF));
        };
        v.push_back(Shoes(15003, "fluffy ankle boots", s));
    }
    {
        const Tone brown = MakeTone(0xA8734E);
        ShoeStyle s{brown, 92, 0, MakeTone(0x6E4832)};
        s.over = [brown](cairo_t* c) {
            // The cuff runs from 80 to 96 and so covers the top edge of the shaft at 92.
            Piece(c, [](cairo_t* k) { garment::LegBand(k, 96, 80, 5.5); }, MakeTone(0xC28D64), {}, {2, -2});
            Stitches(c, {{-20, 76}, {-19, 40}}, brown.light);
        };
        v.push_back(Shoes(15004, "tall boots", s));
    }
    {
        const Tone pink = MakeTone(0xFFC4D6);
        ShoeStyle s{pink, 0, 16, MakeTone(0xE99AB4)};
        s.over = [pink](cairo_t* c) {
            // All the dark strokes come before the coloured ones, so crossing ribbons merge
            // without ink lines over each other. Widths of 4.4 and 2.4 leave an outline of 1 on
            // either side. The loop below repeats the same coordinates and must change together
            // with this one.
            for (int i = 0; i < 3; ++i) {  // ribbons wound up the ankle
                const double y = 26 + i * 12;
                cairo_move_to(c, -44, y);
                cairo_line_to(c, -10, y + 8);
                cairo_move_to(c, -10, y);
                cairo_line_to(c, -42, y + 9);
            }
            Line(c, kLine, 4.4);
            for (int i = 0; i < 3; ++i) {
                const double y = 26 + i * 12;
                cairo_move_to(c, -44, y);
                cairo_line_to(c, -10, y + 8);
                cairo_move_to(c, -10, y);
                cairo_line_to(c, -42, y + 9);
            }
            Line(c, pink.base, 2.4);
            Bow(c, {-26, 16}, 7, pink, 0, false);
        };
        v.push_back(Shoes(15005, "ribbon ballet flats", s));
    }
    {
        const Tone yellow = MakeTone(0xFFD95A);
        ShoeStyle s{yellow, 80, 0, MakeTone(0xD9A63A)};
        s.over = [yellow](cairo_t* c) {
            cairo_move_to(c, -40, 70);
            cairo_line_to(c, -41, 36);
            Line(c, yellow.light, 4);
            // Covers the boot's upper edge at 80, and comes after the highlight so that it stays
            // on top.
            Piece(c, [](cairo_t* k) { garment::LegBand(k, 82, 74, 5); }, MakeTone(0xFFB347), {}, {1.5, -1.5});
        };
        v.push_back(Shoes(15006, "rain boots", s));
    }
    {
        const Tone black = MakeTone(0x4A3A44);
        ShoeStyle s{black, 0, 22, MakeTone(0x2E2430)};
        s.over = [black](cairo_t* c) {
            // The strap is drawn before the round buckle, which is centred on it at y 17.5 and
            // slightly overlaps its edges with a diameter of 6.8.
            Piece(
                c,
                [](cairo_t* k) {
                    RoundBox(k, {-42, 14, -14, 21}, 3);
                },
                black, {}, {1, -1}, 2);
            Piece(
                c,
                [](cairo_t* k) {
                    Circle(k, {-28, 17.5}, 3.4);
                },
                MakeTone(0xF2C45A), {}, {0.6, -0.6}, 1.6);
            Glint(c, {-40, 10}, 3.4, draw::Hex(0xB9A9C2));
        };
        v.push_back(Shoes(15007, "loafers", s));
    }
    {
        const Tone lilac = MakeTone(0xCDB8F2), white = MakeTone(0xFFFFFF);
        ShoeStyle s{lilac, 0, 24, white};
        s.over = [=](cairo_t* c) {
            // A chunky sneaker: a white toe cap and a star on the side.
            Piece(
                c,
                [](cairo_t* k) {
                    Smooth(k, {{-50, 4}, {-50, 14}, {-40, 18}, {-34, 8}}, true, 0.5);
                },
                white, {}, {1, -1}, 2);
            Piece(
                c,
                [](cairo_t* k) {
                    Star(k, {-22, 14}, 6, 2.6);
                },
                MakeTone(0xFFD65A), {}, {0.6, -0.6}, 1.6);
        };
        v.push_back(Shoes(15011, "star sneakers", s));
    }
    return v;
}

}  // namespace

// Gathers the items in a fixed order: skirts, pants, socks, shoes and lastly the bare pants. The
// result is not sorted by uid, since 13000 comes at the end.
std::vector<ItemArt> BottomItems() {
    std::vector<ItemArt> v = Skirts();
    // The builders share one signature, so their addresses fit in one list. The vector returned by
    // more() lives until the inner loop ends, so its items can be moved out, which avoids copying
    // the drawing functions and the styles they hold.
    for (auto* more : {&PantsItems, &SocksItems, &ShoesItems})
        for (ItemArt& i : more()) v.push_back(std::move(i));
    v.push_back(BarePants());
    return v;
}

}  // namespace contentgen::character
