// Tops: the shirts (torso, upper sleeves, forearm sleeves, collar), the outer garments (open
// front, elbow-length sleeves) and the bare shirt. All are cut from garment::TopCut and the arm
// pieces, so any shirt fits under any outer and over any bottom.
#include <cmath>

#include "character_garment.h"
#include "character_items.h"
#include "character_rig.h"
#include "character_shapes.h"

namespace contentgen::character {

namespace {

using garment::OuterCut;
using garment::TopCut;
using Deco = std::function<void(cairo_t*)>;
constexpr Rgb kWhite = {1, 1, 1, 1};

// Runs `draw` in the left arm's space, mirrored for the right arm.
void OnArm(cairo_t* cr, int sign, const Deco& draw) {
    // MirrorFor alters the matrix, so the save and restore pair keeps the flip from leaking into
    // whatever is drawn next. draw can use left-arm coordinates for both arms.
    cairo_save(cr);
    shape::MirrorFor(cr, sign);
    draw(cr);
    cairo_restore(cr);
}

// ---- collars and trims ----

std::vector<P> NecklineCurve(const TopCut& c, double offset) {
    // Points along the neck hole from left to right, pushed away from the neck by `offset`.
    const P centre = {0, 320};
    // The points hang below centre, so p - centre points down and out of the neck hole, and a
    // positive offset lowers the curve. With neckDip 8 the middle point is (0, 299), 21 below
    // centre; an offset of 4.2 moves it to y 294.8 and -2.8 to 301.8.
    std::vector<P> pts = {{-c.neckHalf - 1, 308},
                          {-c.neckHalf * 0.75, 307 - c.neckDip * 0.6},
                          {-c.neckHalf * 0.4, 307 - c.neckDip * 0.95},
                          {0, 307 - c.neckDip},
                          {c.neckHalf * 0.4, 307 - c.neckDip * 0.95},
                          {c.neckHalf * 0.75, 307 - c.neckDip * 0.6},
                          {c.neckHalf + 1, 308}};
    for (P& p : pts) {
        const P d = p - centre;
        // l cannot be zero while every point stays below y 320, which holds for any neckDip above
        // -13.
        const double l = std::hypot(d.x, d.y);
        p = p + d * (offset / l);
    }
    return pts;
}

void RibCollar(cairo_t* cr, const TopCut& cut, const Tone& tone, double width = 7) {
    // The band straddles the neckline, six tenths of its width outside and four tenths inside: the
    // default 7 gives 4.2 and 2.8.
    std::vector<P> outer = NecklineCurve(cut, width * 0.6), inner = NecklineCurve(cut, -width * 0.4);
    std::vector<P> band = outer;
    // Appending the inner curve backwards turns the two open curves into one closed ring; in
    // forward order the outline would cross itself.
    band.insert(band.end(), inner.rbegin(), inner.rend());
    auto shape = [band](cairo_t* c) { Smooth(c, band, true, 0.5); };
    Piece(
        cr, shape, tone,
        [&](cairo_t* c) {
            // The first and last points are skipped, which leaves five ribs for the seven points.
            // Running each from 0.15 to 0.85 of the way across keeps its ends off the collar's
            // edges.
            for (size_t i = 1; i + 1 < outer.size(); ++i) {
                const P a = Lerp(outer[i], inner[i], 0.15), b = Lerp(outer[i], inner[i], 0.85);
                cairo_move_to(c, a.x, a.y);
                cairo_line_to(c, b.x, b.y);
            }
            Line(c, tone.shade, 1.4);
        },
        {2, -2}, kLineWidth * 0.85);
}

void PeterPanCollar(cairo_t* cr, const Tone& tone) {
    for (int s : {-1, 1}) {
        // The flap is written for the left and negated for the right. Its inner points sit at x -1
        // and 1, so the two flaps all but touch at the centre line.
        auto flap = [s](cairo_t* c) {
            std::vector<P> pts = {{-1, 300}, {-18, 309}, {-32, 300}, {-33, 287}, {-20, 280}, {-6, 285}};
            if (s > 0)
                for (P& p : pts) p.x = -p.x;
            Smooth(c, pts, true, 0.9);
        };
        Piece(cr, flap, tone, {}, {2.5, -2.5});
    }
}

void PointedCollar(cairo_t* cr, const Tone& tone) {
    for (int s : {-1, 1}) {
        auto flap = [s](cairo_t* c) {
            std::vector<P> pts = {{-2, 294}, {-18, 309}, {-27, 300}, {-23, 279}};
            if (s > 0)
                for (P& p : pts) p.x = -p.x;
            Smooth(c, pts, true, 0.35);
        };
        Piece(cr, flap, tone, {}, {2, -2});
    }
}

void SailorCollar(cairo_t* cr, const Tone& navy, const Tone& tie) {
    for (int s : {-1, 1}) {
        std::vector<P> pts = {{-18, 309}, {-40, 302}, {-52, 288}, {-44, 270}, {-4, 250}};
        std::vector<P> stripe = {{-40, 286}, {-36, 274}, {-10, 259}};
        // Both lists are mirrored before the lambdas copy them, so the stripe stays inside its own
        // half of the collar.
        if (s > 0) {
            for (P& p : pts) p.x = -p.x;
            for (P& p : stripe) p.x = -p.x;
        }
        Piece(
            cr, [pts](cairo_t* c) { Smooth(c, pts, true, 0.35); }, navy,
            [stripe](cairo_t* c) {
                Smooth(c, stripe, false, 0.5);
                Line(c, kWhite, 2.6);
            });
    }
    // The bow comes last so that it lies over the spot where the halves meet, around (0, 250).
    Bow(cr, {0, 262}, 16, tie, 0, true);
}

void HoodCollar(cairo_t* cr, const Tone& tone, const Tone& tips) {
    auto hood = [](cairo_t* c) {
        Smooth(c,
               {{-36, 300},
                {-30, 318},
                {0, 324},
                {30, 318},
                {36, 300},
                {22, 292},
                {10, 298},
                {0, 296},
                {-10, 298},
                {-22, 292}},
               true, 0.8);
    };
    Piece(cr, hood, tone, [&](cairo_t* c) {
        cairo_move_to(c, -24, 312);
        cairo_curve_to(c, -10, 318, 10, 318, 24, 312);
        Line(c, tone.shade, 2);
    });
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 8, 296);
        cairo_curve_to(cr, s * 10, 284, s * 7, 272, s * 9, 262);
        // Each cord is stroked twice on the same curve: 4.6 wide in the outline colour, then 2.2
        // in white, which leaves an edge of 1.2 on either side. The curve is built again because
        // the first stroke uses up the path.
        Line(cr, kLine, 4.6);
        cairo_move_to(cr, s * 8, 296);
        cairo_curve_to(cr, s * 10, 284, s * 7, 272, s * 9, 262);
        Line(cr, kWhite, 2.2);
        Piece(
            cr,
            [s](cairo_t* c) {
                // The centre is signed and the half width is not, so the left edge stays smaller
                // than the right: -12 to -6 on the left, 6 to 12 on the right. The box tops out at
                // 263 and covers the cord's end at 262.
                RoundBox(c, {s * 9 - 3.0, 252, s * 9 + 3.0, 263}, 2.5);
            },
            tips, {}, {1, -1}, 2);
    }
}

