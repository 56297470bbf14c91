// Accessories: necklaces and chokers, neckwear worn under or over an outer, earrings, bags, hair
// accessories and glasses.
#include <cmath>

#include "character_items.h"
#include "character_rig.h"
#include "character_shapes.h"

namespace contentgen::character {

namespace {

using namespace body;
using Deco = std::function<void(cairo_t*)>;
constexpr Rgb kWhite = {1, 1, 1, 1};

// Makes an item with a single part, number 1, from a drawing that has no use for the DrawCtx. The
// lambda holds its own copy of `draw`, so the item can outlive the temporary that was passed in.
ItemArt One(int uid, const char* name, const Deco& draw) {
    return {uid, name, false, {{1, [draw](cairo_t* c, const DrawCtx&) { draw(c); }}}, {}, {}};
}

// Makes both parts of a pair from one drawing of the left piece: part 1 is drawn with sign -1 and
// part 2 with sign 1. The save and restore around each keep the mirroring from reaching whatever
// is drawn next.
ItemArt Pair(int uid, const char* name, const Deco& left) {
    ItemArt item{uid, name, false, {}, {1}, {}};
    for (int side : {1, 2}) {
        const int sign = side == 1 ? -1 : 1;
        item.parts[side] = [left, sign](cairo_t* c, const DrawCtx&) {
            cairo_save(c);
            shape::MirrorFor(c, sign);
            left(c);
            cairo_restore(c);
        };
    }
    return item;
}

// A cord around the neck, dipping to `dip` below the collar line at the front.
void NeckCord(cairo_t* cr, double yNeck, double dip, Rgb colour, double width) {
    // In this file y grows upwards, so the dip is subtracted: a cord at 308 with a dip of 36 is
    // lowest at 272. The same curve is traced twice, first in ink 2.6 wider and then in colour,
    // which leaves 1.3 of outline on each side. Both copies must stay identical.
    cairo_move_to(cr, -17, yNeck);
    cairo_curve_to(cr, -14, yNeck - dip * 0.8, -7, yNeck - dip, 0, yNeck - dip);
    cairo_curve_to(cr, 7, yNeck - dip, 14, yNeck - dip * 0.8, 17, yNeck);
    Line(cr, kLine, width + 2.6);
    cairo_move_to(cr, -17, yNeck);
    cairo_curve_to(cr, -14, yNeck - dip * 0.8, -7, yNeck - dip, 0, yNeck - dip);
    cairo_curve_to(cr, 7, yNeck - dip, 14, yNeck - dip * 0.8, 17, yNeck);
    Line(cr, colour, width);
}

// The band is 35 wide and 8 high, centred on `y`, so the default covers 310 to 318. Bows and bells
// hung on it are placed from those numbers.
void Choker(cairo_t* cr, const Tone& tone, double y = 314) {
    auto band = [y](cairo_t* c) { RoundBox(c, {-17.5, y - 4, 17.5, y + 4}, 3); };
    Piece(cr, band, tone, {}, {1.5, -1.5}, 2.4);
}

// ---- neck accessories, first kind (at the neck) ----

std::vector<ItemArt> Necklaces() {
    std::vector<ItemArt> v;
    v.push_back(One(16001, "ribbon choker", [](cairo_t* c) {
        const Tone pink = MakeTone(0xFF8DB4);
        Choker(c, pink);
        Bow(c, {0, 311}, 9, pink);
    }));
    v.push_back(One(16002, "pearl necklace", [](cairo_t* c) {
        const Tone pearl = MakeTone(0xFFF8F2);
        for (int i = 0; i <= 12; ++i) {
            // Angles from 1.05 to 1.95 pi trace the lower half of an ellipse, since y grows
            // upwards: pearl 6 is at 1.5 pi, the lowest point, (0, 278). The 13 pearls are about 7
            // apart and 8 across, so each slightly overlaps the one before.
            const double t = i / 12.0, a = M_PI * (1.05 + 0.9 * t);
            const P p = {std::cos(a) * 30, 306 + std::sin(a) * 28};
            Piece(
                c, [p](cairo_t* k) { Circle(k, p, 4); }, pearl,
                [p](cairo_t* k) {
                    Circle(k, p + P{-1.2, 1.2}, 1.3);
                    Fill(k, kWhite);
                },
                {1, -1}, 1.8);
        }
    }));
    v.push_back(One(16003, "heart locket", [](cairo_t* c) {
        // The cord comes down to 272, behind the upper part of the locket centred at 266. Changing
        // the dip means moving the locket as well.
        NeckCord(c, 308, 36, draw::Hex(0xF2C45A), 1.8);
        Piece(
            c,
            [](cairo_t* k) {
                Heart(k, {0, 266}, 20);
            },
            MakeTone(0xF2C45A),
            [](cairo_t* k) {
                Heart(k, {0, 266}, 10);
                Fill(k, draw::Hex(0xFF7FA6));
            },
            {1.5, -1.5}, 2.4);
    }));
    v.push_back(One(16004, "star pendant", [](cairo_t* c) {
        NeckCord(c, 308, 30, draw::Hex(0xD9DCE6), 1.8);
        Piece(
            c,
            [](cairo_t* k) {
                Star(k, {0, 270}, 12, 5.5);
            },
            MakeTone(0xFFD65A),
            [](cairo_t* k) {
                Glint(k, {-2, 272}, 3);
            },
            {1.5, -1.5}, 2.4);
    }));
    v.push_back(One(16005, "bell collar", [](cairo_t* c) {
        Choker(c, MakeTone(0xE85A6A));
        Piece(
            c,
            [](cairo_t* k) {
                // The top of the bell is at 311, just inside the band's lower edge at 310, so it
                // looks attached.
                Circle(k, {0, 303}, 8);
            },
            MakeTone(0xF7CF5A),
            [](cairo_t* k) {
                cairo_move_to(k, -7, 303);
                cairo_line_to(k, 7, 303);
                Line(k, kLine, 1.6);
                Circle(k, {0, 298}, 1.6);
                Fill(k, kLine);
            },
            {1.5, -1.5}, 2.2);
    }));
    v.push_back(One(16006, "daisy chain", [](cairo_t* c) {
        for (int i = 0; i <= 6; ++i) {
            const double t = i / 6.0, a = M_PI * (1.08 + 0.84 * t);
            const P p = {std::cos(a) * 30, 307 + std::sin(a) * 22};
            // Six petals stand 60 degrees apart. Their centres are 4.5 apart with radius 3.2, so
            // they overlap into one flower.
            for (int k = 0; k < 6; ++k) {
                const double b = k * M_PI / 3;
                Circle(c, p + P{std::cos(b) * 4.5, std::sin(b) * 4.5}, 3.2);
            }
            // The ink goes down first and the path is kept for the white fill, which covers the
            // inner half of the line and the crossings between petals. What remains is 1.8 of
            // outline around the whole flower.
            LineKeep(c, kLine, 3.6);
            Fill(c, kWhite);
            Circle(c, p, 2.6);
            Fill(c, draw::Hex(0xFFC94E));
        }
    }));
    return v;
}

// ---- neck accessories, second kind (ties and scarves: under an outer, or over it with the layer) ----

std::vector<ItemArt> Neckwear() {
    std::vector<ItemArt> v;
    v.push_back(One(17001, "big ribbon bow", [](cairo_t* c) { Bow(c, {0, 290}, 24, MakeTone(0xE8505B)); }));
    v.push_back(One(17002, "striped necktie", [](cairo_t* c) {
        const Tone navy = MakeTone(0x3E4F8F);
        auto tie = [](cairo_t* k) { Poly(k, {{-5, 296}, {5, 296}, {10, 222}, {0, 210}, {-10, 222}}); };
        // The stripe box is larger than the tie on every side, so the pattern covers it right to
        // the tip at 210.
        Piece(c, tie, navy, [](cairo_t* k) {
            Stripes(k, {-20, 200, 20, 300}, 14, 4, draw::Hex(0xFFD65A), 40);
        });
        // The knot spans 294 to 306 and is drawn last, over the upper edge of the blade at 296.
        Piece(c, [](cairo_t* k) { Poly(k, {{-8, 306}, {8, 306}, {5, 294}, {-5, 294}}); }, navy, {}, {1, -1});
    }));
    v.push_back(One(17003, "knit scarf", [](cairo_t* c) {
        const Tone red = MakeTone(0xF07C7C);
        // Shared by the tail, the wrap and the knot. The stripe box is in fixed coordinates rather
        // than relative to each piece, so all three take their stripes from the same grid.
        auto knit = [red](cairo_t* k) { Stripes(k, {-70, 180, 70, 340}, 12, 5, red.light, 0); };
        Piece(
            c,
            [](cairo_t* k) {
                Smooth(k, {{-20, 286}, {-10, 288}, {-12, 216}, {-26, 212}, {-30, 240}}, true, 0.5);
            },
            red, knit);
        // Four strands, at x -26, -21.5, -17 and -12.5. They are traced once in ink and once in
        // colour, which leaves 1 of outline on each side, and this loop has to match the one
        // below. The scarf is built from the back: tail, fringe, wrap, then the knot over the
        // join.
        for (double x = -26; x <= -12; x += 4.5) {  // fringe
            cairo_move_to(c, x, 214);
            cairo_line_to(c, x - 1, 204);
        }
        Line(c, kLine, 4);
        for (double x = -26; x <= -12; x += 4.5) {
            cairo_move_to(c, x, 214);
            cairo_line_to(c, x - 1, 204);
        }
        Line(c, red.base, 2);
        Piece(
            c,
            [](cairo_t* k) {
                Smooth(k, {{-34, 300}, {-24, 322}, {0, 326}, {24, 322}, {34, 300}, {0, 292}}, true, 0.8);
            },
            red, knit);
        Piece(
            c,
            [](cairo_t* k) {
                Ellipse(k, {-14, 292}, 11, 9, -20);
            },
            red, knit);
    }));
    v.push_back(One(17004, "lace jabot", [](cairo_t* c) {
        // Soft ruffles cascading from a cameo at the collar, each frill swinging to its own side with
        // a scalloped lace edge, so it reads as cloth rather than a tiered stack.
        const Tone white = MakeTone(0xFFFFFF);
        // Runs from the lowest frill to the highest so that each one overlaps the frill beneath
        // it.
        for (int i = 3; i >= 0; --i) {
            // Frills get wider further down and swing to alternate sides. Number 0 is at y 292
            // with half-width 11, shifted 4 to the left; number 3 is at y 256 with half-width
            // 18.5, shifted 4 to the right.
            const double y = 292 - i * 12, w = 11 + i * 2.5, dx = (i % 2 ? 4.0 : -4.0);
            auto frill = [=](cairo_t* k) {
                std::vector<P> pts = {{dx - w * 0.5, y + 6}, {dx + w * 0.5, y + 6}};
                // After the two top points this walks the lower edge from right to left, so the
                // outline does not cross itself. Points 1 and 3 hang 4 lower than the others,
                // which makes the scallops.
                for (int j = 4; j >= 0; --j) pts.push_back({dx - w + j * w / 2, y - 12 - (j % 2) * 4});
                Smooth(k, pts, true, 0.6);
            };
            Piece(
                c, frill, white,
                [=](cairo_t* k) {
                    for (double x : {-0.5, 0.0, 0.5}) {
                        cairo_move_to(k, dx + x * w * 0.4, y + 4);
                        cairo_curve_to(k, dx + x * w * 0.8, y - 2, dx + x * w * 1.2, y - 6, dx + x * w * 1.5,
                                       y - 10);
                    }
                    Line(k, white.shade, 1.3);
                    // Five dots evenly spaced from 2 inside the left edge to 2 inside the right;
                    // at a half-width of 11 they are 4.5 apart.
                    for (int j = 0; j < 5; ++j) Circle(k, {dx - w + 2 + j * (2 * w - 4) / 4, y - 10}, 1.1);
                    Fill(k, white.shade);
                },
                {1.5, -1.5}, 2.2);
        }
        Piece(
            c,
            [](cairo_t* k) {
                // Sits over the upper edge of the top frill at 298, so it has to follow the
                // frills.
                Ellipse(k, {0, 304}, 7.5, 9);
            },
            MakeTone(0x9FC7EE),
            [](cairo_t* k) {
                Ellipse(k, {0, 304}, 3.5, 5);
                Fill(k, kWhite);
            },
            {1, -1}, 2.2);
    }));
    v.push_back(One(17005, "polka bandana", [](cairo_t* c) {
        const Tone blue = MakeTone(0x7FB2E8);
        Piece(
            c,
            [](cairo_t* k) {
                Smooth(k, {{-30, 304}, {30, 304}, {2, 250}, {-2, 250}}, true, 0.25);
            },
            blue,
            [](cairo_t* k) {
                Dots(k, {-40, 240, 40, 310}, 12, 2.6, kWhite);
            });
        Piece(c, [](cairo_t* k) { Ellipse(k, {0, 304}, 8, 6); }, blue, {}, {1, -1});
    }));
    v.push_back(One(17006, "fluffy collar", [](cairo_t* c) {
        const Tone fur = MakeTone(0xFFFFFF);
        std::vector<P> puffs;
        for (int i = 0; i <= 8; ++i) {
            // Nine puffs spread along the lower half of an ellipse, from just below one side of
            // the neck to just below the other, with puff 4 at the bottom, (0, 288).
            const double a = M_PI * (1.02 + 0.96 * i / 8.0);
            puffs.push_back({std::cos(a) * 40, 310 + std::sin(a) * 22});
        }
        // All the circles go into one path, which is inked at double width and then filled. The
        // fill hides the lines between the puffs and leaves a single fluffy edge.
        for (const P& p : puffs) Circle(c, p, 11);
        LineKeep(c, kLine, kLineWidth * 2);
        Fill(c, fur.base);
        for (const P& p : puffs) {
            // Starts each arc afresh; otherwise cairo would join it to the end of the previous one
            // with a straight line.
            cairo_new_sub_path(c);
            cairo_arc(c, p.x + 2, p.y - 2, 6, -1.2, 0.4);
        }
        Line(c, fur.shade, 1.6);
        Piece(
            c,
            [](cairo_t* k) {
                Circle(k, {0, 288}, 7);
            },
            MakeTone(0xFF9EC4), {}, {1, -1}, 2.2);
    }));
    return v;
}

// ---- earrings (left one at the left ear lobe) ----

constexpr P kLobe = {-112, 382};

// Every design is drawn hanging from the left lobe only, with its offsets relative to kLobe, and
// Pair produces the right one. Negative y offsets hang downwards.
std::vector<ItemArt> Earrings() {
    std::vector<ItemArt> v;
    v.push_back(Pair(18001, "star studs", [](cairo_t* c) {
        Piece(
            c,
            [](cairo_t* k) {
                Star(k, kLobe + P{0, -2}, 8, 3.6);
            },
            MakeTone(0xFFD65A), {}, {1, -1}, 2);
    }));
    v.push_back(Pair(18002, "silver hoops", [](cairo_t* c) {
        // A radius of 12 around a centre 13 below the lobe puts the top of the hoop 1 below it.
        // The 5.6 ink under the 3 wide silver leaves 1.3 of outline inside and outside the ring.
        Circle(c, kLobe + P{0, -13}, 12);
        Line(c, kLine, 5.6);
        Circle(c, kLobe + P{0, -13}, 12);
        Line(c, draw::Hex(0xE4E6EE), 3);
    }));
    v.push_back(Pair(18003, "cherries", [](cairo_t* c) {
        cairo_move_to(c, kLobe.x, kLobe.y);
        cairo_curve_to(c, kLobe.x - 2, kLobe.y - 10, kLobe.x - 8, kLobe.y - 16, kLobe.x - 8, kLobe.y - 24);
        cairo_move_to(c, kLobe.x, kLobe.y);
        cairo_curve_to(c, kLobe.x + 2, kLobe.y - 10, kLobe.x + 6, kLobe.y - 18, kLobe.x + 7, kLobe.y - 26);
        Line(c, draw::Hex(0x6FA85A), 2.2);
        // The stems end 24 and 26 below the lobe while the cherries begin about 22 and 24 below
        // it, so the fruit covers the stem ends.
        for (const P& p : {kLobe + P{-8, -29}, kLobe + P{7, -31}})
            Piece(
                c, [p](cairo_t* k) { Circle(k, p, 6.5); }, MakeTone(0xE8505B),
                [p](cairo_t* k) {
                    Circle(k, p + P{-2, 2}, 1.6);
                    Fill(k, kWhite);
                },
                {1, -1}, 2);
    }));
    v.push_back(Pair(18004, "pearl drops", [](cairo_t* c) {
        cairo_move_to(c, kLobe.x, kLobe.y);
        // The wire stops 12 below the lobe, which is where the drop begins: its centre is 20 below
        // and its half-height 8.
        cairo_line_to(c, kLobe.x, kLobe.y - 12);
        Line(c, draw::Hex(0xF2C45A), 2);
        Piece(
            c,
            [](cairo_t* k) {
                Ellipse(k, kLobe + P{0, -20}, 6, 8);
            },
            MakeTone(0xFFF8F2),
            [](cairo_t* k) {
                Circle(k, kLobe + P{-2, -17}, 1.8);
                Fill(k, kWhite);
            },
            {1, -1}, 2);
    }));
    v.push_back(Pair(18005, "heart dangles", [](cairo_t* c) {
        cairo_move_to(c, kLobe.x, kLobe.y);
        cairo_line_to(c, kLobe.x, kLobe.y - 10);
        Line(c, draw::Hex(0xD9DCE6), 2);
        Piece(
            c,
            [](cairo_t* k) {
                Heart(k, kLobe + P{0, -18}, 16);
            },
            MakeTone(0xFF7FA6), {}, {1, -1}, 2);
    }));
    v.push_back(Pair(18006, "tassels", [](cairo_t* c) {
        Piece(
            c,
            [](cairo_t* k) {
                Circle(k, kLobe + P{0, -4}, 4);
            },
            MakeTone(0xF2C45A), {}, {0.8, -0.8}, 1.8);
        Piece(
            c,
            [](cairo_t* k) {
                Smooth(k, {kLobe + P{-3, -8}, kLobe + P{3, -8}, kLobe + P{7, -40}, kLobe + P{-7, -40}}, true,
                       0.3);
            },
            MakeTone(0x7FD6C0),
            [](cairo_t* k) {
                // Four threads, at -5, -1.7, 1.6 and 4.9. Each starts at half its offset and ends
                // at the full one, so they spread with the tassel.
                for (double x = -5; x <= 5; x += 3.3) {
                    cairo_move_to(k, kLobe.x + x * 0.5, kLobe.y - 12);
                    cairo_line_to(k, kLobe.x + x, kLobe.y - 38);
                }
                Line(k, draw::Hex(0x4FB39C), 1.2);
            },
            {1, -1}, 2);
    }));
    return v;
}

// ---- bags: a strap from the right shoulder across to a bag at the left hip ----

void Strap(cairo_t* cr, Rgb colour, P bagTop) {
    // The strap is an open curve whose last point is where the bag hangs. It is traced twice, 7.4
    // wide in ink and 4.2 in colour, leaving 1.6 of outline on each side. Callers draw it before
    // the bag so that the bag covers its end.
    std::vector<P> path = {{42, 296}, {8, 262}, {-48, 214}, bagTop};
    Smooth(cr, path, false, 1.0);
    Line(cr, kLine, 7.4);
    Smooth(cr, path, false, 1.0);
    Line(cr, colour, 4.2);
}

std::vector<ItemArt> Bags() {
    std::vector<ItemArt> v;
    // The drawings capture this by value because they run after Bags has returned. AccessoryItems
    // frames the bag icons with fixed numbers around this point, so moving it means moving that
    // frame too.
    const P hip = {-102, 170};  // beside the hanging hand, not under it
    v.push_back(One(19001, "strawberry pochette", [hip](cairo_t* c) {
        Strap(c, draw::Hex(0x6FC48A), hip + P{4, 20});
        Piece(
            c, [hip](cairo_t* k) { Heart(k, hip, 56, 180); }, MakeTone(0xFF6F7D),
            [hip](cairo_t* k) {
                Dots(k, {hip.x - 30, hip.y - 30, hip.x + 30, hip.y + 30}, 11, 1.5, draw::Hex(0xFFF2A8));
            });
        Piece(
            c,
            [hip](cairo_t* k) {
                Smooth(k,
                       {hip + P{-14, 20}, hip + P{0, 14}, hip + P{14, 20}, hip + P{8, 26}, hip + P{0, 22},
                        hip + P{-8, 26}},
                       true, 0.7);
            },
            MakeTone(0x6FC48A));
    }));
    v.push_back(One(19002, "heart purse", [hip](cairo_t* c) {
        Strap(c, draw::Hex(0xF2C45A), hip + P{0, 16});
        Piece(
            c,
            [hip](cairo_t* k) {
                Heart(k, hip + P{0, -2}, 50);
            },
            MakeTone(0xFF9EC4),
            [hip](cairo_t* k) {
                Glint(k, hip + P{-10, 4}, 5);
            });
        Piece(
            c,
            [hip](cairo_t* k) {
                // The clasp is drawn over the purse, along the middle of its upper part.
                RoundBox(k, {hip.x - 4, hip.y + 4, hip.x + 4, hip.y + 12}, 2);
            },
            MakeTone(0xF2C45A), {}, {1, -1}, 2);
    }));
    v.push_back(One(19003, "bunny bag", [hip](cairo_t* c) {
        Strap(c, draw::Hex(0xFF9EC4), hip + P{0, 22});
        const Tone white = MakeTone(0xFFFFFF), pink = MakeTone(0xFFB7CC);
        for (int s : {-1, 1})
            Piece(
                c,
                [hip, s](cairo_t* k) {
                    // The ears come first and reach down to about 15 above the bag's centre, so
                    // the head, which rises to 20, covers their lower ends. The 9.0 is needed
                    // because braces refuse to turn the int `s` into a double.
                    Ellipse(k, hip + P{s * 9.0, 30}, 6, 15, s * -12.0);
                },
                white,
                [hip, s, pink](cairo_t* k) {
                    Ellipse(k, hip + P{s * 9.0, 30}, 2.6, 10, s * -12.0);
                    Fill(k, pink.base);
                });
        Piece(c, [hip](cairo_t* k) { Ellipse(k, hip, 24, 20); }, white, {});
        // Both eyes are added to one path and filled together.
        for (int s : {-1, 1}) Circle(c, hip + P{s * 8.0, 2}, 2.2);
        Fill(c, kLine);
        Poly(c, {hip + P{-2.5, -2}, hip + P{2.5, -2}, hip + P{0, -5}});
        Fill(c, pink.shade);
        for (int s : {-1, 1}) Ellipse(c, hip + P{s * 14.0, -4}, 4, 2.5);
        Fill(c, draw::Hex(0xFF9DB5, 0.6));
    }));
    v.push_back(One(19004, "star satchel", [hip](cairo_t* c) {
        Strap(c, draw::Hex(0x8E6A4E), hip + P{0, 20});
        const Tone yellow = MakeTone(0xFFD95A);
        Piece(
            c,
            [hip](cairo_t* k) {
                RoundBox(k, {hip.x - 24, hip.y - 20, hip.x + 24, hip.y + 18}, 6);
            },
            yellow);
        Piece(
            c,
            [hip](cairo_t* k) {
                // The flap uses the body's colour and shares its top edge at 18, so the outline of
                // its lower edge is what separates the two. The star at height 4 sits on the flap.
                Smooth(k,
                       {hip + P{-24, 18}, hip + P{24, 18}, hip + P{22, 0}, hip + P{0, -6}, hip + P{-22, 0}},
                       true, 0.4);
            },
            yellow);
        Piece(
            c,
            [hip](cairo_t* k) {
                Star(k, hip + P{0, 4}, 8, 3.6);
            },
            MakeTone(0xFF8A80), {}, {1, -1}, 2);
    }));
    v.push_back(One(19005, "denim messenger", [hip](cairo_t* c) {
        Strap(c, draw::Hex(0x5B7FB8), hip + P{8, 18});
        const Tone denim = MakeTone(0x86AEE0);
        Piece(
            c,
            [hip](cairo_t* k) {
                RoundBox(k, {hip.x - 28, hip.y - 18, hip.x + 26, hip.y + 18}, 4);
            },
            denim,
            [hip, denim](cairo_t* k) {
                Stitches(k, {hip + P{-24, -14}, hip + P{22, -14}}, denim.light);
            });
        Piece(
            c,
            [hip](cairo_t* k) {
                RoundBox(k, {hip.x - 28, hip.y - 2, hip.x + 26, hip.y + 18}, 4);
            },
            denim);
        // Placed on the lower edge of the flap at -2, where it seems to hold the flap shut.
        Button(c, hip + P{0, -1}, 3.4, MakeTone(0xF2C45A));
    }));
    v.push_back(One(19006, "lemon bag", [hip](cairo_t* c) {
        Strap(c, draw::Hex(0x6FC48A), hip + P{0, 20});
        Piece(
            c, [hip](cairo_t* k) { Ellipse(k, hip, 27, 20, 8); }, MakeTone(0xFFE35E),
            [hip](cairo_t* k) {
                Dots(k, {hip.x - 30, hip.y - 24, hip.x + 30, hip.y + 24}, 10, 1, draw::Hex(0xF2C644));
                Glint(k, hip + P{-10, 8}, 5);
            });
        Piece(
            c,
            [hip](cairo_t* k) {
                Ellipse(k, hip + P{10, 20}, 9, 4.5, 25);
            },
            MakeTone(0x7CCB7A));
    }));
    return v;
}

// ---- hair accessories (on the head, over the hair) ----

void Flower(cairo_t* cr, P c, double r, const Tone& petal, Rgb centre) {
    for (int i = 0; i < 5; ++i) {
        // The first petal points straight up and the rest follow every 72 degrees. Centres are at
        // 0.62r with radius 0.5r, so neighbours overlap and the flower reaches 1.12r from its
        // middle.
        const double a = M_PI / 2 + i * 2 * M_PI / 5;
        Circle(cr, c + P{std::cos(a) * r * 0.62, std::sin(a) * r * 0.62}, r * 0.5);
    }
    // The petals are inked before they are filled so that no lines remain between them. The centre
    // below goes the other way round, filled and then inked, to keep its whole outline.
    LineKeep(cr, kLine, kDetailWidth * 2);
    Fill(cr, petal.base);
    Circle(cr, c, r * 0.34);
    FillKeep(cr, centre);
    Line(cr, kLine, 1.6);
}

void Headband(cairo_t* cr, const Tone& tone) {
    // Traces the band over the top of the head, from about 14 to 166 degrees on a circle of radius
    // 134, with its highest point at 604. Ink of 11 under a colour of 6 leaves 2.5 on each side.
    // The ears are placed against this circle and have to follow any change to it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 470, 134, M_PI * 0.08, M_PI * 0.92);
    Line(cr, kLine, 11);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 470, 134, M_PI * 0.08, M_PI * 0.92);
    Line(cr, tone.base, 6);
}

std::vector<ItemArt> HairAccessories() {
    std::vector<ItemArt> v;
    v.push_back(One(20001, "big ribbon", [](cairo_t* c) { Bow(c, {78, 560}, 34, MakeTone(0xFF8DB4), -18); }));
    v.push_back(One(20002, "star clips", [](cairo_t* c) {
        // Each entry is a clip's centre and outer radius; the second clip is lower, further out
        // and smaller.
        for (const auto& [p, r] : {std::pair{P{-98, 522}, 13.0}, std::pair{P{-112, 494}, 10.0}})
            Piece(
                c, [p = p, r = r](cairo_t* k) { Star(k, p, r, r * 0.46, 5, 10); }, MakeTone(0xFFD65A),
                [p = p](cairo_t* k) {
                    Glint(k, p + P{-2, 2}, 3);
                },
                {1.5, -1.5}, 2.4);
    }));
    v.push_back(One(20003, "flower crown", [](cairo_t* c) {
        const Tone leaf = MakeTone(0x7CCB7A);
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 478, 128, M_PI * 0.1, M_PI * 0.9);
        Line(c, kLine, 7);
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 478, 128, M_PI * 0.1, M_PI * 0.9);
        Line(c, leaf.base, 3.6);
        const Tone petals[] = {MakeTone(0xFFB3CB), MakeTone(0xFFFFFF), MakeTone(0xFFE07A),
                               MakeTone(0xC9B3F0)};
        for (int i = 0; i < 7; ++i) {
            // Seven flowers on the same circle as the stem, with number 3 at the very top, (0,
            // 606). They span 0.16 to 0.84 pi while the stem spans 0.1 to 0.9, so a little green
            // shows beyond the last flower on each side. Sizes alternate between 15 and 12.
            const double a = M_PI * (0.16 + 0.68 * i / 6.0);
            Flower(c, {std::cos(a) * 128, 478 + std::sin(a) * 128}, 15 - (i % 2) * 3, petals[i % 4],
                   draw::Hex(0xFFC94E));
        }
    }));
    v.push_back(One(20004, "cat ears", [](cairo_t* c) {
        const Tone black = MakeTone(0x5A4656), pink = MakeTone(0xFFB7CC);
        Headband(c, black);
        for (int s : {-1, 1}) {
            Piece(
                c,
                [s](cairo_t* k) {
                    // The two base corners lie 114 and 125 from the band's centre, inside its
                    // radius of 134, so the ear covers the band where it stands and no gap shows
                    // beneath it.
                    Poly(k, {{s * 62.0, 566}, {s * 112.0, 526}, {s * 106.0, 606}});
                },
                black,
                [s, pink](cairo_t* k) {
                    Poly(k, {{s * 76.0, 562}, {s * 104.0, 540}, {s * 101.0, 588}});
                    Fill(k, pink.base);
                });
        }
    }));
    v.push_back(One(20005, "red beret", [](cairo_t* c) {
        const Tone red = MakeTone(0xE85A6A);
        Piece(
            c,
            [](cairo_t* k) {
                Smooth(k,
                       {{-128, 540},
                        {-90, 590},
                        {10, 606},
                        {110, 584},
                        {142, 548},
                        {120, 534},
                        {0, 548},
                        {-110, 530}},
                       true, 0.8);
            },
            red,
            [red](cairo_t* k) {
                // A single shaded crease along the lower edge marks where the beret turns in
                // towards the head.
                cairo_move_to(k, -100, 548);
                cairo_curve_to(k, -40, 566, 40, 566, 120, 552);
                Line(k, red.shade, 2);
            });
        Piece(
            c,
            [](cairo_t* k) {
                Smooth(k, {{4, 604}, {8, 618}, {14, 604}}, true, 0.5);
            },
            red, {}, {1, -1}, 2.4);
    }));
    v.push_back(One(20006, "strawberry clips", [](cairo_t* c) {
        for (const P& p : {P{-92, 520}, P{-112, 492}}) {
            Piece(
                c, [p](cairo_t* k) { Heart(k, p, 22, 180); }, MakeTone(0xFF6F7D),
                [p](cairo_t* k) {
                    // The four seeds share one path and one fill. The green cap is a separate
                    // piece drawn afterwards, so it lies over the berry.
                    for (const P& d : {P{-4, 0}, P{3, 2}, P{0, -5}, P{5, -3}}) Circle(k, p + d, 1);
                    Fill(k, draw::Hex(0xFFF2A8));
                },
                {1.5, -1.5}, 2.2);
            Piece(
                c,
                [p](cairo_t* k) {
                    Ellipse(k, p + P{0, 8}, 7, 3.5);
                },
                MakeTone(0x6FC48A), {}, {1, -1}, 2);
        }
    }));
    v.push_back(One(20007, "bunny ears", [](cairo_t* c) {
        const Tone white = MakeTone(0xFFFFFF), pink = MakeTone(0xFFB7CC);
        Headband(c, pink);
        for (int s : {-1, 1})
            Piece(
                c,
                [s](cairo_t* k) {
                    // The centre of each ear is almost on the band, which is at about y 597 where
                    // x is 44, so the ear's lower half hangs in front of it. `s` turns the tilt as
                    // well as the position, which keeps the ears symmetrical.
                    Ellipse(k, {s * 44.0, 594}, 17, 40, s * -14.0);
                },
                white,
                [s, pink](cairo_t* k) {
                    Ellipse(k, {s * 44.0, 596}, 7, 29, s * -14.0);
                    Fill(k, pink.base);
                });
    }));
    // Hats sit on the crown, over the bangs, and stay inside the slot's frame with room for the outline.
    v.push_back(One(20008, "baseball cap", [](cairo_t* c) {
        const Tone red = MakeTone(0xE8505B), white = MakeTone(0xFFFFFF);
        auto dome = [](cairo_t* k) {
            Smooth(
                k,
                {{-126, 520}, {-118, 576}, {-64, 620}, {0, 630}, {64, 620}, {118, 576}, {126, 520}, {0, 534}},
                true, 0.8);
        };
        // The side seams are drawn before the front panel, so the white covers whatever part of
        // them runs behind it, and the star goes on last.
        Piece(c, dome, red, [&](cairo_t* k) {
            for (int s : {-1, 1}) {
                cairo_move_to(k, s * 4.0, 630);
                cairo_curve_to(k, s * 40.0, 612, s * 62.0, 570, s * 64.0, 528);
            }
            Line(k, red.shade, 2);
            // The white front panel with a star.
            Smooth(k, {{-60, 528}, {-50, 582}, {0, 602}, {50, 582}, {60, 528}}, true, 0.8);
            Fill(k, white.base);
            Star(k, {0, 566}, 18, 8);
            Fill(k, red.base);
        });
        Piece(
            c,
            [](cairo_t* k) {
                Circle(k, {0, 630}, 7);
            },
            red, {}, {1, -1}, 2.4);
        // The bill, seen from the front as a curved band across the forehead.
        auto bill = [](cairo_t* k) {
            // Follows the lower edge from left to right and the upper edge back again. The middle
            // of the upper edge is (0, 534), the same point as the middle of the dome's lower
            // edge, so the bill covers the join. Both curves have to move together.
            Smooth(
                k,
                {{-124, 522}, {-70, 508}, {0, 500}, {70, 508}, {124, 522}, {70, 530}, {0, 534}, {-70, 530}},
                true, 0.6);
        };
        Piece(c, bill, red,
              [&](cairo_t* k) {
                  cairo_move_to(k, -110, 522);
                  cairo_curve_to(k, -40, 510, 40, 510, 110, 522);
                  Line(k, red.shade, 2);
              },
              {2, -3});
    }));
    v.push_back(One(20009, "straw sun hat", [](cairo_t* c) {
        const Tone straw = MakeTone(0xF4D9A0), ribbon = MakeTone(0x8EC6F2);
        // The hat is layered from the back: brim, crown, ribbon, then the bow and flower. The
        // crown's lower edge, 540 to 548, falls within the brim, which reaches up to 564, so the
        // head of the hat seems to rise out of it.
        auto brim = [](cairo_t* k) { Ellipse(k, {0, 534}, 152, 30); };
        Piece(c, brim, straw,
              [straw](cairo_t* k) {
                  for (double r : {120.0, 96.0}) {
                      // The woven rings keep a height of a fifth of their width, close to the
                      // brim's own 30 to 152, so they look as if they lie flat on it.
                      Ellipse(k, {0, 534}, r, r * 0.2);
                      Line(k, straw.shade, 1.6);
                  }
              },
              {4, -4});
        auto crown = [](cairo_t* k) {
            Smooth(k,
                   {{-92, 540}, {-88, 592}, {-46, 622}, {0, 628}, {46, 622}, {88, 592}, {92, 540}, {0, 548}},
                   true, 0.8);
        };
        Piece(c, crown, straw, [straw](cairo_t* k) {
            Stripes(k, {-100, 540, 100, 640}, 10, 1.2, straw.shade, 90);
        });
        Piece(
            c,
            [](cairo_t* k) {
                // The ribbon's ends at 91 and 90 are set to the crown's width of 92 near its base;
                // a change to the crown's sides has to be repeated here.
                Smooth(k, {{-91, 548}, {-90, 566}, {0, 574}, {90, 566}, {91, 548}, {0, 556}}, true, 0.5);
            },
            ribbon, {}, {1.5, -1.5}, 2.6);
        Bow(c, {70, 560}, 16, ribbon, -10, true);
        Flower(c, {-58, 566}, 14, MakeTone(0xFFFFFF), draw::Hex(0xFFC94E));
    }));
    v.push_back(One(20010, "knit beanie", [](cairo_t* c) {
        const Tone knit = MakeTone(0xB9A0F2), band = MakeTone(0xFFE07A);
        auto dome = [](cairo_t* k) {
            Smooth(
                k,
                {{-124, 526}, {-116, 578}, {-62, 612}, {0, 618}, {62, 612}, {116, 578}, {124, 526}, {0, 540}},
                true, 0.8);
        };
        Piece(c, dome, knit, [knit](cairo_t* k) {
            // Fourteen ribs, from x -110 to 98. Each narrows to 0.45 of its starting x at the top,
            // so the outermost goes from -110 to -49.5 and the knit draws together under the
            // bobble.
            for (double x = -110; x <= 110; x += 16) {
                cairo_move_to(k, x, 530);
                cairo_curve_to(k, x * 0.96, 570, x * 0.7, 600, x * 0.45, 618);
            }
            Line(k, knit.shade, 1.8);
        });
        // The folded-up rib band across the forehead.
        auto fold = [](cairo_t* k) {
            // Spans 500 to 560 and is drawn after the dome, whose lower edge at 526 to 540
            // disappears behind it.
            Smooth(k, {{-132, 514}, {-128, 548}, {0, 560}, {128, 548}, {132, 514}, {0, 500}}, true, 0.5);
        };
        Piece(c, fold, band,
              [band](cairo_t* k) {
                  for (double x = -124; x <= 124; x += 8) {
                      // The ribs shorten towards the sides, as the band does: the middle one runs
                      // from 506 to 552, the outermost from about 513 to 547.
                      cairo_move_to(k, x, 506 + std::fabs(x) * 0.06);
                      cairo_line_to(k, x, 552 - std::fabs(x) * 0.04);
                  }
                  Line(k, band.shade, 1.4);
              },
              {3, -3});
        Piece(c,
              [](cairo_t* k) {
                  // Eight puffs make the bumpy rim. They leave a gap in the middle, which the
                  // larger circle below fills.
                  for (int i = 0; i < 8; ++i) {
                      const double a = i * M_PI / 4;
                      Circle(k, {std::cos(a) * 10, 628 + std::sin(a) * 9}, 8);
                  }
                  Circle(k, {0, 628}, 12);
              },
              MakeTone(0xFFFFFF), {}, {2, -2});
    }));
    return v;
}

