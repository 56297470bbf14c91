// Hair in every palette colour. The bangs carry the hair cap over the skull, so any bang looks
// complete alone; back hair hangs behind the whole figure; side hair frames the face in front of
// the ears. Each shape gets the hair colour's flat fill, its shade tone, strand lines and a shine.
#include <cmath>

#include "character_items.h"
#include "character_rig.h"
#include "character_shapes.h"

namespace contentgen::character {

// Falls back to the default palette entry when the context carries no hair colour.
// kDefaultHairColour counts from 1, hence the -1. The values go into Tone by position, as base,
// shade and light, so their order matters.
Tone HairTone(const DrawCtx& ctx) {
    const HairColour& h = ctx.hair ? *ctx.hair : kHairPalette[size_t(kDefaultHairColour) - 1];
    return {draw::Hex(h.base), draw::Hex(h.shade), draw::Hex(h.highlight)};
}

namespace {

constexpr double kTension = 0.55;

// Derived from the tone's own shade instead of being a fixed ink, so the strand lines follow
// whichever hair colour is worn.
Rgb StrandInk(const Tone& t) { return draw::Mix(t.shade, kLine, 0.28); }

// Works on its own copy and keeps the order of the points, so the result winds the other way
// round. A whole closed tail can be used like that, but Symmetric has to reverse it to join the
// two halves.
std::vector<P> Mirrored(std::vector<P> pts) {
    for (P& p : pts) p.x = -p.x;
    return pts;
}

// Left half given from the top down; the right half mirrors it back up, closing the outline.
std::vector<P> Symmetric(const std::vector<P>& left) {
    std::vector<P> all = left;
    std::vector<P> right = Mirrored(left);
    // Appended in reverse, so the path goes on from the last left point to its mirror image: a
    // half ending at {-76, 194} is followed by {76, 194}, which gives the lower edge, and then
    // climbs back to the top.
    all.insert(all.end(), right.rbegin(), right.rend());
    return all;
}

// One open line inside a hair mass, listed from the root down. HairMass and Bang smooth it without
// closing it and stroke it in StrandInk.
struct Strand {
    std::vector<P> pts;
};

// A hair mass: flat fill with its crescent of shade, strand lines, a row of shine and the outline.
void HairMass(cairo_t* cr, const std::vector<P>& outline, const Tone& tone,
              const std::vector<Strand>& strands, const std::function<void(cairo_t*)>& shine = {},
              double tension = kTension) {
    auto shape = [&](cairo_t* c) { Smooth(c, outline, true, tension); };
    Piece(cr, shape, tone,
          [&](cairo_t* c) {
              for (const Strand& s : strands) {
                  Smooth(c, s.pts, false, 1.0);
                  // Stroked one strand at a time and before the shine, so that the shine lies over
                  // the strand lines.
                  Line(c, StrandInk(tone), 2.2);
              }
              // The default `shine` is an empty std::function, and calling one of those throws, so
              // it is tested first.
              if (shine) shine(c);
          },
          {6, -6});
}

// Short bright dashes along an arc across the top of the head: the hair's shine.
void ShineArc(cairo_t* cr, const Tone& tone, P centre, double rx, double ry, double fromDeg, double toDeg,
              int dashes, double width = 7) {
    const double span = (toDeg - fromDeg) / dashes;
    for (int i = 0; i < dashes; ++i) {
        // Each dash covers the middle 64% of its share and leaves a gap on both sides. One dash
        // from 110 to 160 degrees has a span of 50 and so runs from 119 to 151 degrees, at the
        // upper left because y points up.
        const double a0 = (fromDeg + span * (i + 0.18)) * M_PI / 180,
                     a1 = (fromDeg + span * (i + 0.82)) * M_PI / 180;
        cairo_new_sub_path(cr);
        // Traces the arc with nine points, because cairo_arc draws circles only unless the matrix
        // is scaled, and rx and ry may differ.
        for (int k = 0; k <= 8; ++k) {
            const double a = a0 + (a1 - a0) * k / 8;
            const double x = centre.x + rx * std::cos(a), y = centre.y + ry * std::sin(a);
            if (k == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        Line(cr, tone.light, width);
    }
}

// ---- bangs: a fringe of clumps from the left temple to the right one, closed over the crown ----

// The hair's shine: a band around the crown whose lower edge zigzags like the strands below it.
void Shine(cairo_t* cr, const Tone& tone, P centre, double rx, double ry, double fromDeg, double toDeg,
           int zigs, double thickness = 9) {
    // Collects the outer edge from fromDeg to toDeg and then the inner edge back again, so that
    // the points form one closed band. `zigs` must be at least 1, since the angles are divided by
    // twice its value.
    std::vector<P> band;
    const int steps = zigs * 2;
    for (int i = 0; i <= steps; ++i) {
        const double a = (fromDeg + (toDeg - fromDeg) * i / steps) * M_PI / 180;
        band.push_back({centre.x + (rx + thickness * 0.4) * std::cos(a),
                        centre.y + (ry + thickness * 0.4) * std::sin(a)});
    }
    for (int i = steps; i >= 0; --i) {
        const double a = (fromDeg + (toDeg - fromDeg) * i / steps) * M_PI / 180;
        // Odd steps cut deep and even ones stay shallow, which makes the zigzag. With the default
        // thickness of 9 the inner edge drops 14.4 or 4.5 below the radius, while the outer edge
        // stands 3.6 above it, so the band is 18 or 8.1 thick.
        const double drop = (i % 2) ? thickness * 1.6 : thickness * 0.5;
        // Narrows the two ends. `steps` is even, so both ends are shallow steps, and their drop
        // shrinks from 4.5 to 1.8 at the default thickness.
        const double edge = (i == 0 || i == steps) ? 0.4 : 1.0;
        band.push_back(
            {centre.x + (rx - drop * edge) * std::cos(a), centre.y + (ry - drop * edge) * std::sin(a)});
    }
    Smooth(cr, band, true, 0.35);
    Fill(cr, tone.light);
}

// The crown from the right temple over the top to the left one.
const std::vector<P> kCrown = {{139, 470}, {136, 506}, {122, 542},  {92, 570},   {48, 585},  {0, 589},
                               {-48, 585}, {-92, 570}, {-122, 542}, {-136, 506}, {-139, 470}};

// Fringe edge: notch, tip, notch, tip, ..., notch. Each clump bulges out like a leaf between its
// two notches, with a sharp tip.
void Fringe(cairo_t* cr, const std::vector<P>& e, double bulge = 0.13) {
    // Moves on by two points while reading three, so neighbouring clumps share a notch. The caller
    // must already stand on e[0], because each curve starts at the current point. With an odd
    // number of points the last curve ends on the last of them.
    for (size_t i = 0; i + 2 < e.size(); i += 2) {
        const P na = e[i], tip = e[i + 1], nb = e[i + 2];
        const P centre = (na + nb + tip) * (1.0 / 3);
        for (const auto& [from, to] : {std::pair{na, tip}, std::pair{tip, nb}}) {
            const P d = to - from;
            const double len = std::hypot(d.x, d.y);
            // A perpendicular of unit length. Two neighbouring points in the same place would make
            // `len` zero, so consecutive edge points must differ.
            P n = {-d.y / len, d.x / len};
            const P mid = Lerp(from, to, 0.5);
            // Turns the normal away from the middle of the clump, so both sides bulge outwards. In
            // BangSideSwept the side from {-82, 492} to {-60, 456} has its midpoint at {-71, 474},
            // left of and below the centre near {-61, 481}; the first normal points right and up,
            // so it is flipped.
            if ((mid.x - centre.x) * n.x + (mid.y - centre.y) * n.y < 0) n = n * -1;
            // The offset grows with the length of the side: 42 units at a bulge of 0.13 push the
            // first handle out by about 5.5. The second handle gets 80% of that, so each curve is
            // fuller near its start.
            const P c1 = from + d * 0.3 + n * (bulge * len), c2 = from + d * 0.72 + n * (bulge * len * 0.8);
            cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, to.x, to.y);
        }
    }
}

void BangOutline(cairo_t* cr, const std::vector<P>& edge, double bulge) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, edge.front().x, edge.front().y);
    Fringe(cr, edge, bulge);
    // The crown leads from the last edge point back to the first. kCrown begins and ends on the
    // same temple points, {139, 470} and {-139, 470}, that WithTemples puts at the ends of an
    // edge, so moving one means moving the other.
    std::vector<P> top = {edge.back()};
    top.insert(top.end(), kCrown.begin(), kCrown.end());
    top.push_back(edge.front());
    AppendSpline(cr, top, 1.0);
    cairo_close_path(cr);
}

// `middle` runs from the first notch after the left sideburn to the last one before the right.
std::vector<P> WithTemples(const std::vector<P>& middle) {
    // Two points go in front, a temple notch and the sideburn's tip at y 414, so `middle` starts
    // at index 2. Fringe reads even indices as notches, so the first point of `middle` has to be a
    // notch too.
    std::vector<P> e = {{-139, 470}, {-127, 414}};
    e.insert(e.end(), middle.begin(), middle.end());
    e.push_back({127, 414});
    e.push_back({139, 470});
    return e;
}

std::vector<Strand> FanStrands(const std::vector<double>& xs, double yTop, double yEnd) {
    std::vector<Strand> s;
    s.reserve(xs.size());
    // Each strand starts at 45% of its final x and reaches 82% halfway, so the set fans out from
    // the crown while x = 0 stays upright. For x 66 between y 550 and 470 the points are {29.7,
    // 550}, {54.1, 516} and {66, 470}.
    for (double x : xs) s.push_back({{{x * 0.45, yTop}, {x * 0.82, (yTop + yEnd) / 2 + 6}, {x, yEnd}}});
    return s;
}

// Draws a whole fringe with its hair cap, back to front: the shadow on the forehead, then `extra`,
// then the hair itself with strands and shine. The bang functions differ only in the edge,
// strands, bulge and extra they pass in.
void Bang(cairo_t* cr, const DrawCtx& ctx, const std::vector<P>& edge, const std::vector<Strand>& strands,
          double bulge = 0.13, const std::function<void(cairo_t*, const Tone&)>& extra = {}) {
    const Tone tone = HairTone(ctx);
    auto outline = [&](cairo_t* c) { BangOutline(c, edge, bulge); };
    // The fringe's soft shadow on the forehead.
    Clipped(
        cr, [](cairo_t* c) { shape::Head(c); },
        [&](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, 2, -6);
            outline(c);
            // Restoring the matrix before filling does not move the shadow: cairo keeps the path
            // outside the saved state, in coordinates that were already shifted 2 to the right and
            // 6 down.
            cairo_restore(c);
            Fill(c, draw::WithAlpha(kLine, 0.12));
        });
    // Runs before the hair is painted, so the flat fill of the crown covers the root of whatever
    // is added here. The default is empty and must not be called.
    if (extra) extra(cr, tone);
    Piece(cr, outline, tone,
          [&](cairo_t* c) {
              for (const Strand& s : strands) {
                  Smooth(c, s.pts, false, 1.0);
                  Line(c, StrandInk(tone), 2.2);
              }
              // The same numbers serve all bangs because they share kCrown. The band peaks at
              // about 470 + 86 + 3.6 = 559.6, well inside the crown's top at 589. Drawn last, it
              // covers the upper parts of the strands.
              Shine(c, tone, {0, 470}, 98, 86, 36, 144, 6);
          },
          {6, -6});
}