// ---- shirts ----

struct ShirtStyle {
    // Each field has a default, so a shirt need set only what differs. Designated initialisers
    // have to follow this order of declaration.
    Tone body{};
    TopCut cut{};
    // On the right sleeve this runs in mirrored space, so a print there is the reflection of the
    // left sleeve's.
    Deco pattern{};  // inside every fabric piece, in figure space
    Deco front{};    // inside the torso piece
    Deco over{};     // on top of the torso piece
    double upperT = 1.12, upperGrow = 4, upperBulge = 3, puff = 0;
    Deco upperDeco{};  // inside the upper sleeve, in the left arm's space
    bool forearm = true;
    double foreGrow = 3.4;
    Tone cuff{};
    double cuffLength = 0.17;
    Deco cuffDeco{};  // inside the cuff, in the left arm's space
    Deco collar{};
};

void ShirtTorso(cairo_t* cr, const ShirtStyle& s) {
    Piece(
        cr, [&](cairo_t* c) { garment::Top(c, s.cut); }, s.body,
        [&](cairo_t* c) {
            // pattern goes first so that front, such as a ribbed hem, can paint over it. over runs
            // after the piece is complete and is not confined to the fabric.
            if (s.pattern) s.pattern(c);
            if (s.front) s.front(c);
        });
    if (s.over) s.over(cr);
}

void ShirtUpper(cairo_t* cr, const ShirtStyle& s, int sign) {
    OnArm(cr, sign, [&](cairo_t* c) {
        Piece(
            c, [&](cairo_t* k) { garment::UpperSleeve(k, s.upperT, s.upperGrow, s.upperBulge, s.puff); },
            s.body,
            [&](cairo_t* k) {
                if (s.pattern) s.pattern(k);
                if (s.upperDeco) s.upperDeco(k);
                // The three gathers share one hem point and fan out by t: they stand 6 apart at
                // the bottom and 5 apart at the top. The stroke below is outside the if, so a
                // pattern or upperDeco must use up its own path, or it would be stroked here too.
                if (s.puff > 0)  // gathers at the hem of a puff sleeve
                    for (double t : {-0.5, 0.0, 0.5}) {
                        const P hem = garment::UpperAxis(s.upperT);
                        cairo_move_to(k, hem.x + t * 12, hem.y + 2);
                        cairo_line_to(k, hem.x + t * 10, hem.y + 11);
                    }
                Line(k, s.body.shade, 1.6);
            });
    });
}

void ShirtFore(cairo_t* cr, const ShirtStyle& s, int sign) {
    OnArm(cr, sign, [&](cairo_t* c) {
        // The sleeve begins at -0.24, before the start of the forearm axis, and so reaches up past
        // the elbow.
        Piece(
            c, [&](cairo_t* k) { garment::ForeSleeve(k, -0.24, 0.93, s.foreGrow); }, s.body,
            [&](cairo_t* k) {
                if (s.pattern) s.pattern(k);
            });
        // The cuff is drawn after the sleeve, 0.8 looser and ending 0.02 beyond it, so it hides
        // the sleeve's lower edge. The default cuffLength of 0.17 makes it run from 0.76 to 0.95;
        // 0.24 moves the start up to 0.69.
        Piece(
            c, [&](cairo_t* k) { garment::ForeBand(k, 0.93 - s.cuffLength, 0.95, s.foreGrow + 0.8); }, s.cuff,
            [&](cairo_t* k) {
                if (s.cuffDeco) s.cuffDeco(k);
            },
            {2, -2});
    });
}

// Part numbers: 1 torso, 2 and 3 the left and right upper sleeves, 4 and 5 the forearms, 6 the
// collar. Each lambda holds its own copy of s, because the parts are drawn after the style in
// Shirts() has gone out of scope.
ItemArt Shirt(int uid, const char* name, const ShirtStyle& s) {
    ItemArt item{uid, name, false, {}, {}, {}};
    item.parts[1] = [s](cairo_t* c, const DrawCtx&) { ShirtTorso(c, s); };
    item.parts[2] = [s](cairo_t* c, const DrawCtx&) { ShirtUpper(c, s, -1); };
    item.parts[3] = [s](cairo_t* c, const DrawCtx&) { ShirtUpper(c, s, 1); };
    // Parts 4 and 5 stay unset for a short-sleeved shirt, which lets the undersleeves from
    // BareShirt show there.
    if (s.forearm) {
        item.parts[4] = [s](cairo_t* c, const DrawCtx&) { ShirtFore(c, s, -1); };
        item.parts[5] = [s](cairo_t* c, const DrawCtx&) { ShirtFore(c, s, 1); };
    }
    // An empty collar is tested for here, since calling an empty std::function throws; a shirt
    // without one has no part 6.
    if (s.collar) item.parts[6] = [s](cairo_t* c, const DrawCtx&) { s.collar(c); };
    return item;
}