// ---- glasses (lenses around the eyes at body::kEyeL and its mirror) ----

struct FrameStyle {
    Rgb frame;
    Rgb lens;  // tint with alpha
    enum Lens { Round, Heart, Star, CatEye, Square, Oval } shape;
    // Width of the coloured line around the lens. The ink beneath it, the arms and the bridge are
    // all derived from this value, so one number thickens the whole frame.
    double width = 4;
};

// Only lays down the path around the eye `c`; Glasses then fills and strokes it. Shapes are drawn
// for the left eye, so the raised outer corner of the cat-eye is the one at -30, and the right
// lens comes from mirroring.
void LensPath(cairo_t* cr, const FrameStyle& s, P c) {
    switch (s.shape) {
        case FrameStyle::Round:
            Circle(cr, c, 27);
            break;
        case FrameStyle::Heart:
            Heart(cr, c + P{0, 2}, 64);
            break;
        case FrameStyle::Star:
            Star(cr, c, 34, 18, 5);
            break;
        case FrameStyle::CatEye:
            Smooth(
                cr,
                {c + P{-30, 12}, c + P{0, 18}, c + P{28, 10}, c + P{22, -14}, c + P{0, -20}, c + P{-24, -12}},
                true, 0.8);
            break;
        case FrameStyle::Square:
            RoundBox(cr, {c.x - 29, c.y - 22, c.x + 29, c.y + 22}, 7);
            break;
        case FrameStyle::Oval:
            Ellipse(cr, c, 30, 23);
            break;
    }
}