// The strands end at the x of the inner notches, -82, -42, 0, 42 and 84, so each line runs down
// into a gap between clumps. Moving one of these notches means moving its strand as well.
void BangSideSwept(cairo_t* cr, const DrawCtx& ctx) {
    Bang(cr, ctx,
         WithTemples({{-108, 462},
                      {-98, 448},
                      {-82, 492},
                      {-60, 456},
                      {-42, 496},
                      {-18, 460},
                      {0, 498},
                      {26, 464},
                      {42, 500},
                      {68, 470},
                      {84, 494},
                      {102, 462},
                      {110, 470}}),
         FanStrands({-82, -42, 0, 42, 84}, 552, 500));
}

// The bulge of 0.04 keeps the sides of the clumps almost straight, and the inner notches lie only
// 12 or 13 above the tips beside them, so the fringe reads as one level cut.
void BangBlunt(cairo_t* cr, const DrawCtx& ctx) {
    Bang(cr, ctx,
         WithTemples({{-108, 462},
                      {-102, 448},
                      {-66, 464},
                      {-34, 452},
                      {0, 465},
                      {34, 452},
                      {66, 464},
                      {102, 448},
                      {108, 462}}),
         FanStrands({-66, 0, 66}, 550, 470), 0.04);
}

// The notch at {0, 540} stands 42 above the tips on either side of it, which opens the parting.
// The strands are placed by hand, because they have to fall away from that parting and not spread
// evenly as FanStrands would make them.
void BangMiddlePart(cairo_t* cr, const DrawCtx& ctx) {
    Bang(cr, ctx,
         WithTemples({{-108, 462},
                      {-96, 446},
                      {-70, 478},
                      {-50, 456},
                      {-24, 508},
                      {-6, 498},
                      {0, 540},
                      {6, 498},
                      {24, 508},
                      {50, 456},
                      {70, 478},
                      {96, 446},
                      {108, 462}}),
         {{{{-30, 560}, {-52, 520}, {-70, 480}}}, {{{30, 560}, {52, 520}, {70, 480}}}});
}

