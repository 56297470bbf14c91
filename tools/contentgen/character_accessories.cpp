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

ItemArt One(int uid, const char* name, Deco draw) {
    return {uid, name, false, {{1, [draw](cairo_t* c, const DrawCtx&) { draw(c); }}}, {}, {}};
}

ItemArt Pair(int uid, const char* name, Deco left) {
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
    cairo_move_to(cr, -17, yNeck);
    cairo_curve_to(cr, -14, yNeck - dip * 0.8, -7, yNeck - dip, 0, yNeck - dip);
    cairo_curve_to(cr, 7, yNeck - dip, 14, yNeck - dip * 0.8, 17, yNeck);
    Line(cr, kLine, width + 2.6);
    cairo_move_to(cr, -17, yNeck);
    cairo_curve_to(cr, -14, yNeck - dip * 0.8, -7, yNeck - dip, 0, yNeck - dip);
    cairo_curve_to(cr, 7, yNeck - dip, 14, yNeck - dip * 0.8, 17, yNeck);
    Line(cr, colour, width);
}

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
            const double t = i / 12.0, a = M_PI * (1.05 + 0.9 * t);
            const P p = {std::cos(a) * 30, 306 + std::sin(a) * 28};
            Piece(c, [p](cairo_t* k) { Circle(k, p, 4); }, pearl, [p](cairo_t* k) { Circle(k, p + P{-1.2, 1.2}, 1.3);
                Fill(k, kWhite); },
                  {1, -1}, 1.8);
        }
    }));
    v.push_back(One(16003, "heart locket", [](cairo_t* c) {
        NeckCord(c, 308, 36, draw::Hex(0xF2C45A), 1.8);
        Piece(c, [](cairo_t* k) { Heart(k, {0, 266}, 20); }, MakeTone(0xF2C45A), [](cairo_t* k) {
            Heart(k, {0, 266}, 10);
            Fill(k, draw::Hex(0xFF7FA6));
        }, {1.5, -1.5}, 2.4);
    }));
    v.push_back(One(16004, "star pendant", [](cairo_t* c) {
        NeckCord(c, 308, 30, draw::Hex(0xD9DCE6), 1.8);
        Piece(c, [](cairo_t* k) { Star(k, {0, 270}, 12, 5.5); }, MakeTone(0xFFD65A), [](cairo_t* k) { Glint(k, {-2, 272}, 3); },
              {1.5, -1.5}, 2.4);
    }));
    v.push_back(One(16005, "bell collar", [](cairo_t* c) {
        Choker(c, MakeTone(0xE85A6A));
        Piece(c, [](cairo_t* k) { Circle(k, {0, 303}, 8); }, MakeTone(0xF7CF5A), [](cairo_t* k) {
            cairo_move_to(k, -7, 303);
            cairo_line_to(k, 7, 303);
            Line(k, kLine, 1.6);
            Circle(k, {0, 298}, 1.6);
            Fill(k, kLine);
        }, {1.5, -1.5}, 2.2);
    }));
    v.push_back(One(16006, "daisy chain", [](cairo_t* c) {
        for (int i = 0; i <= 6; ++i) {
            const double t = i / 6.0, a = M_PI * (1.08 + 0.84 * t);
            const P p = {std::cos(a) * 30, 307 + std::sin(a) * 22};
            for (int k = 0; k < 6; ++k) {
                const double b = k * M_PI / 3;
                Circle(c, p + P{std::cos(b) * 4.5, std::sin(b) * 4.5}, 3.2);
            }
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
        Piece(c, tie, navy, [](cairo_t* k) {
            Stripes(k, {-20, 200, 20, 300}, 14, 4, draw::Hex(0xFFD65A), 40);
        });
        Piece(c, [](cairo_t* k) { Poly(k, {{-8, 306}, {8, 306}, {5, 294}, {-5, 294}}); }, navy, {}, {1, -1});
    }));
    v.push_back(One(17003, "knit scarf", [](cairo_t* c) {
        const Tone red = MakeTone(0xF07C7C);
        auto knit = [red](cairo_t* k) { Stripes(k, {-70, 180, 70, 340}, 12, 5, red.light, 0); };
        Piece(c, [](cairo_t* k) { Smooth(k, {{-20, 286}, {-10, 288}, {-12, 216}, {-26, 212}, {-30, 240}}, true, 0.5); }, red,
              knit);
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
        Piece(c, [](cairo_t* k) { Smooth(k, {{-34, 300}, {-24, 322}, {0, 326}, {24, 322}, {34, 300}, {0, 292}}, true, 0.8); },
              red, knit);
        Piece(c, [](cairo_t* k) { Ellipse(k, {-14, 292}, 11, 9, -20); }, red, knit);
    }));
    v.push_back(One(17004, "lace jabot", [](cairo_t* c) {
        const Tone white = MakeTone(0xFFFFFF);
        for (int i = 3; i >= 0; --i) {
            const double y = 300 - i * 12, w = 10 + i * 3;
            Piece(c, [=](cairo_t* k) { Smooth(k, {{-w, y}, {0, y + 6}, {w, y}, {w - 2, y - 12}, {0, y - 15}, {-w + 2, y - 12}}, true, 0.8); },
                  white, [=](cairo_t* k) {
                      cairo_move_to(k, -w + 3, y - 8);
                      cairo_curve_to(k, -3, y - 12, 3, y - 12, w - 3, y - 8);
                      Line(k, white.shade, 1.4);
                  });
        }
        Piece(c, [](cairo_t* k) { Ellipse(k, {0, 302}, 5, 5); }, MakeTone(0xE8505B), {}, {1, -1}, 2);
    }));
    v.push_back(One(17005, "polka bandana", [](cairo_t* c) {
        const Tone blue = MakeTone(0x7FB2E8);
        Piece(c, [](cairo_t* k) { Smooth(k, {{-30, 304}, {30, 304}, {2, 250}, {-2, 250}}, true, 0.25); }, blue,
              [](cairo_t* k) { Dots(k, {-40, 240, 40, 310}, 12, 2.6, kWhite); });
        Piece(c, [](cairo_t* k) { Ellipse(k, {0, 304}, 8, 6); }, blue, {}, {1, -1});
    }));
    v.push_back(One(17006, "fluffy collar", [](cairo_t* c) {
        const Tone fur = MakeTone(0xFFFFFF);
        std::vector<P> puffs;
        for (int i = 0; i <= 8; ++i) {
            const double a = M_PI * (1.02 + 0.96 * i / 8.0);
            puffs.push_back({std::cos(a) * 40, 310 + std::sin(a) * 22});
        }
        for (const P& p : puffs) Circle(c, p, 11);
        LineKeep(c, kLine, kLineWidth * 2);
        Fill(c, fur.base);
        for (const P& p : puffs) {
            cairo_new_sub_path(c);
            cairo_arc(c, p.x + 2, p.y - 2, 6, -1.2, 0.4);
        }
        Line(c, fur.shade, 1.6);
        Piece(c, [](cairo_t* k) { Circle(k, {0, 288}, 7); }, MakeTone(0xFF9EC4), {}, {1, -1}, 2.2);
    }));
    return v;
}