ItemArt Glasses(int uid, const char* name, FrameStyle s) {
    return One(uid, name, [s](cairo_t* c) {
        for (int sign : {-1, 1}) {
            // kEyeL is the left eye: sign -1 gives it back unchanged and sign 1 gives its mirror
            // image.
            const P e = {sign * -kEyeL.x, kEyeL.y};
            cairo_save(c);
            if (sign > 0) {  // mirror the lens about the eye so that shapes face outwards alike
                // Moving by 2 * e.x and then flipping sends x to 2 * e.x - x. The eye itself stays
                // put, and a point 30 to its left lands 30 to its right.
                cairo_translate(c, 2 * e.x, 0);
                cairo_scale(c, -1, 1);
            }
            LensPath(c, s, e);
            // The path is kept through the tint and the ink so that one outline serves all three
            // passes. Ink 2.8 wider than the frame shows as 1.4 on either side, and the inner part
            // lies over the tint.
            FillKeep(c, s.lens);
            LineKeep(c, kLine, s.width + 2.8);
            Line(c, s.frame, s.width);
            cairo_restore(c);
            // The temple arm out to the ear.
            cairo_move_to(c, sign * 78, 408);
            cairo_line_to(c, sign * 114, 412);
            // The arms are slightly thinner than the rim: a width of 4 gives 3.4 of colour over
            // 6.4 of ink, so 1.5 of outline on each side.
            Line(c, kLine, s.width + 2.4);
            cairo_move_to(c, sign * 78, 408);
            cairo_line_to(c, sign * 114, 412);
            Line(c, s.frame, s.width - 0.6);
            // A glint on the lens.
            cairo_move_to(c, sign * 48 - 12, 414);
            // Drawn outside the mirrored section on purpose, so the glints slant the same way on
            // both lenses, as if lit from one side.
            cairo_line_to(c, sign * 48 - 4, 422);
            Line(c, draw::WithAlpha(kWhite, 0.8), 3);
        }
        cairo_move_to(c, -22, 410);
        // The bridge arches from 410 to 416 in the middle. It is drawn after both lenses, so its
        // ends lie over the rims.
        cairo_curve_to(c, -8, 418, 8, 418, 22, 410);
        Line(c, kLine, s.width + 2.4);
        cairo_move_to(c, -22, 410);
        cairo_curve_to(c, -8, 418, 8, 418, 22, 410);
        Line(c, s.frame, s.width - 0.6);
    });
}