void BangWispy(cairo_t* cr, const DrawCtx& ctx) {
    std::vector<P> mid = {{-108, 462}};
    // Nine clumps of 24 fill the width from -108 to 108. The factors 0.08 and 0.12 raise the tips
    // and lower the notches towards the temples: the middle clump hangs from about 480.6 to 452,
    // the leftmost one only from 471.9 to 459.7. The 3 added to x makes the tips lean to the
    // right.
    for (int i = 0; i < 9; ++i) {
        const double x0 = -108 + i * 24, x1 = x0 + 24;
        mid.push_back({(x0 + x1) / 2 + 3, 452 + std::fabs((x0 + x1) / 2) * 0.08});
        mid.push_back({x1, 482 - std::fabs(x1) * 0.12});
    }
    // The loop would leave the last notch at y 469; this sets it level with the first one at
    // {-108, 462}.
    mid.back() = {108, 462};
    Bang(cr, ctx, WithTemples(mid), FanStrands({-84, -48, -12, 24, 60, 96}, 552, 490), 0.08);
}

// Both strands sweep from the upper left down to the right, so they are written out by hand. The
// upright lock goes in through `extra`, which puts it behind the fringe.
void BangSwoop(cairo_t* cr, const DrawCtx& ctx) {
    Bang(cr, ctx,
         WithTemples({{-108, 462},
                      {-96, 446},
                      {-78, 470},
                      {-50, 452},
                      {-28, 476},
                      {4, 466},
                      {20, 498},
                      {48, 496},
                      {58, 528},
                      {86, 496},
                      {104, 480},
                      {108, 470}}),
         {{{{-70, 560}, {-30, 518}, {20, 488}}}, {{{-20, 566}, {20, 534}, {56, 508}}}}, 0.15,
         [](cairo_t* c, const Tone& tone) {
             // The ahoge: one stubborn lock standing up from the crown.
             auto lock = [](cairo_t* k) {
                 // The lock is rooted at y 580, below the crown's top at 589, so the hair painted
                 // afterwards hides its flat base. Raising the root above the crown would bring
                 // that base into view.
                 cairo_new_sub_path(k);
                 cairo_move_to(k, -6, 580);
                 cairo_curve_to(k, 0, 594, 20, 602, 38, 592);
                 cairo_curve_to(k, 24, 596, 12, 590, 10, 580);
                 cairo_close_path(k);
             };
             Piece(c, lock, tone, {}, {2, -2});
         });
}