// Rib lines across a band along the hem of a top.
Deco HemRib(const TopCut& cut, const Tone& tone, double height = 10) {
    return [=](cairo_t* c) {
        // With the default height the band runs from 6 below hemY to 10 above it. It is wider than
        // the torso, so it has to be used as a front deco, where the fabric cuts it off. The solid
        // fill also blanks out any pattern beneath the ribs.
        cairo_rectangle(c, -90, cut.hemY - 6, 180, height + 6 - cut.hemSag * 0);
        Fill(c, tone.base);
        for (double x = -84; x <= 84; x += 5) {
            cairo_move_to(c, x, cut.hemY - 4);
            cairo_line_to(c, x, cut.hemY + height - 1);
        }
        Line(c, tone.shade, 1.3);
        cairo_move_to(c, -90, cut.hemY + height);
        cairo_line_to(c, 90, cut.hemY + height);
        Line(c, kLine, 2);
    };
}

Deco RibCuff(const Tone& tone) {
    return [tone](cairo_t* c) {
        // Gives five ribs, at 0.78, 0.815, 0.85, 0.885 and 0.92. The range is fixed and does not
        // follow cuffLength, and the lines are wider than the cuff, so they rely on being drawn
        // inside it.
        for (double t = 0.78; t <= 0.95; t += 0.035) {
            const P a = garment::ForeAxis(t);
            cairo_move_to(c, a.x - 16, a.y + 2);
            cairo_line_to(c, a.x + 16, a.y - 2);
        }
        Line(c, tone.shade, 1.2);
    };
}