std::vector<ItemArt> GlassesItems() {
    // Each style gives the frame colour, the lens tint with its alpha, the shape and, where it
    // differs from the default of 4, the width. The alpha runs from 0.2 for nearly clear lenses to
    // 0.78 for the dark sunglasses.
    return {
        Glasses(21001, "round gold glasses",
                {draw::Hex(0xE2B04A), draw::Hex(0xDDEEFF, 0.22), FrameStyle::Round}),
        Glasses(21002, "heart sunglasses",
                {draw::Hex(0xFF6F9E), draw::Hex(0xFF5A8E, 0.5), FrameStyle::Heart}),
        Glasses(21003, "star glasses", {draw::Hex(0xFFC94E), draw::Hex(0x9FD8FF, 0.35), FrameStyle::Star}),
        Glasses(21004, "cat-eye frames", {draw::Hex(0x8E6CC8), draw::Hex(0xEEE6FF, 0.2), FrameStyle::CatEye}),
        Glasses(21005, "square frames",
                {draw::Hex(0x4A3A44), draw::Hex(0xDDEEFF, 0.2), FrameStyle::Square, 4.6}),
        Glasses(21006, "mint ovals", {draw::Hex(0x6FD3B8), draw::Hex(0xCFFFF0, 0.3), FrameStyle::Oval}),
        Glasses(21007, "dark round sunglasses",
                {draw::Hex(0x4A4150), draw::Hex(0x2E2A44, 0.78), FrameStyle::Round, 4.4}),
        Glasses(21008, "red reading frames",
                {draw::Hex(0xE8505B), draw::Hex(0xFFF0F0, 0.2), FrameStyle::Square, 3.6}),
    };
}

}  // namespace

std::vector<ItemArt> AccessoryItems() {
    std::vector<ItemArt> v;
    // Runs the group functions in this order and moves their items into one list, so the drawings
    // inside them are not copied again.
    for (auto* group : {&Necklaces, &Neckwear, &Earrings, &Bags, &HairAccessories, &GlassesItems})
        for (ItemArt& i : group()) v.push_back(std::move(i));
    // Integer division leaves the thousands of the uid, so 19001 and 19006 both give 19. The box
    // reaches 40 to the left, 44 to the right, 42 above and 48 below the `hip` point used in Bags.
    for (ItemArt& i : v)
        if (i.uid / 1000 == kBag) i.iconFocus = {-142, 122, -58, 212};  // the bag, not the whole strap
    return v;
}

}  // namespace contentgen::character