// The strands end at y 506 over the notches at -84, -50, -12, 26 and 64, which lie between 500 and
// 506, so the lines stop at or just above the gaps.
void BangChoppy(cairo_t* cr, const DrawCtx& ctx) {
    Bang(cr, ctx,
         WithTemples({{-108, 466},
                      {-96, 470},
                      {-84, 500},
                      {-66, 474},
                      {-50, 504},
                      {-30, 476},
                      {-12, 506},
                      {8, 478},
                      {26, 506},
                      {46, 476},
                      {64, 504},
                      {84, 472},
                      {96, 488},
                      {108, 466}}),
         FanStrands({-84, -50, -12, 26, 64}, 552, 506), 0.06);
}

// Six clumps of 36 fill the width from -108 to 108. The curl comes from the bulge: a side is about
// 40 long, so 0.34 pushes its first handle out by nearly 14, where the default of 0.13 would give
// about 5.
void BangCurly(cairo_t* cr, const DrawCtx& ctx) {
    std::vector<P> mid = {{-108, 470}};
    for (int i = 0; i < 6; ++i) {
        const double x0 = -108 + i * 36, x1 = x0 + 36;
        mid.push_back({(x0 + x1) / 2, 452});
        mid.push_back({x1, 488});
    }
    // The loop ends at y 488; this lowers the last notch to match the first one at {-108, 470}.
    mid.back() = {108, 470};
    Bang(cr, ctx, WithTemples(mid), FanStrands({-72, -36, 0, 36, 72}, 550, 492), 0.34);
}

// The middle point {0, 448} is a tip, not a notch, and hangs lower than its neighbours at 458,
// which gives the M. The strands run to the notches at -72, -24, 24 and 72.
void BangM(cairo_t* cr, const DrawCtx& ctx) {
    Bang(cr, ctx,
         WithTemples({{-108, 462},
                      {-96, 450},
                      {-72, 492},
                      {-48, 458},
                      {-24, 500},
                      {0, 448},
                      {24, 500},
                      {48, 458},
                      {72, 492},
                      {96, 450},
                      {108, 462}}),
         FanStrands({-72, -24, 24, 72}, 552, 500));
}

// The tips drop step by step away from the parting, from 500 through 450 to 418, and so lead into
// the sideburns at 414. The strands follow the same slope and end inside the long outer clumps, at
// y 440.
void BangCurtain(cairo_t* cr, const DrawCtx& ctx) {
    Bang(cr, ctx,
         WithTemples({{-108, 462},
                      {-96, 418},
                      {-70, 474},
                      {-48, 450},
                      {-22, 506},
                      {-8, 500},
                      {0, 536},
                      {8, 500},
                      {22, 506},
                      {48, 450},
                      {70, 474},
                      {96, 418},
                      {108, 462}}),
         {{{{-20, 566}, {-56, 520}, {-92, 440}}}, {{{20, 566}, {56, 520}, {92, 440}}}}, 0.1);
}

// The tips given here stay at y 476 or higher, so the forehead remains open; only the sideburns
// that WithTemples adds reach down to 414.
void BangBaby(cairo_t* cr, const DrawCtx& ctx) {
    Bang(cr, ctx,
         WithTemples({{-108, 480},
                      {-100, 476},
                      {-72, 496},
                      {-48, 488},
                      {-24, 498},
                      {0, 490},
                      {24, 498},
                      {48, 488},
                      {72, 496},
                      {100, 476},
                      {108, 480}}),
         FanStrands({-72, -24, 24, 72}, 552, 500), 0.05);
}

// ---- back hair (behind the whole figure; drawn a touch darker, it is in the shade) ----

Tone BackTone(const DrawCtx& ctx) {
    // Only the base is moved towards the shade. Shade and light stay as they were, so StrandInk
    // gives the same colour for back and front hair.
    Tone t = HairTone(ctx);
    t.base = draw::Mix(t.base, t.shade, 0.3);
    return t;
}

// The lower points alternate between about 190 and 212 to make ragged ends. The last one joins its
// mirror image, so the edge between x -76 and 76 is a single stretch behind the figure.
void BackLongStraight(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = BackTone(ctx);
    HairMass(cr,
             Symmetric({{0, 580},
                        {-96, 562},
                        {-140, 500},
                        {-150, 420},
                        {-150, 320},
                        {-146, 240},
                        {-140, 196},
                        {-124, 214},
                        {-110, 188},
                        {-94, 210},
                        {-76, 194}}),
             t, {{{{-128, 440}, {-132, 330}, {-126, 230}}}, {{{128, 440}, {132, 330}, {126, 230}}}});
}