// Each block builds one style and hands it to Shirt, which copies it, so the locals of a block can
// be captured by value and then dropped. The order of the blocks is the order of the returned
// list.
std::vector<ItemArt> Shirts() {
    std::vector<ItemArt> v;
    {
        const Tone pink = MakeTone(0xFFDCE6), accent = MakeTone(0xFF78A0), white = MakeTone(0xFFFFFF);
        ShirtStyle s{.body = pink, .cut = {18, 8, 190, 3, 4, 7}};
        s.front = [=](cairo_t* c) {
            for (int i = 0; i < 7; ++i) {  // a ruffle at the hem
                // Radius 11 at a spacing of 22 makes neighbouring arcs meet, from x -66 to 66.
                // With y up, these angles trace the upper half of each circle. cairo_new_sub_path
                // stops cairo from joining one arc to the next with a straight line.
                const double x = -66 + i * 22;
                cairo_new_sub_path(c);
                cairo_arc(c, x, 186, 11, M_PI * 0.05, M_PI * 0.95);
            }
            Line(c, pink.shade, 1.8);
        };
        s.over = [=](cairo_t* c) {
            for (double y : {272.0, 252.0, 232.0, 212.0}) Button(c, {0, y}, 3.6, accent);
        };
        s.upperT = 0.78, s.upperGrow = 7, s.upperBulge = 4, s.puff = 3;
        s.cuff = white;
        s.cuffDeco = [=](cairo_t* c) {
            // The circles are 9 wide and 8 apart, so a single fill merges them into one scalloped
            // edge.
            for (double x : {-8.0, 0.0, 8.0}) {
                const P a = garment::ForeAxis(0.9);
                Circle(c, a + P{x, -4}, 4.5);
            }
            Fill(c, white.light);
        };
        s.collar = [=](cairo_t* c) {
            PeterPanCollar(c, white);
            Bow(c, {0, 297}, 10, accent);
        };
        v.push_back(Shirt(10001, "puff-sleeve blouse", s));
    }
    {
        const Tone white = MakeTone(0xFFFFFF), sky = MakeTone(0x8EC6F2);
        ShirtStyle s{.body = white, .cut = {17, 6, 194, 3, 4, 3}};
        // The box spans more than the torso and both arms, so the same call can fill every fabric
        // piece; the piece decides what part of it shows.
        s.pattern = [=](cairo_t* c) { Stripes(c, {-110, 150, 110, 330}, 14, 6, sky.base); };
        s.over = [](cairo_t* c) {
            Piece(
                c,
                [](cairo_t* k) {
                    Heart(k, {-22, 262}, 15);
                },
                MakeTone(0xF2566E), {}, {1.5, -1.5}, 2.4);
        };
        s.cuff = sky;
        s.cuffDeco = RibCuff(sky);
        // A [=] lambda that named s.cut would copy the whole style into itself; the local keeps
        // the capture down to the cut.
        const TopCut cut = s.cut;
        s.collar = [=](cairo_t* c) { RibCollar(c, cut, sky); };
        v.push_back(Shirt(10002, "striped long tee", s));
    }
    {
        const Tone white = MakeTone(0xFFFFFF), navy = MakeTone(0x3E4F8F), red = MakeTone(0xE8505B);
        ShirtStyle s{.body = white, .cut = {18, 10, 196, 3, 4, 5}};
        s.cuff = navy;
        s.cuffDeco = [](cairo_t* c) {
            const P a = garment::ForeAxis(0.86);
            cairo_move_to(c, a.x - 16, a.y + 1);
            cairo_line_to(c, a.x + 16, a.y - 2);
            Line(c, kWhite, 2.2);
        };
        s.cuffLength = 0.22;
        s.collar = [=](cairo_t* c) { SailorCollar(c, navy, red); };
        v.push_back(Shirt(10003, "sailor top", s));
    }
    {
        const Tone lemon = MakeTone(0xFFE27A), orange = MakeTone(0xFF9F45);
        ShirtStyle s{.body = lemon, .cut = {18, 7, 192, 3, 4, 4}};
        s.over = [=](cairo_t* c) {
            Piece(
                c,
                [](cairo_t* k) {
                    Star(k, {0, 250}, 22, 10);
                },
                MakeTone(0xFFFFFF),
                [](cairo_t* k) {
                    Star(k, {0, 250}, 9, 4);
                    Fill(k, draw::Hex(0xFFB36B));
                });
        };
        s.upperT = 0.55, s.upperGrow = 4.5;
        s.forearm = false;  // worn over the bare shirt's long white sleeves
        s.upperDeco = [=](cairo_t* c) {
            // The orange hem band of the short sleeves.
            const P hem = garment::UpperAxis(0.55);
            cairo_save(c);
            cairo_translate(c, hem.x, hem.y);
            // The angle is the arm's direction plus a quarter turn, so the box lies square across
            // the sleeve: an arm pointing straight down is -90 degrees, which gives 0 and a level
            // box. The box reaches 3 past the hem and 6 up the arm.
            cairo_rotate(c, std::atan2(garment::UpperAxis(1).y - garment::UpperAxis(0).y,
                                       garment::UpperAxis(1).x - garment::UpperAxis(0).x) +
                                M_PI / 2);
            cairo_rectangle(c, -30, -3, 60, 9);
            // Cairo fixes path points with the matrix in force when they are added, so restoring
            // before the fill keeps the band turned and leaves the matrix as it was.
            cairo_restore(c);
            Fill(c, orange.base);
        };
        const TopCut cut = s.cut;
        s.collar = [=](cairo_t* c) { RibCollar(c, cut, orange); };
        v.push_back(Shirt(10004, "layered star tee", s));
    }
    {
        const Tone mint = MakeTone(0xA8E6CF), coral = MakeTone(0xFF8A80);
        ShirtStyle s{.body = mint, .cut = {19, 5, 186, 3, 6, 6}};
        s.pattern = [=](cairo_t* c) {
            for (double x = -96; x <= 96; x += 18) {  // cable knit
                std::vector<P> wave;
                // y grows by 8, so int(y) / 8 goes up by one per step and its parity alternates:
                // 150 gives 18 and a shift of -3, 158 gives 19 and +3. Smooth rounds the zigzag
                // into a cable.
                for (double y = 150; y <= 330; y += 8) wave.push_back({x + ((int(y) / 8) % 2 ? 3 : -3), y});
                Smooth(c, wave, false, 1.0);
            }
            Line(c, mint.shade, 1.6);
        };
        // front is painted after pattern, so the ribbed hem hides the cables that cross it.
        s.front = HemRib(s.cut, mint);
        s.over = [=](cairo_t* c) {
            Piece(
                c,
                [](cairo_t* k) {
                    Heart(k, {24, 262}, 16);
                },
                coral, {}, {1.5, -1.5}, 2.4);
        };
        // At 5 this is the largest foreGrow among the shirts; OuterStyle's default of 5.6 has to
        // stay above it for an outer sleeve to cover the knit.
        s.upperGrow = 6, s.foreGrow = 5;
        s.cuff = mint;
        s.cuffDeco = RibCuff(mint);
        const TopCut cut = s.cut;
        s.collar = [=](cairo_t* c) { RibCollar(c, cut, mint, 9); };
        v.push_back(Shirt(10005, "cozy knit sweater", s));
    }
    {
        const Tone lilac = MakeTone(0xCDB8F2), pink = MakeTone(0xFF9EC4);
        ShirtStyle s{.body = lilac, .cut = {19, 6, 188, 3, 6, 2}};
        const Deco rib = HemRib(s.cut, lilac);
        s.front = rib;
        s.over = [=](cairo_t* c) {
            auto pocket = [](cairo_t* k) {
                Smooth(k, {{-32, 200}, {-24, 230}, {24, 230}, {32, 200}}, true, 0.2);
            };
            Piece(c, pocket, lilac, {}, {2, -2}, kDetailWidth + 0.4);
        };
        s.upperGrow = 5.5, s.foreGrow = 4.5;
        s.cuff = lilac;
        s.cuffDeco = RibCuff(lilac);
        s.collar = [=](cairo_t* c) { HoodCollar(c, lilac, pink); };
        v.push_back(Shirt(10006, "hoodie", s));
    }
    {
        const Tone white = MakeTone(0xFFFFFF);
        ShirtStyle s{.body = white, .cut = {17, 13, 194, 3, 4, 4}};
        s.pattern = [](cairo_t* c) { Gingham(c, {-110, 150, 110, 330}, 12, draw::Hex(0xFF8080, 0.38)); };
        s.front = [](cairo_t* c) {
            // The front seam runs along x 0, where the buttons in over are centred.
            cairo_move_to(c, 0, 296);
            cairo_line_to(c, 0, 190);
            Line(c, draw::Hex(0xE56D6D), 1.6);
        };
        s.over = [](cairo_t* c) {
            for (double y : {282.0, 258.0, 234.0, 210.0}) Button(c, {0, y}, 3.2, MakeTone(0xFFFFFF));
            Piece(
                c,
                [](cairo_t* k) {
                    RoundBox(k, {18, 244, 38, 266}, 3);
                },
                MakeTone(0xFFF0F0),
                [](cairo_t* k) {
                    // over is drawn above the shirt's pattern, so the pocket would be plain
                    // without its own gingham; the last two arguments repeat the shirt's so that
                    // the checks match.
                    Gingham(k, {18, 244, 38, 266}, 12, draw::Hex(0xFF8080, 0.38));
                },
                {1.5, -1.5}, 2.2);
        };
        s.cuff = white;
        s.collar = [=](cairo_t* c) { PointedCollar(c, white); };
        v.push_back(Shirt(10007, "gingham shirt", s));
    }
    {
        const Tone navy = MakeTone(0x4D5B9E), yellow = MakeTone(0xFFD65A);
        ShirtStyle s{.body = navy, .cut = {18, 5, 190, 3, 5, 4}};
        s.pattern = [=](cairo_t* c) { StarPrint(c, {-110, 150, 110, 330}, 30, 5, yellow.base); };
        s.front = HemRib(s.cut, navy);
        s.upperGrow = 5, s.foreGrow = 4.2;
        s.cuff = navy;
        s.cuffDeco = RibCuff(navy);
        const TopCut cut = s.cut;
        s.collar = [=](cairo_t* c) {
            RibCollar(c, cut, navy, 8);
            // The band is 8 wide and covers offsets from -3.2 to 4.8, so an offset of 1 puts the
            // yellow line close to its middle.
            Smooth(c, NecklineCurve(cut, 1), false, 1.0);
            Line(c, yellow.base, 1.8);
        };
        v.push_back(Shirt(10008, "star sweater", s));
    }
    {
        const Tone peach = MakeTone(0xFFC9A8), white = MakeTone(0xFFFFFF);
        ShirtStyle s{.body = peach, .cut = {17, 8, 194, 3, 4, 3}};
        s.pattern = [](cairo_t* c) { Dots(c, {-110, 150, 110, 330}, 18, 3.2, kWhite); };
        s.upperT = 1.0, s.puff = 6;
        s.cuff = white;
        s.cuffLength = 0.2;
        s.collar = [=](cairo_t* c) {
            PointedCollar(c, white);
            for (double y : {276.0, 252.0}) Button(c, {0, y}, 3, white);
        };
        v.push_back(Shirt(10013, "polka-dot blouse", s));
    }
    {
        const Tone cocoa = MakeTone(0xC79E84);
        ShirtStyle s{.body = cocoa, .cut = {16, 2, 190, 3, 5, 3}};
        s.pattern = [=](cairo_t* c) {
            for (double x = -100; x <= 100; x += 8) {  // fine vertical rib
                cairo_move_to(c, x, 150);
                cairo_line_to(c, x, 330);
            }
            Line(c, cocoa.shade, 1.2);
        };
        s.upperGrow = 3.5, s.foreGrow = 3;
        s.cuff = cocoa;
        s.cuffDeco = RibCuff(cocoa);
        s.cuffLength = 0.24;
        const TopCut cut = s.cut;
        // Width 13 spreads the collar from 7.8 outside the neckline to 5.2 inside it, nearly twice
        // the default band.
        s.collar = [=](cairo_t* c) { RibCollar(c, cut, cocoa, 13); };
        v.push_back(Shirt(10014, "ribbed turtleneck", s));
    }
    return v;
}