// ---- earrings (left one at the left ear lobe) ----

constexpr P kLobe = {-112, 382};

std::vector<ItemArt> Earrings() {
    std::vector<ItemArt> v;
    v.push_back(Pair(18001, "star studs", [](cairo_t* c) {
        Piece(c, [](cairo_t* k) { Star(k, kLobe + P{0, -2}, 8, 3.6); }, MakeTone(0xFFD65A), {}, {1, -1}, 2);
    }));
    v.push_back(Pair(18002, "silver hoops", [](cairo_t* c) {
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
        for (const P& p : {kLobe + P{-8, -29}, kLobe + P{7, -31}})
            Piece(c, [p](cairo_t* k) { Circle(k, p, 6.5); }, MakeTone(0xE8505B), [p](cairo_t* k) {
                Circle(k, p + P{-2, 2}, 1.6);
                Fill(k, kWhite);
            }, {1, -1}, 2);
    }));
    v.push_back(Pair(18004, "pearl drops", [](cairo_t* c) {
        cairo_move_to(c, kLobe.x, kLobe.y);
        cairo_line_to(c, kLobe.x, kLobe.y - 12);
        Line(c, draw::Hex(0xF2C45A), 2);
        Piece(c, [](cairo_t* k) { Ellipse(k, kLobe + P{0, -20}, 6, 8); }, MakeTone(0xFFF8F2),
              [](cairo_t* k) { Circle(k, kLobe + P{-2, -17}, 1.8);
                  Fill(k, kWhite); }, {1, -1}, 2);
    }));
    v.push_back(Pair(18005, "heart dangles", [](cairo_t* c) {
        cairo_move_to(c, kLobe.x, kLobe.y);
        cairo_line_to(c, kLobe.x, kLobe.y - 10);
        Line(c, draw::Hex(0xD9DCE6), 2);
        Piece(c, [](cairo_t* k) { Heart(k, kLobe + P{0, -18}, 16); }, MakeTone(0xFF7FA6), {}, {1, -1}, 2);
    }));
    v.push_back(Pair(18006, "tassels", [](cairo_t* c) {
        Piece(c, [](cairo_t* k) { Circle(k, kLobe + P{0, -4}, 4); }, MakeTone(0xF2C45A), {}, {0.8, -0.8}, 1.8);
        Piece(c, [](cairo_t* k) { Smooth(k, {kLobe + P{-3, -8}, kLobe + P{3, -8}, kLobe + P{7, -40}, kLobe + P{-7, -40}}, true, 0.3); },
              MakeTone(0x7FD6C0), [](cairo_t* k) {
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
    std::vector<P> path = {{42, 296}, {8, 262}, {-30, 222}, bagTop};
    Smooth(cr, path, false, 1.0);
    Line(cr, kLine, 7.4);
    Smooth(cr, path, false, 1.0);
    Line(cr, colour, 4.2);
}

std::vector<ItemArt> Bags() {
    std::vector<ItemArt> v;
    const P hip = {-72, 176};
    v.push_back(One(19001, "strawberry pochette", [hip](cairo_t* c) {
        Strap(c, draw::Hex(0x6FC48A), hip + P{4, 20});
        Piece(c, [hip](cairo_t* k) { Heart(k, hip, 56, 180); }, MakeTone(0xFF6F7D), [hip](cairo_t* k) {
            Dots(k, {hip.x - 30, hip.y - 30, hip.x + 30, hip.y + 30}, 11, 1.5, draw::Hex(0xFFF2A8));
        });
        Piece(c, [hip](cairo_t* k) {
            Smooth(k, {hip + P{-14, 20}, hip + P{0, 14}, hip + P{14, 20}, hip + P{8, 26}, hip + P{0, 22}, hip + P{-8, 26}}, true, 0.7);
        }, MakeTone(0x6FC48A));
    }));
    v.push_back(One(19002, "heart purse", [hip](cairo_t* c) {
        Strap(c, draw::Hex(0xF2C45A), hip + P{0, 16});
        Piece(c, [hip](cairo_t* k) { Heart(k, hip + P{0, -2}, 50); }, MakeTone(0xFF9EC4), [hip](cairo_t* k) {
            Glint(k, hip + P{-10, 4}, 5);
        });
        Piece(c, [hip](cairo_t* k) { RoundBox(k, {hip.x - 4, hip.y + 4, hip.x + 4, hip.y + 12}, 2); }, MakeTone(0xF2C45A), {}, {1, -1}, 2);
    }));
    v.push_back(One(19003, "bunny bag", [hip](cairo_t* c) {
        Strap(c, draw::Hex(0xFF9EC4), hip + P{0, 22});
        const Tone white = MakeTone(0xFFFFFF), pink = MakeTone(0xFFB7CC);
        for (int s : {-1, 1})
            Piece(c, [hip, s](cairo_t* k) { Ellipse(k, hip + P{s * 9.0, 30}, 6, 15, s * -12.0); }, white,
                  [hip, s, pink](cairo_t* k) {
                      Ellipse(k, hip + P{s * 9.0, 30}, 2.6, 10, s * -12.0);
                      Fill(k, pink.base);
                  });
        Piece(c, [hip](cairo_t* k) { Ellipse(k, hip, 24, 20); }, white, {});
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
        Piece(c, [hip](cairo_t* k) { RoundBox(k, {hip.x - 24, hip.y - 20, hip.x + 24, hip.y + 18}, 6); }, yellow);
        Piece(c, [hip](cairo_t* k) { Smooth(k, {hip + P{-24, 18}, hip + P{24, 18}, hip + P{22, 0}, hip + P{0, -6}, hip + P{-22, 0}}, true, 0.4); },
              yellow);
        Piece(c, [hip](cairo_t* k) { Star(k, hip + P{0, 4}, 8, 3.6); }, MakeTone(0xFF8A80), {}, {1, -1}, 2);
    }));
    v.push_back(One(19005, "denim messenger", [hip](cairo_t* c) {
        Strap(c, draw::Hex(0x5B7FB8), hip + P{8, 18});
        const Tone denim = MakeTone(0x86AEE0);
        Piece(c, [hip](cairo_t* k) { RoundBox(k, {hip.x - 28, hip.y - 18, hip.x + 26, hip.y + 18}, 4); }, denim,
              [hip, denim](cairo_t* k) {
                  Stitches(k, {hip + P{-24, -14}, hip + P{22, -14}}, denim.light);
              });
        Piece(c, [hip](cairo_t* k) { RoundBox(k, {hip.x - 28, hip.y - 2, hip.x + 26, hip.y + 18}, 4); }, denim);
        Button(c, hip + P{0, -1}, 3.4, MakeTone(0xF2C45A));
    }));
    v.push_back(One(19006, "lemon bag", [hip](cairo_t* c) {
        Strap(c, draw::Hex(0x6FC48A), hip + P{0, 20});
        Piece(c, [hip](cairo_t* k) { Ellipse(k, hip, 27, 20, 8); }, MakeTone(0xFFE35E), [hip](cairo_t* k) {
            Dots(k, {hip.x - 30, hip.y - 24, hip.x + 30, hip.y + 24}, 10, 1, draw::Hex(0xF2C644));
            Glint(k, hip + P{-10, 8}, 5);
        });
        Piece(c, [hip](cairo_t* k) { Ellipse(k, hip + P{10, 20}, 9, 4.5, 25); }, MakeTone(0x7CCB7A));
    }));
    return v;
}

// ---- hair accessories (on the head, over the hair) ----

void Flower(cairo_t* cr, P c, double r, const Tone& petal, Rgb centre) {
    for (int i = 0; i < 5; ++i) {
        const double a = M_PI / 2 + i * 2 * M_PI / 5;
        Circle(cr, c + P{std::cos(a) * r * 0.62, std::sin(a) * r * 0.62}, r * 0.5);
    }
    LineKeep(cr, kLine, kDetailWidth * 2);
    Fill(cr, petal.base);
    Circle(cr, c, r * 0.34);
    FillKeep(cr, centre);
    Line(cr, kLine, 1.6);
}

void Headband(cairo_t* cr, const Tone& tone) {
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
        for (const auto& [p, r] : {std::pair{P{-98, 522}, 13.0}, std::pair{P{-112, 494}, 10.0}})
            Piece(c, [p, r](cairo_t* k) { Star(k, p, r, r * 0.46, 5, 10); }, MakeTone(0xFFD65A), [p](cairo_t* k) { Glint(k, p + P{-2, 2}, 3); },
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
        const Tone petals[] = {MakeTone(0xFFB3CB), MakeTone(0xFFFFFF), MakeTone(0xFFE07A), MakeTone(0xC9B3F0)};
        for (int i = 0; i < 7; ++i) {
            const double a = M_PI * (0.16 + 0.68 * i / 6.0);
            Flower(c, {std::cos(a) * 128, 478 + std::sin(a) * 128}, 15 - (i % 2) * 3, petals[i % 4], draw::Hex(0xFFC94E));
        }
    }));
    v.push_back(One(20004, "cat ears", [](cairo_t* c) {
        const Tone black = MakeTone(0x5A4656), pink = MakeTone(0xFFB7CC);
        Headband(c, black);
        for (int s : {-1, 1}) {
            Piece(c, [s](cairo_t* k) { Poly(k, {{s * 62.0, 566}, {s * 112.0, 526}, {s * 106.0, 606}}); }, black,
                  [s, pink](cairo_t* k) {
                      Poly(k, {{s * 76.0, 562}, {s * 104.0, 540}, {s * 101.0, 588}});
                      Fill(k, pink.base);
                  });
        }
    }));
    v.push_back(One(20005, "red beret", [](cairo_t* c) {
        const Tone red = MakeTone(0xE85A6A);
        Piece(c, [](cairo_t* k) { Smooth(k, {{-128, 540}, {-90, 590}, {10, 606}, {110, 584}, {142, 548}, {120, 534}, {0, 548}, {-110, 530}}, true, 0.8); },
              red, [red](cairo_t* k) {
                  cairo_move_to(k, -100, 548);
                  cairo_curve_to(k, -40, 566, 40, 566, 120, 552);
                  Line(k, red.shade, 2);
              });
        Piece(c, [](cairo_t* k) { Smooth(k, {{4, 604}, {8, 618}, {14, 604}}, true, 0.5); }, red, {}, {1, -1}, 2.4);
    }));
    v.push_back(One(20006, "strawberry clips", [](cairo_t* c) {
        for (const P& p : {P{-92, 520}, P{-112, 492}}) {
            Piece(c, [p](cairo_t* k) { Heart(k, p, 22, 180); }, MakeTone(0xFF6F7D), [p](cairo_t* k) {
                for (const P& d : {P{-4, 0}, P{3, 2}, P{0, -5}, P{5, -3}}) Circle(k, p + d, 1);
                Fill(k, draw::Hex(0xFFF2A8));
            }, {1.5, -1.5}, 2.2);
            Piece(c, [p](cairo_t* k) { Ellipse(k, p + P{0, 8}, 7, 3.5); }, MakeTone(0x6FC48A), {}, {1, -1}, 2);
        }
    }));
    v.push_back(One(20007, "bunny ears", [](cairo_t* c) {
        const Tone white = MakeTone(0xFFFFFF), pink = MakeTone(0xFFB7CC);
        Headband(c, pink);
        for (int s : {-1, 1})
            Piece(c, [s](cairo_t* k) { Ellipse(k, {s * 44.0, 604}, 17, 44, s * -14.0); }, white, [s, pink](cairo_t* k) {
                Ellipse(k, {s * 44.0, 606}, 7, 32, s * -14.0);
                Fill(k, pink.base);
            });
    }));
    return v;
}

// ---- glasses (lenses around the eyes at body::kEyeL and its mirror) ----

struct FrameStyle {
    Rgb frame;
    Rgb lens;  // tint with alpha
    enum Lens { Round, Heart, Star, CatEye, Square, Oval } shape;
    double width = 4;
};

void LensPath(cairo_t* cr, const FrameStyle& s, P c) {
    switch (s.shape) {
        case FrameStyle::Round: Circle(cr, c, 27); break;
        case FrameStyle::Heart: Heart(cr, c + P{0, 2}, 64); break;
        case FrameStyle::Star: Star(cr, c, 34, 18, 5); break;
        case FrameStyle::CatEye:
            Smooth(cr, {c + P{-30, 12}, c + P{0, 18}, c + P{28, 10}, c + P{22, -14}, c + P{0, -20}, c + P{-24, -12}}, true, 0.8);
            break;
        case FrameStyle::Square: RoundBox(cr, {c.x - 29, c.y - 22, c.x + 29, c.y + 22}, 7); break;
        case FrameStyle::Oval: Ellipse(cr, c, 30, 23); break;
    }
}

ItemArt Glasses(int uid, const char* name, FrameStyle s) {
    return One(uid, name, [s](cairo_t* c) {
        for (int sign : {-1, 1}) {
            const P e = {sign * -kEyeL.x, kEyeL.y};
            cairo_save(c);
            if (sign > 0) {  // mirror the lens about the eye so that shapes face outwards alike
                cairo_translate(c, 2 * e.x, 0);
                cairo_scale(c, -1, 1);
            }
            LensPath(c, s, e);
            FillKeep(c, s.lens);
            LineKeep(c, kLine, s.width + 2.8);
            Line(c, s.frame, s.width);
            cairo_restore(c);
            // The temple arm out to the ear.
            cairo_move_to(c, sign * 78, 408);
            cairo_line_to(c, sign * 114, 412);
            Line(c, kLine, s.width + 2.4);
            cairo_move_to(c, sign * 78, 408);
            cairo_line_to(c, sign * 114, 412);
            Line(c, s.frame, s.width - 0.6);
            // A glint on the lens.
            cairo_move_to(c, sign * 48 - 12, 414);
            cairo_line_to(c, sign * 48 - 4, 422);
            Line(c, draw::WithAlpha(kWhite, 0.8), 3);
        }
        cairo_move_to(c, -22, 410);
        cairo_curve_to(c, -8, 418, 8, 418, 22, 410);
        Line(c, kLine, s.width + 2.4);
        cairo_move_to(c, -22, 410);
        cairo_curve_to(c, -8, 418, 8, 418, 22, 410);
        Line(c, s.frame, s.width - 0.6);
    });
}

std::vector<ItemArt> GlassesItems() {
    return {
        Glasses(21001, "round gold glasses", {draw::Hex(0xE2B04A), draw::Hex(0xDDEEFF, 0.22), FrameStyle::Round}),
        Glasses(21002, "heart sunglasses", {draw::Hex(0xFF6F9E), draw::Hex(0xFF5A8E, 0.5), FrameStyle::Heart}),
        Glasses(21003, "star glasses", {draw::Hex(0xFFC94E), draw::Hex(0x9FD8FF, 0.35), FrameStyle::Star}),
        Glasses(21004, "cat-eye frames", {draw::Hex(0x8E6CC8), draw::Hex(0xEEE6FF, 0.2), FrameStyle::CatEye}),
        Glasses(21005, "square frames", {draw::Hex(0x4A3A44), draw::Hex(0xDDEEFF, 0.2), FrameStyle::Square, 4.6}),
        Glasses(21006, "mint ovals", {draw::Hex(0x6FD3B8), draw::Hex(0xCFFFF0, 0.3), FrameStyle::Oval}),
    };
}

}  // namespace

std::vector<ItemArt> AccessoryItems() {
    std::vector<ItemArt> v;
    for (auto* group : {&Necklaces, &Neckwear, &Earrings, &Bags, &HairAccessories, &GlassesItems})
        for (ItemArt& i : group()) v.push_back(std::move(i));
    for (ItemArt& i : v)
        if (i.uid / 1000 == kBag) i.iconFocus = {-112, 128, -28, 218};  // the bag, not the whole strap
    return v;
}

}  // namespace contentgen::character