void BackTwinTails(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = BackTone(ctx);
    // The tails come before the back of the head, which then covers their roots: they start at x
    // -104 and -112, inside the head shape that reaches x -128.
    for (int s : {-1, 1}) {
        std::vector<P> tail = {{-104, 516}, {-140, 530}, {-174, 490}, {-178, 420}, {-168, 340},
                               {-162, 270}, {-148, 226}, {-150, 270}, {-138, 246}, {-134, 300},
                               {-124, 360}, {-122, 420}, {-112, 468}};
        // The outline is mirrored point by point, while the strands get their side from the factor
        // s, so both must describe the same left tail.
        if (s > 0) tail = Mirrored(tail);
        HairMass(cr, tail, t,
                 {{{{s * 130.0, 500}, {s * 156.0, 440}, {s * 152.0, 330}, {s * 150.0, 260}}},
                  {{{s * 142.0, 470}, {s * 142.0, 380}, {s * 140.0, 300}}}});
    }
    // The back of the head between the tails.
    HairMass(cr, Symmetric({{0, 576}, {-90, 560}, {-128, 500}, {-126, 420}, {-110, 360}, {-80, 350}}), t, {});
}

// Unlike the twin tails, this tail is painted after the head shape and in the lighter front tone,
// so it stands out from the hair behind it. It hangs on one side only, so its outline is given
// whole and not through Symmetric.
void BackPonytail(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = BackTone(ctx);
    HairMass(cr, Symmetric({{0, 578}, {-90, 562}, {-130, 500}, {-128, 420}, {-112, 370}, {-84, 360}}), t, {});
    // Gathered at the upper left with a scrunchie, the tail falls past the shoulder.
    const Tone front = HairTone(ctx);
    HairMass(
        cr,
        {{-126, 534},
         {-154, 536},
         {-170, 502},
         {-174, 440},
         {-170, 380},
         {-160, 330},
         {-148, 288},
         {-150, 322},
         {-138, 300},
         {-140, 350},
         {-142, 410},
         {-136, 470},
         {-124, 508}},
        front,
        {{{{-154, 516}, {-160, 450}, {-156, 370}, {-150, 310}}}, {{{-142, 500}, {-148, 440}, {-146, 370}}}});
    // Painted last, so that the band covers the place where the tail leaves the head.
    Piece(
        cr,
        [](cairo_t* k) {
            Ellipse(k, {-146, 526}, 14, 11, -30);
        },
        MakeTone(0xFF8DB4),
        [](cairo_t* k) {
            // The angles are in radians. Each crease runs from an inner ellipse of 4 by 3 out to
            // one of 10 by 8, short of the band's own 14 by 11; at 0.4 it joins about {-142.3,
            // 527.2} and {-136.8, 529.1}. All three share one stroke.
            for (double a : {-0.6, 0.4, 1.4}) {
                cairo_move_to(k, -146 + 10 * std::cos(a), 526 + 8 * std::sin(a));
                cairo_line_to(k, -146 + 4 * std::cos(a), 526 + 3 * std::sin(a));
            }
            Line(k, draw::Hex(0xD9648E), 1.6);
        });
}

// The buns are painted over the head shape in the front tone. With their centres at y 566 and a
// radius of 38 they reach y 604, above the crown's top at 589, so they still show when the bangs
// lie in front.
void BackBuns(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = BackTone(ctx);
    HairMass(cr, Symmetric({{0, 576}, {-92, 560}, {-130, 500}, {-130, 420}, {-116, 366}, {-86, 356}}), t, {});
    const Tone front = HairTone(ctx);
    for (int s : {-1, 1}) {
        const P c = {s * 94.0, 566};
        Piece(
            cr, [c](cairo_t* k) { Circle(k, c, 38); }, front,
            [&](cairo_t* k) {
                for (int i = 0; i < 3; ++i) {
                    // Starts a fresh sub-path, or cairo would join each arc to the one before with
                    // a straight line. The radii are 12, 21 and 30, and each arc is turned one
                    // radian further, which suggests a coil inside the radius of 38.
                    cairo_new_sub_path(k);
                    cairo_arc(k, c.x, c.y, 12.0 + i * 9, 0.6 + i, 2.8 + i);
                }
                Line(k, StrandInk(front), 2.2);
                ShineArc(k, front, c, 28, 28, 110, 160, 1, 6);
            });
    }
}

void BackWavy(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = BackTone(ctx);
    std::vector<P> left = {{0, 582}, {-98, 564}, {-142, 502}};
    for (int i = 0; i < 6; ++i) {
        const double y = 450 - i * 46;
        // Even steps stand at x -152 and odd ones at -138, each 46 lower than the last, from y 450
        // down to 220. The smoothing turns this zigzag into waves, and the points added below
        // finish the ends.
        left.push_back({-152 + (i % 2) * 14.0, y});
    }
    left.insert(left.end(), {{-150, 176}, {-130, 196}, {-118, 168}, {-98, 192}, {-80, 176}});
    std::vector<Strand> strands;
    for (int s : {-1, 1})
        strands.push_back(
            {{{s * 126.0, 460}, {s * 138.0, 400}, {s * 124.0, 330}, {s * 138.0, 260}, {s * 126.0, 200}}});
    HairMass(cr, Symmetric(left), t, strands);
}