// The bare shirt: a cream undershirt with little cap sleeves, so the character is never undressed.
// Parts 4 and 5 (long white undersleeves) only stand in for a shirt that has no forearm sleeves.
ItemArt BareShirt() {
    const Tone cream = MakeTone(0xFFF8EE), pink = MakeTone(0xFF9DBB);
    const TopCut cut{21, 14, 196, 3, 3, 3};
    ItemArt item{10000, "bare shirt", false, {}, {}, {}};
    item.parts[1] = [=](cairo_t* c, const DrawCtx&) {
        Piece(
            c, [&](cairo_t* k) { garment::Top(k, cut); }, cream);
        Bow(c, {0, 292}, 7, pink, 0, false);
    };
    // side picks the part numbers and the sign: 1 gives parts 2 and 4 on the left, 2 gives parts 3
    // and 5 on the right. The outer lambdas copy what they use because they outlive this function,
    // while the inner ones run at once.
    for (int side : {1, 2}) {
        const int sign = side == 1 ? -1 : 1;
        item.parts[1 + side] = [=](cairo_t* c, const DrawCtx&) {
            OnArm(c, sign, [&](cairo_t* k) {
                Piece(
                    k, [](cairo_t* q) { garment::UpperSleeve(q, 0.32, 3.2, 2); }, cream);
            });
        };
        item.parts[3 + side] = [=](cairo_t* c, const DrawCtx&) {
            OnArm(c, sign, [&](cairo_t* k) {
                Piece(
                    k, [](cairo_t* q) { garment::ForeSleeve(q, -0.2, 0.95, 3); }, MakeTone(0xFFFFFF));
                Piece(k, [](cairo_t* q) { garment::ForeBand(q, 0.82, 0.96, 3.6); }, cream, {}, {1.5, -1.5});
            });
        };
    }
    // The shirt's layer slot with the layer switch off: the shirt is tucked in, and all that shows
    // above the waistband is a soft fold of fabric.
    item.extras.push_back({"10000", "shirt_Slot", [](cairo_t* c, const DrawCtx&) {
                               // Two mirrored curves, starting at y 228, just above kWaistY at
                               // 222, are stroked together so the faint colour is laid down once.
                               for (int s : {-1, 1}) {
                                   cairo_move_to(c, s * 34, 228);
                                   cairo_curve_to(c, s * 26, 233, s * 16, 233, s * 8, 229);
                               }
                               Line(c, draw::WithAlpha(kLine, 0.22), 1.8);
                           }});
    return item;
}

// ---- outer garments ----

struct OuterStyle {
    Tone body{};
    OuterCut cut{};
    Tone sleeve{};  // usually the body's tone
    Deco pattern{};
    // Written for the left panel; OuterTorso flips the context for the right one, so the sign is
    // there for details that belong on one side only.
    std::function<void(cairo_t*, int)> panel{};  // on top of each front panel (sign)
    Deco over{};                                 // on top of everything on the torso
    // Past 1 the sleeve runs beyond the end of the upper-arm axis, so 1.2 covers the elbow.
    double sleeveT = 1.2, sleeveGrow = 7.5;
    Tone cuff{};
    Deco cuffDeco{};      // on the band at the end of the upper sleeve (a garment without forearm sleeves)
    bool forearm = true;  // long sleeves down to the wrist, over whatever the shirt had there
    double foreGrow = 5.6;
    Deco foreCuffDeco{};  // on the cuff at the wrist, in the left arm's space
};

void OuterTorso(cairo_t* cr, const OuterStyle& s) {
    // The inside of the collar behind the neck.
    Piece(cr,
          [](cairo_t* c) {
              // Painted first so that the panels overlap its lower edge. The tone is put together
              // from the body's shade and base, which sets it back behind the fabric.
              RoundBox(c, {-22, 298, 22, 314}, 7);
          },
          {s.body.shade, s.body.shade, s.body.base});
    for (int sign : {-1, 1}) {
        Piece(
            cr, [&](cairo_t* c) { garment::OuterPanel(c, s.cut, sign); }, s.body,
            [&](cairo_t* c) {
                // The context is not flipped here: OuterPanel takes the sign itself, so a print
                // runs in figure space across both panels. The panel deco below is flipped.
                if (s.pattern) s.pattern(c);
            });
        if (s.panel) {
            cairo_save(cr);
            shape::MirrorFor(cr, sign);
            s.panel(cr, sign);
            cairo_restore(cr);
        }
    }
    // over comes after both panels and in unflipped space, so it has to place both sides itself,
    // as the quilted vest does.
    if (s.over) s.over(cr);
}