void BackBob(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = BackTone(ctx);
    HairMass(cr,
             Symmetric({{0, 580},
                        {-96, 562},
                        {-140, 500},
                        {-146, 430},
                        {-150, 360},
                        {-144, 320},
                        {-124, 316},
                        {-100, 326}}),
             t, {{{{-126, 460}, {-134, 390}, {-130, 330}}}, {{{126, 460}, {134, 390}, {130, 330}}}});
}

void BackBraids(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = BackTone(ctx);
    HairMass(cr, Symmetric({{0, 578}, {-92, 560}, {-130, 500}, {-130, 420}, {-118, 360}, {-90, 350}}), t, {});
    const Tone front = HairTone(ctx);
    for (int s : {-1, 1}) {
        for (int i = 0; i < 6; ++i) {
            // Six links sit 30 apart, from y 392 to 242. Each is 38 high, so neighbours overlap by
            // about 8 and no gap shows; painting downwards puts each link over the one above it.
            // The width shrinks by 0.8 a step, from 15 to 11, and the tilt alternates to suggest
            // plaiting.
            const P c = {s * (124.0 + (i % 2) * 4), 392.0 - i * 30};
            Piece(
                cr, [c, i](cairo_t* k) { Ellipse(k, c, 15 - i * 0.8, 19, (i % 2) ? 14 : -14); }, front,
                [&](cairo_t* k) {
                    cairo_move_to(k, c.x - 9, c.y + 8);
                    cairo_curve_to(k, c.x - 2, c.y + 2, c.x + 4, c.y - 4, c.x + 8, c.y - 12);
                    Line(k, StrandInk(front), 2);
                });
        }
        // The loose end starts at y 226 and the last link reaches down to about 223, so the small
        // overlap joins them. It has no strand lines.
        Piece(
            cr,
            [s](cairo_t* k) {
                Smooth(k, {{s * 120.0, 226},
                           {s * 134.0, 226},
                           {s * 138.0, 200},
                           {s * 127.0, 186},
                           {s * 116.0, 200}});
            },
            front);
    }
}

// At up to 162 from the centre and down to y 104 this mass is large, so it gets an inner pair of
// strands besides the outer one to break up the flat fill.
void BackPrincess(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = BackTone(ctx);
    HairMass(cr,
             Symmetric({{0, 580},
                        {-98, 562},
                        {-144, 500},
                        {-156, 420},
                        {-160, 320},
                        {-162, 220},
                        {-160, 120},
                        {-150, 104},
                        {-120, 110},
                        {-96, 104},
                        {-70, 112}}),
             t,
             {{{{-132, 450}, {-138, 320}, {-136, 180}}},
              {{{132, 450}, {138, 320}, {136, 180}}},
              {{{-104, 420}, {-110, 300}, {-106, 150}}},
              {{{104, 420}, {110, 300}, {106, 150}}}});
}

void BackLowTails(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = BackTone(ctx);
    HairMass(cr, Symmetric({{0, 578}, {-92, 560}, {-130, 500}, {-130, 420}, {-118, 366}, {-88, 352}}), t, {});
    const Tone front = HairTone(ctx);
    for (int s : {-1, 1}) {
        // Painted after the head shape, so the top of the tail lies over it; the tie drawn next at
        // y 366 then covers the join. Moving the root at {-112, 372} means moving the tie too.
        std::vector<P> tail = {{-112, 372}, {-136, 360}, {-150, 320}, {-150, 260}, {-140, 200},
                               {-130, 170}, {-124, 196}, {-118, 240}, {-112, 300}, {-104, 340}};
        if (s > 0) tail = Mirrored(tail);
        HairMass(cr, tail, front, {{{{s * 128.0, 350}, {s * 134.0, 280}, {s * 130.0, 210}}}});
        Piece(
            cr,
            [s](cairo_t* k) {
                Ellipse(k, {s * 120.0, 366}, 13, 9, s * 20.0);
            },
            MakeTone(0x8EC6F2));
    }
}

// The side swings out from x -146 at y 344 to -166 at y 306 and turns back under itself, which
// makes the flip. The strands bend outwards near their ends to follow it.
void BackFlipped(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = BackTone(ctx);
    HairMass(cr,
             Symmetric({{0, 580},
                        {-96, 562},
                        {-140, 500},
                        {-146, 420},
                        {-146, 344},
                        {-166, 306},
                        {-152, 298},
                        {-128, 308},
                        {-104, 318}}),
             t, {{{{-128, 460}, {-134, 380}, {-144, 320}}}, {{{128, 460}, {134, 380}, {144, 320}}}});
}

// ---- side hair (left lock; the right mirrors it) ----

void SideLocks(cairo_t* cr, const DrawCtx& ctx, const std::vector<P>& left,
               const std::vector<Strand>& strands) {
    // Both locks are drawn from the same left-hand points; the matrix is mirrored instead, which
    // carries the strands along. The save and restore around each side keep one side's mirroring
    // from reaching the next side or the caller.
    const Tone t = HairTone(ctx);
    for (int s : {-1, 1}) {
        cairo_save(cr);
        shape::MirrorFor(cr, s);
        HairMass(cr, left, t, strands);
        cairo_restore(cr);
    }
}