void OuterSleeve(cairo_t* cr, const OuterStyle& s, int sign) {
    OnArm(cr, sign, [&](cairo_t* c) {
        Piece(
            c, [&](cairo_t* k) { garment::UpperSleeve(k, s.sleeveT, s.sleeveGrow, 3, 1.5); }, s.sleeve,
            [&](cairo_t* k) {
                if (s.pattern) s.pattern(k);
            });
        if (s.forearm) return;  // the cuff sits at the wrist instead
        // This band is for garments without forearm sleeves. For the vest's sleeveT of 0.26 it
        // runs from 0.06 to 0.28, a little past the sleeve's end and 1.2 looser.
        Piece(
            c,
            [&](cairo_t* k) { garment::UpperBand(k, s.sleeveT - 0.2, s.sleeveT + 0.02, s.sleeveGrow + 1.2); },
            s.cuff,
            [&](cairo_t* k) {
                if (s.cuffDeco) s.cuffDeco(k);
            },
            {2, -2});
    });
}

// The forearm sleeve: from under the upper sleeve at the elbow down to a cuff at the wrist, a
// little looser than a shirt's so that it covers any shirt sleeve beneath.
void OuterForearm(cairo_t* cr, const OuterStyle& s, int sign) {
    OnArm(cr, sign, [&](cairo_t* c) {
        // Starts higher than a shirt's forearm sleeve, -0.3 against -0.24, so the shirt's top edge
        // stays covered.
        Piece(
            c, [&](cairo_t* k) { garment::ForeSleeve(k, -0.3, 0.9, s.foreGrow); }, s.sleeve,
            [&](cairo_t* k) {
                if (s.pattern) s.pattern(k);
            });
        Piece(
            c, [&](cairo_t* k) { garment::ForeBand(k, 0.74, 0.92, s.foreGrow + 0.8); }, s.cuff,
            [&](cairo_t* k) {
                if (s.foreCuffDeco) s.foreCuffDeco(k);
            },
            {2, -2});
    });
}

// Unlike Shirt, it sets parts 4 and 5 in every case and lets forearm decide inside them whether to
// draw; a collar is part of the torso here, so there is no part 6.
ItemArt Outer(int uid, const char* name, const OuterStyle& s) {
    ItemArt item{uid, name, false, {}, {}, {}};
    item.parts[1] = [s](cairo_t* c, const DrawCtx&) { OuterTorso(c, s); };
    item.parts[2] = [s](cairo_t* c, const DrawCtx&) { OuterSleeve(c, s, -1); };
    item.parts[3] = [s](cairo_t* c, const DrawCtx&) { OuterSleeve(c, s, 1); };
    // A vest has no sleeves: its forearm parts are left clear, and the bare forearms show.
    item.parts[4] = [s](cairo_t* c, const DrawCtx&) {
        if (s.forearm) OuterForearm(c, s, -1);
    };
    item.parts[5] = [s](cairo_t* c, const DrawCtx&) {
        if (s.forearm) OuterForearm(c, s, 1);
    };
    return item;
}

// Lines across the rib of a sleeve's cuff band.
Deco RibBand(const Tone& tone, double t0, double t1) {
    return [=](cairo_t* c) {
        for (double t = t0; t <= t1; t += 0.04) {
            const P a = garment::UpperAxis(t);
            cairo_move_to(c, a.x - 22, a.y + 4);
            cairo_line_to(c, a.x + 22, a.y - 4);
        }
        Line(c, tone.shade, 1.3);
    };
}

// Stripes across the hem of an outer panel: varsity rib.
Deco StripedHem(double hemY, Rgb a, Rgb b) {
    return [=](cairo_t* c) {
        // The main band is 14 tall and the second colour goes on top as a strip from 4 to 7.5
        // above hemY; swapping the fills would hide the strip.
        cairo_rectangle(c, -100, hemY - 2, 200, 14);
        Fill(c, a);
        cairo_rectangle(c, -100, hemY + 4, 200, 3.5);
        Fill(c, b);
    };
}