// The outline goes down the outer edge to the tip at {-114, 334} and comes back up the inner one.
// The single strand stops at y 352, before the tip, so it stays inside the lock.
void SideChin(cairo_t* cr, const DrawCtx& ctx) {
    SideLocks(cr, ctx,
              {{-104, 496},
               {-136, 470},
               {-138, 410},
               {-130, 362},
               {-114, 334},
               {-108, 356},
               {-100, 392},
               {-98, 440}},
              {{{{-118, 470}, {-124, 410}, {-116, 352}}}});
}

// SideTied draws this lock as well and sets its bow at {-120, 330}, where the hair spans roughly
// -132 to -103. A change to the outline near that height needs a look at the bow.
void SideLong(cairo_t* cr, const DrawCtx& ctx) {
    SideLocks(cr, ctx,
              {{-104, 496},
               {-138, 470},
               {-140, 400},
               {-132, 330},
               {-126, 270},
               {-118, 240},
               {-108, 262},
               {-104, 310},
               {-100, 370},
               {-98, 440}},
              {{{{-120, 470}, {-124, 390}, {-118, 300}, {-114, 260}}}});
}

// Has its own mirrored loop because SideLocks draws a single mass, while here each curl is a
// separate piece painted over the short lock that carries it.
void SideRinglets(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = HairTone(ctx);
    for (int s : {-1, 1}) {
        cairo_save(cr);
        shape::MirrorFor(cr, s);
        HairMass(cr, {{-104, 496}, {-134, 470}, {-134, 420}, {-118, 404}, {-100, 430}, {-98, 470}}, t, {});
        for (int i = 0; i < 4; ++i) {
            const P c = {-122.0 + (i % 2) * 3, 398.0 - i * 30};
            // The curls shrink as they go down, through 17, 15.2, 13.4 and 11.6. The inner arc and
            // the shine below are scaled by this radius, so they keep their place in each curl.
            const double r = 17 - i * 1.8;
            Piece(
                cr, [c, r](cairo_t* k) { Ellipse(k, c, r, r * 1.05); }, t,
                [&](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_arc(k, c.x, c.y, r * 0.55, 0.3, 3.6);
                    Line(k, StrandInk(t), 2);
                    ShineArc(k, t, c, r * 0.7, r * 0.7, 110, 160, 1, 4);
                });
        }
        cairo_restore(cr);
    }
}

// Two tips at y 394 and 380 with a notch at 408 between them split the end. The strand list is
// empty, so only the outline and the fill are drawn.
void SideWisps(cairo_t* cr, const DrawCtx& ctx) {
    SideLocks(cr, ctx,
              {{-104, 490},
               {-132, 466},
               {-136, 428},
               {-126, 394},
               {-118, 408},
               {-112, 380},
               {-104, 414},
               {-100, 450}},
              {});
}

void SideBraids(cairo_t* cr, const DrawCtx& ctx) {
    const Tone t = HairTone(ctx);
    for (int s : {-1, 1}) {
        cairo_save(cr);
        shape::MirrorFor(cr, s);
        HairMass(cr, {{-104, 496}, {-134, 470}, {-134, 430}, {-118, 414}, {-100, 440}, {-98, 476}}, t, {});
        for (int i = 0; i < 5; ++i) {
            // Five links 22 apart and 26 high overlap by about 4, ending with the centre at y 316.
            // The matrix is already mirrored here, so the left-hand x and tilt serve both sides.
            const P c = {-119.0 + (i % 2) * 3, 404.0 - i * 22};
            Piece(
                cr, [c, i](cairo_t* k) { Ellipse(k, c, 10 - i * 0.5, 13, (i % 2) ? 16 : -16); }, t,
                [&](cairo_t* k) {
                    cairo_move_to(k, c.x - 6, c.y + 6);
                    cairo_line_to(k, c.x + 6, c.y - 6);
                    Line(k, StrandInk(t), 1.8);
                });
        }
        // The tie spans y 296 to 306 and so covers the foot of the last link, which reaches about
        // 303. The tuft drawn after it starts at 296, on the tie's lower edge; the three have to
        // be moved together.
        Piece(
            cr,
            [](cairo_t* k) {
                RoundBox(k, {-128, 296, -110, 306}, 4);
            },
            MakeTone(0xFF8FB1));
        HairMass(cr, {{-122, 296}, {-112, 296}, {-108, 276}, {-118, 270}, {-128, 278}}, t, {});
        cairo_restore(cr);
    }
}

// The lower points all lie between y 358 and 366, which gives the lock a blunt end instead of a
// tip.
void SideHime(cairo_t* cr, const DrawCtx& ctx) {
    SideLocks(cr, ctx,
              {{-104, 496},
               {-132, 474},
               {-136, 420},
               {-134, 366},
               {-124, 358},
               {-112, 362},
               {-103, 358},
               {-100, 420},
               {-98, 460}},
              {{{{-118, 472}, {-118, 420}, {-118, 370}}}});
}

// The strand bends in step with the outer edge: it is at x -132 where the edge swings out to -146,
// at y 420 and 330, and at -124 where the edge comes in to -134 at y 380.
void SideWavy(cairo_t* cr, const DrawCtx& ctx) {
    SideLocks(cr, ctx,
              {{-104, 496},
               {-138, 470},
               {-146, 420},
               {-134, 380},
               {-146, 330},
               {-136, 280},
               {-126, 246},
               {-114, 262},
               {-112, 300},
               {-104, 340},
               {-110, 380},
               {-100, 440}},
              {{{{-122, 468}, {-132, 420}, {-124, 380}, {-132, 330}, {-124, 280}}}});
}

void SideTufts(cairo_t* cr, const DrawCtx& ctx) {
    SideLocks(cr, ctx,
              {{-104, 494},
               {-134, 468},
               {-140, 430},
               {-130, 404},
               {-124, 380},
               {-114, 398},
               {-106, 384},
               {-100, 430}},
              {{{{-120, 466}, {-124, 430}, {-122, 396}}}});
}

// The bow is drawn after SideLong so that it lies over the lock. SideLong restores the matrix
// before it returns, so the mirroring has to be set up again for the bows.
void SideTied(cairo_t* cr, const DrawCtx& ctx) {
    SideLong(cr, ctx);
    for (int s : {-1, 1}) {
        cairo_save(cr);
        shape::MirrorFor(cr, s);
        Bow(cr, {-120, 330}, 13, MakeTone(0xFF8DB4), -10, true);
        cairo_restore(cr);
    }
}

// The outer edge leaves x -136 at y 364 for -154 at y 338 and then turns back, which flicks the
// end outwards; the strand leans the same way.
void SideFlicks(cairo_t* cr, const DrawCtx& ctx) {
    SideLocks(cr, ctx,
              {{-104, 496},
               {-136, 470},
               {-138, 410},
               {-136, 364},
               {-154, 338},
               {-140, 332},
               {-120, 344},
               {-104, 372},
               {-98, 440}},
              {{{{-118, 470}, {-124, 410}, {-130, 356}}}});
}

// The bare side hair: no locks, only the soft shadow the hair cap casts on the temples, so it
// suits every hair colour.
void SideBare(cairo_t* cr, const DrawCtx&) {
    // The tilt is multiplied by s as well as the position, so the two shadows mirror each other
    // without MirrorFor. The context parameter is unnamed because no hair tone is needed, but it
    // keeps the signature the item table expects.
    for (int s : {-1, 1}) {
        Ellipse(cr, {s * 108.0, 420}, 9, 24, s * -8.0);
        Fill(cr, draw::WithAlpha(kLine, 0.10));
    }
}

// Wraps a plain drawing function as an item with a single layer. The lambda copies the function
// pointer, so it stays valid after this call returns.
ItemArt Hair(int uid, const char* name, void (*draw)(cairo_t*, const DrawCtx&)) {
    return {uid, name, true, {{1, [draw](cairo_t* c, const DrawCtx& x) { draw(c, x); }}}, {}, {}};
}

}  // namespace

// The uids fall into three ranges: 7001 onwards for bangs, 8001 onwards for back hair and 9000
// onwards for side hair. The bare side hair is written out by hand because Hair() sets the third
// field to true, and this entry, which ignores the hair colour, needs false.
std::vector<ItemArt> HairItems() {
    return {
        Hair(7001, "side-swept bangs", BangSideSwept),
        Hair(7002, "blunt bangs", BangBlunt),
        Hair(7003, "middle part", BangMiddlePart),
        Hair(7004, "wispy bangs", BangWispy),
        Hair(7005, "swoop with ahoge", BangSwoop),
        Hair(7006, "choppy bangs", BangChoppy),
        Hair(7007, "curly bangs", BangCurly),
        Hair(7008, "M bangs", BangM),
        Hair(7009, "curtain bangs", BangCurtain),
        Hair(7010, "baby bangs", BangBaby),
        Hair(8001, "long and straight", BackLongStraight),
        Hair(8002, "twin tails", BackTwinTails),
        Hair(8003, "side ponytail", BackPonytail),
        Hair(8004, "double buns", BackBuns),
        Hair(8005, "long waves", BackWavy),
        Hair(8006, "fluffy bob", BackBob),
        Hair(8007, "twin braids", BackBraids),
        Hair(8008, "princess length", BackPrincess),
        Hair(8009, "low twin tails", BackLowTails),
        Hair(8010, "flipped ends", BackFlipped),
        Hair(9001, "chin-length locks", SideChin),
        Hair(9002, "long locks", SideLong),
        Hair(9003, "ringlets", SideRinglets),
        Hair(9004, "wisps", SideWisps),
        Hair(9005, "braided locks", SideBraids),
        Hair(9006, "hime cut", SideHime),
        Hair(9007, "long waves", SideWavy),
        Hair(9008, "short tufts", SideTufts),
        Hair(9009, "ribbon-tied locks", SideTied),
        Hair(9010, "flicked locks", SideFlicks),
        {9000, "bare side hair", false, {{1, SideBare}}, {}, {}},
    };
}

}  // namespace contentgen::character