// Front details are given for the left panel at negative x and appear mirrored on the right, which
// is why an open jacket gets its buttons on both edges unless the code tests sign.
std::vector<ItemArt> Outers() {
    std::vector<ItemArt> v;
    {
        const Tone denim = MakeTone(0x86AEE0), gold = MakeTone(0xF2C45A);
        OuterStyle s{.body = denim, .cut = {184, 8, 6, 15, 24}, .sleeve = denim, .cuff = denim};
        s.panel = [=](cairo_t* c, int) {
            Stitches(c, {{-19, 300}, {-23, 240}, {-27, 186}}, denim.light);
            Piece(
                c,
                [](cairo_t* k) {
                    RoundBox(k, {-46, 254, -24, 276}, 3);
                },
                denim, {}, {1.5, -1.5}, kDetailWidth);
            Piece(
                c,
                [](cairo_t* k) {
                    Smooth(k, {{-48, 282}, {-22, 282}, {-24, 270}, {-35, 266}, {-46, 270}}, true, 0.4);
                },
                denim, {}, {1.5, -1.5}, kDetailWidth);
            Button(c, {-35, 272}, 2.6, gold);
            for (double y : {248.0, 222.0, 198.0}) Button(c, {-20, y}, 3, gold);
            // The pointed collar folded over the shoulders.
            Piece(c,
                  [](cairo_t* k) {
                      Smooth(k, {{-15, 300}, {-22, 312}, {-40, 304}, {-30, 282}}, true, 0.3);
                  },
                  denim, {}, {2, -2});
        };
        s.cuffDeco = [=](cairo_t* c) {
            Stitches(c, {garment::UpperAxis(1.03) + P{-20, 4}, garment::UpperAxis(1.03) + P{20, -4}},
                     denim.light);
        };
        v.push_back(Outer(11001, "denim jacket", s));
    }
    {
        const Tone pink = MakeTone(0xF8B8CB), white = MakeTone(0xFFFFFF);
        OuterStyle s{.body = pink, .cut = {168, 7, 9, 14, 20}, .sleeve = pink, .cuff = pink};
        s.pattern = [=](cairo_t* c) {
            // pattern is also called for the sleeves. The band ends at y 176, below the wrist
            // landmark at 190, which keeps it to the hem of the body.
            cairo_rectangle(c, -110, 164, 220, 12);
            Fill(c, pink.shade);
            for (double x = -100; x <= 100; x += 5) {
                cairo_move_to(c, x, 166);
                cairo_line_to(c, x, 176);
            }
            Line(c, draw::Mix(pink.shade, kLine, 0.2), 1.2);
        };
        s.panel = [=](cairo_t* c, int) {
            cairo_move_to(c, -20, 304);
            cairo_line_to(c, -25, 170);
            Line(c, pink.shade, 2);
            // The x drifts outwards by 0.035 per unit of height so that the buttons follow the
            // sloping front edge: -20.27 at y 278 and -23.21 at y 194.
            for (double y : {278.0, 250.0, 222.0, 194.0})
                Button(c, {-19.5 - (300 - y) * 0.035, y}, 3.4, white);
        };
        s.cuffDeco = RibBand(pink, 1.0, 1.22);
        s.foreCuffDeco = RibCuff(pink);
        v.push_back(Outer(11002, "cozy cardigan", s));
    }
    {
        const Tone yellow = MakeTone(0xFFD95A), teal = MakeTone(0x52C2B8), brown = MakeTone(0x9A6A4A);
        OuterStyle s{.body = yellow, .cut = {122, 9, 18, 15, 30}, .sleeve = yellow, .cuff = yellow};
        s.panel = [=](cairo_t* c, int) {
            cairo_move_to(c, -16, 300);
            cairo_line_to(c, -31, 124);
            Line(c, teal.base, 3);
            // The toggles lean with the teal front line in the same way, at 0.08 per unit: the top
            // one spans -30.4 to -14.4 and the bottom one -36.8 to -20.8.
            for (double y : {270.0, 230.0, 190.0}) {
                Piece(
                    c,
                    [y](cairo_t* k) {
                        RoundBox(k, {-28 - (300 - y) * 0.08, y - 3, -12 - (300 - y) * 0.08, y + 3}, 3);
                    },
                    brown, {}, {1, -1}, 2);
            }
            Piece(
                c,
                [](cairo_t* k) {
                    RoundBox(k, {-56, 150, -30, 172}, 4);
                },
                yellow, {}, {1.5, -1.5}, kDetailWidth);
        };
        // over runs after the panels, which places the hood on top of their shoulders and of the
        // collar piece drawn first.
        s.over = [=](cairo_t* c) {
            // The hood lies bunched behind the neck.
            Piece(
                c,
                [](cairo_t* k) {
                    Smooth(k, {{-40, 302}, {-30, 320}, {0, 326}, {30, 320}, {40, 302}, {16, 306}, {-16, 306}},
                           true, 0.8);
                },
                yellow,
                [=](cairo_t* k) {
                    cairo_move_to(k, -26, 312);
                    cairo_curve_to(k, -10, 318, 10, 318, 26, 312);
                    Line(k, yellow.shade, 2);
                });
        };
        v.push_back(Outer(11003, "rain coat", s));
    }
    {
        const Tone navy = MakeTone(0x40508F), cream = MakeTone(0xFFF1D6), red = MakeTone(0xE8505B);
        OuterStyle s{.body = navy, .cut = {180, 8, 5, 15, 22}, .sleeve = cream, .cuff = navy};
        s.pattern = StripedHem(180, navy.shade, red.base);
        s.panel = [=](cairo_t* c, int sign) {
            for (double y : {276.0, 246.0, 216.0}) Button(c, {-20, y}, 2.8, cream);
            // The mirrored call for the right panel would draw a second star, so only the left one
            // passes.
            if (sign < 0)
                Piece(
                    c,
                    [](cairo_t* k) {
                        Star(k, {-36, 262}, 11, 5);
                    },
                    MakeTone(0xFFD65A), {}, {1.5, -1.5}, 2.2);
        };
        s.cuffDeco = [=](cairo_t* c) {
            const P a = garment::UpperAxis(1.1);
            cairo_move_to(c, a.x - 22, a.y + 4);
            cairo_line_to(c, a.x + 22, a.y - 4);
            Line(c, red.base, 3);
        };
        s.foreCuffDeco = [=](cairo_t* c) {
            // 0.83 is halfway along the wrist cuff, which spans 0.74 to 0.92 in OuterForearm.
            const P a = garment::ForeAxis(0.83);
            cairo_move_to(c, a.x - 18, a.y + 2);
            cairo_line_to(c, a.x + 18, a.y - 2);
            Line(c, red.base, 3);
        };
        v.push_back(Outer(11004, "varsity jacket", s));
    }
    {
        const Tone white = MakeTone(0xFBF7F2), pink = MakeTone(0xFF9DBB);
        OuterStyle s{.body = white, .cut = {166, 7, 7, 14, 26}, .sleeve = white, .cuff = white};
        s.panel = [=](cairo_t* c, int sign) {
            // Notched lapel.
            Piece(
                c,
                [](cairo_t* k) {
                    Poly(k, {{-15, 302}, {-30, 300}, {-36, 284}, {-28, 278}, {-21, 232}});
                },
                white, {}, {1.5, -1.5}, kDetailWidth + 0.4);
            Piece(
                c,
                [](cairo_t* k) {
                    Poly(k, {{-38, 212}, {-58, 212}, {-58, 208}, {-38, 208}});
                },
                white, {}, {1, -1}, 2);
            if (sign < 0) {
                Piece(
                    c,
                    [](cairo_t* k) {
                        Poly(k, {{-48, 262}, {-38, 270}, {-31, 262}, {-36, 260}, {-42, 264}});
                    },
                    pink, {}, {1, -1}, 2);
                Button(c, {-23, 220}, 3.4, MakeTone(0xF2D9A6));
            }
        };
        v.push_back(Outer(11005, "white blazer", s));
    }
    {
        const Tone mint = MakeTone(0xBDEBD9), fur = MakeTone(0xFFFFFF);
        OuterStyle s{.body = mint, .cut = {150, 9, 12, 16, 26}, .sleeve = mint, .cuff = fur};
        s.panel = [=](cairo_t* c, int) {
            // Fluffy trim down the front edge and along the hem.
            std::vector<P> edge;
            for (int i = 0; i <= 9; ++i) edge.push_back({-18 - i * 1.0, 300.0 - i * 16.6});
            for (const P& p : edge) Circle(c, p + P{-2, 0}, 7);
            for (int i = 0; i <= 5; ++i) Circle(c, {-28.0 - i * 10, 152}, 7.5);
            // All circles are in one path. The double-width line is drawn first and LineKeep
            // leaves the path for the fill, which covers the inner half of the line and the arcs
            // where circles overlap, as shape::Union does for hands.
            LineKeep(c, kLine, kLineWidth * 2);
            Fill(c, fur.base);
            Piece(
                c,
                [](cairo_t* k) {
                    RoundBox(k, {-60, 180, -36, 204}, 5);
                },
                mint, {}, {1.5, -1.5}, kDetailWidth);
        };
        s.cuffDeco = {};
        v.push_back(Outer(11006, "fluffy parka", s));
    }
    {
        // Light enough a plum for its colourways to turn (the darkest cloth reads as outline).
        const Tone plum = MakeTone(0x6E5A84), silver = MakeTone(0xD9DCE6);
        OuterStyle s{.body = plum, .cut = {186, 7, 4, 16, 24}, .sleeve = plum, .cuff = plum};
        s.panel = [=](cairo_t* c, int sign) {
            Piece(
                c,
                [](cairo_t* k) {
                    Poly(k, {{-16, 302}, {-36, 298}, {-40, 280}, {-24, 246}});
                },
                plum, {}, {1.5, -1.5}, kDetailWidth + 0.4);
            for (double y : {288.0, 278.0})
                Piece(
                    c,
                    [y](cairo_t* k) {
                        Circle(k, {-36, y}, 2.4);
                    },
                    silver, {}, {0.6, -0.6}, 1.4);
            if (sign < 0) {
                cairo_move_to(c, -40, 236);
                cairo_line_to(c, -30, 202);
                Line(c, silver.base, 2.6);
            }
        };
        s.cuffDeco = [=](cairo_t* c) {
            const P a = garment::UpperAxis(1.1);
            cairo_move_to(c, a.x - 4, a.y + 8);
            cairo_line_to(c, a.x + 2, a.y - 8);
            Line(c, silver.base, 2.2);
        };
        v.push_back(Outer(11007, "biker jacket", s));
    }
    {
        const Tone peach = MakeTone(0xFFC6A5);
        OuterStyle s{.body = peach, .cut = {176, 7, 6, 13, 22}, .sleeve = peach, .cuff = peach};
        s.pattern = [=](cairo_t* c) {
            // Two sets of stripes at 45 and -45 degrees cross into the diamonds of the quilting.
            Stripes(c, {-100, 150, 100, 330}, 18, 1.6, peach.shade, 45);
            Stripes(c, {-100, 150, 100, 330}, 18, 1.6, peach.shade, -45);
        };
        s.sleeveT = 0.26;  // a vest: only padded caps over the shoulders; the arms show what is under it
        s.sleeveGrow = 6;
        s.cuffDeco = {};
        s.forearm = false;
        s.over = [=](cairo_t* c) {
            for (int sign : {-1, 1})
                Piece(
                    c,
                    [sign](cairo_t* k) {
                        Smooth(
                            k,
                            {{sign * 13.0, 300}, {sign * 16.0, 318}, {sign * 28.0, 312}, {sign * 30.0, 298}},
                            true, 0.6);
                    },
                    peach);
        };
        v.push_back(Outer(11008, "quilted vest", s));
    }
    {
        const Tone rose = MakeTone(0xF4A7B9), cream = MakeTone(0xFFF4E6);
        OuterStyle s{.body = rose, .cut = {176, 8, 6, 15, 24}, .sleeve = rose, .cuff = cream};
        s.pattern = [](cairo_t* c) { Gingham(c, {-110, 140, 110, 330}, 14, draw::Hex(0xFFFFFF, 0.45)); };
        s.panel = [=](cairo_t* c, int) {
            for (double y : {276.0, 246.0, 216.0}) Button(c, {-21, y}, 3.2, cream);
            Piece(
                c,
                [](cairo_t* k) {
                    RoundBox(k, {-58, 184, -34, 206}, 4);
                },
                cream, {}, {1.5, -1.5}, kDetailWidth);
        };
        v.push_back(Outer(11013, "gingham jacket", s));
    }
    {
        const Tone camel = MakeTone(0xE2B77E), brown = MakeTone(0x9C6B45);
        OuterStyle s{.body = camel, .cut = {150, 9, 10, 16, 26}, .sleeve = camel, .cuff = camel};
        s.panel = [=](cairo_t* c, int sign) {
            // A wide lapel and two rows of buttons: a trench coat.
            Piece(
                c,
                [](cairo_t* k) {
                    Poly(k, {{-15, 302}, {-38, 298}, {-44, 276}, {-24, 240}});
                },
                camel, {}, {1.5, -1.5}, kDetailWidth + 0.4);
            // x -30 and its mirror image at 30 give the coat its two rows.
            for (double y : {226.0, 196.0, 166.0}) Button(c, {-30, y}, 3.4, brown);
            if (sign < 0)
                Piece(
                    c,
                    [](cairo_t* k) {
                        RoundBox(k, {-74, 212, -30, 222}, 3);
                    },
                    brown, {}, {1, -1}, 2);
        };
        s.foreCuffDeco = [=](cairo_t* c) {
            const P a = garment::ForeAxis(0.86);
            cairo_move_to(c, a.x - 18, a.y + 2);
            cairo_line_to(c, a.x + 18, a.y - 2);
            Line(c, brown.base, 3);
        };
        v.push_back(Outer(11014, "trench coat", s));
    }
    return v;
}

}  // namespace

// Returns shirts, then the bare shirt, then the outers. The temporary from Outers() lives until
// the loop ends, so its items can be moved out, which saves copying the styles held in their
// lambdas.
std::vector<ItemArt> TopItems() {
    std::vector<ItemArt> v = Shirts();
    v.push_back(BareShirt());
    for (ItemArt& o : Outers()) v.push_back(std::move(o));
    return v;
}

}  // namespace contentgen::character
