// Faces: brows, eyes, mouths and the two face-accessory categories. Every eye item shares one
// opening per eye around body::kEyeL and its mirror, so the blink and the lids of all of them agree.
#include <cmath>

#include "character_items.h"
#include "character_rig.h"
#include "character_shapes.h"

namespace contentgen::character {

namespace {

using namespace body;
constexpr Rgb kLash = draw::Hex(0x3F2830);
constexpr Rgb kBrowInk = draw::Hex(0x35211C);
constexpr Rgb kWhite = {1, 1, 1, 1};

// Runs `draw` for the left side, then mirrored for the right.
void BothSides(cairo_t* cr, const std::function<void(cairo_t*, int)>& draw) {
    // Save and restore keep the mirroring of one side from carrying over to the other. Cairo does
    // not keep the path in that saved state, so the callback should fill or stroke what it builds
    // before it returns.
    for (int sign : {-1, 1}) {
        cairo_save(cr);
        shape::MirrorFor(cr, sign);
        draw(cr, sign);
        cairo_restore(cr);
    }
}

// ---- brows (left brow in figure space; inner end towards the nose) ----

struct BrowStyle {
    // Both points have negative x, since only the left brow is described. Y grows upwards: an
    // inner end higher than the outer one gives a worried look, a lower one a determined look.
    P inner, outer;
    // For a stroke, width is its thickness; for dots it is the horizontal radius, and bend is then
    // unused.
    double bend, width;
    Rgb ink = kBrowInk;
    bool dot = false;
    bool twin = false;  // with dot: two little dots side by side
};

// Each branch only builds a path, and the one Fill at the end colours it, so twin dots are filled
// together.
void DrawBrows(cairo_t* cr, const BrowStyle& s) {
    BothSides(cr, [&](cairo_t* c, int) {
        // The flag twin has no effect unless dot is set as well. A width of 5 gives an inner dot
        // with radii 5 and 3.5 and a slightly smaller outer one with 4.25 and 3.
        if (s.dot && s.twin) {
            Ellipse(c, s.inner, s.width, s.width * 0.7, -10);
            Ellipse(c, s.outer, s.width * 0.85, s.width * 0.6, 10);
        } else if (s.dot) {
            // A single dot sits halfway between the ends: (-40, 458) and (-52, 458) put it at
            // (-46, 458).
            Ellipse(c, Lerp(s.inner, s.outer, 0.5), s.width, s.width * 0.62, -10);
        } else {
            // Drawn from the outer end so that a positive bend arches upwards.
            Tapered(c, s.outer, s.inner, -s.bend, s.width);
        }
        Fill(c, s.ink);
    });
}

ItemArt Brow(int uid, const char* name, BrowStyle s) {
    // The style is captured by value because the drawing function is stored in the item and runs
    // after this call has returned.
    ItemArt item{uid, name, false, {{1, [s](cairo_t* c, const DrawCtx&) { DrawBrows(c, s); }}}, {}, {}};
    item.iconFocus = {-80, 436, -16, 480};  // one brow, large enough to read its shape
    return item;
}

// ---- eyes ----

struct EyeStyle {
    // FaceItems fills the members from here to sparkles by position, so their order must match
    // that initialiser; the later ones are set by name.
    Rgb iris, irisDark, irisLight;
    double top = 30;       // height of the lid's peak above the eye's centre
    double outerLift = 0;  // raises (tsurime) or drops (tareme) the outer corner
    enum Pupil { Round, Slit, Heart, Star } pupil = Round;
    int sparkles = 0;  // extra twinkles in the iris
    bool lowerLash = true;
    double width = 1;    // horizontal scale of the whole eye about its centre
    int lashes = 0;      // extra lashes fanning from the outer corner
    double bottom = 27;  // depth of the rounded bottom below the centre
    // Dot replaces the whole drawing of both eyes, while Wink changes only the right eye and
    // leaves the left one open.
    enum Kind { Open, Dot, Wink } kind = Open;
};

// The opening of the left eye: the lid on top, a rounded bottom.
void EyeOpening(cairo_t* cr, const EyeStyle& s) {
    const P c = kEyeL;
    const P inner = {c.x + 21, c.y + 7}, outer = {c.x - 23, c.y + 8 + s.outerLift};
    // The peak and the bottom move with the style but the inner corner does not, so a low lid
    // makes the eye look half closed without shifting it.
    const P top = {c.x - 1, c.y + s.top}, bottom = {c.x, c.y - s.bottom};
    cairo_new_sub_path(cr);
    cairo_move_to(cr, inner.x, inner.y);
    // The handle rises three quarters of the way from the corner to the peak: with a top of 30 and
    // the corner at 7 it stands 24.25 above the centre.
    cairo_curve_to(cr, inner.x, inner.y + (top.y - inner.y) * 0.75, top.x + 12, top.y, top.x, top.y);
    // The handles on both sides of the peak are level with it, which keeps the lid smooth there;
    // the bottom is treated the same way.
    cairo_curve_to(cr, top.x - 13, top.y, outer.x, outer.y + (top.y - outer.y) * 0.7, outer.x, outer.y);
    cairo_curve_to(cr, outer.x - 1, outer.y - 20, bottom.x - 15, bottom.y, bottom.x, bottom.y);
    cairo_curve_to(cr, bottom.x + 15, bottom.y, inner.x + 2, inner.y - 19, inner.x, inner.y);
    cairo_close_path(cr);
}

void Pupil(cairo_t* cr, const EyeStyle& s, P at) {
    switch (s.pupil) {
        case EyeStyle::Round:
            Ellipse(cr, at, 7.5, 10.5);
            break;
        case EyeStyle::Slit:
            Ellipse(cr, at, 3.5, 13);
            break;
        case EyeStyle::Heart:
            Heart(cr, at + P{0, 1}, 20);
            break;
        case EyeStyle::Star:
            Star(cr, at, 11, 5);
            break;
    }
    // Hearts and stars take a pale colour so that they stand out against the iris, while the round
    // and slit pupils take the dark one.
    const bool bright = s.pupil == EyeStyle::Heart || s.pupil == EyeStyle::Star;
    Fill(cr, bright ? draw::Mix(s.irisLight, kWhite, 0.35) : s.irisDark);
}

// Simple glossy dot eyes: no white, one dark oval with its shine.
void DrawDotEye(cairo_t* cr, const EyeStyle& s) {
    const P c = kEyeL + P{0, 2};
    Ellipse(cr, c, 13, 18);
    // Keeps the oval's path after filling it, so that the next line can outline the same shape.
    FillKeep(cr, s.irisDark);
    Line(cr, kLash, 2.4);
    Ellipse(cr, c + P{0, -8}, 8, 6);
    Fill(cr, draw::WithAlpha(s.iris, 0.9));
    Ellipse(cr, c + P{-4, 6}, 4.5, 6, -20);
    Fill(cr, kWhite);
    Circle(cr, c + P{5, -6}, 2.2);
    Fill(cr, kWhite);
    // The lid line starts 22 above the oval's centre, just clear of the oval's top at 18.
    cairo_move_to(cr, c.x - 16, c.y + 22);
    cairo_curve_to(cr, c.x - 8, c.y + 28, c.x + 8, c.y + 28, c.x + 14, c.y + 23);
    Line(cr, kLash, 3.2);
}

// A closed, smiling eye: the lash line bent up into an arc.
void DrawWinkEye(cairo_t* cr) {
    const P c = kEyeL;
    cairo_move_to(cr, c.x - 24, c.y + 2);
    // Both handles are 18 above the ends, so the arc rises to 15.5 above the eye's centre at its
    // middle.
    cairo_curve_to(cr, c.x - 14, c.y + 20, c.x + 12, c.y + 20, c.x + 22, c.y + 2);
    Line(cr, kLash, 5.4);
    // A short flick at the outer corner, in place of the lashes an open eye has.
    cairo_move_to(cr, c.x - 22, c.y + 5);
    cairo_line_to(cr, c.x - 31, c.y + 10);
    Line(cr, kLash, 3);
}

void DrawEye(cairo_t* cr, const EyeStyle& s) {
    // Leaves before cairo_save, so there is no saved state to restore on this path.
    if (s.kind == EyeStyle::Dot) return DrawDotEye(cr, s);
    const P c = kEyeL;
    cairo_save(cr);
    // Moving the centre to the origin, scaling and moving back widens the eye without shifting it:
    // at 1.08 a point 21 from the centre lands 22.68 away.
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, s.width, 1);
    cairo_translate(cr, -c.x, -c.y);
    const P iris = {c.x + 1, c.y + 1};
    auto opening = [&s](cairo_t* k) { EyeOpening(k, s); };
    // Everything inside this clip is cut off by the lids, so the iris can be drawn whole whatever
    // the style. It reaches 24 above the centre, so a lid peaking at 14 hides its upper part.
    Clipped(cr, opening, [&](cairo_t* k) {
        draw::SetColour(k, kWhite);
        cairo_paint(k);
        // The second clip holds the shading and pupil inside the iris, since the shadow and light
        // ellipses are partly outside it.
        Clipped(
            k, [&](cairo_t* q) { Ellipse(q, iris, 17.5, 23); },
            [&](cairo_t* q) {
                draw::SetColour(q, s.iris);
                cairo_paint(q);
                // Centred 21 above the iris with a radius of 15, so the shadow's lower edge stops
                // 6 above the middle of the iris.
                Ellipse(q, iris + P{0, 21}, 24, 15);  // the lid's shadow on the iris
                Fill(q, draw::Mix(s.iris, s.irisDark, 0.75));
                Ellipse(q, iris + P{3, -17}, 14, 10);  // light bounced up from below
                Fill(q, s.irisLight);
                Pupil(q, s, iris + P{0, 1});
            });
        // The rim is stroked outside the inner clip, which would otherwise cut away the outer half
        // of its width.
        Ellipse(k, iris, 17.5, 23);
        Line(k, draw::WithAlpha(s.irisDark, 0.9), 2);
        // Two highlights: a big one up to the light, a small one down and across.
        Ellipse(k, iris + P{-6, 9}, 6.5, 8.5, -20);
        Fill(k, kWhite);
        Circle(k, iris + P{7, -11}, 3.4);
        Fill(k, kWhite);
        // Steps across the iris from right to left: the first twinkle is at (8, 4) from its centre
        // and the second at (-6, 7). A count of 0 draws none.
        for (int i = 0; i < s.sparkles; ++i) Glint(k, iris + P{8.0 - i * 14.0, 4.0 + i * 3.0}, 5);
    });
    // A firm rim around the eye white, so its soft edge never reads as a pale halo on dark skin.
    EyeOpening(cr, s);
    // Stroked after the clip has ended, so the full width of the rim shows and also covers the
    // edge of the clipped paint.
    Line(cr, draw::WithAlpha(kLine, 0.9), 2);
    // The upper lash line over the lid, thicker towards the outer corner, with a flick.
    const P inner = {c.x + 21, c.y + 7}, outer = {c.x - 23, c.y + 8 + s.outerLift};
    // These points and the two curves below repeat the lid in EyeOpening. A change to the lid
    // there has to be made here too, or the lash line will part from the eye.
    const P top = {c.x - 1, c.y + s.top};
    cairo_move_to(cr, inner.x + 1, inner.y - 1);
    cairo_curve_to(cr, inner.x, inner.y + (top.y - inner.y) * 0.75, top.x + 12, top.y, top.x, top.y);
    cairo_curve_to(cr, top.x - 13, top.y, outer.x, outer.y + (top.y - outer.y) * 0.7, outer.x, outer.y);
    Line(cr, kLash, 6.2);
    cairo_move_to(cr, outer.x + 3, outer.y + 4);
    cairo_curve_to(cr, outer.x - 3, outer.y + 4, outer.x - 7, outer.y + 6, outer.x - 10, outer.y + 10);
    Line(cr, kLash, 3.6);
    for (int i = 0; i < s.lashes; ++i) {
        // Lashes are spaced along the straight line from the outer corner to the peak, at 0.18,
        // 0.38 and so on. A fifth would already stand at 0.98, almost on the peak.
        const P from = Lerp(outer, top, 0.18 + 0.2 * i);
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, from.x - 9 + i * 2, from.y + 8 + i * 2);
        Line(cr, kLash, 3);
    }
    // Measured from the style's bottom, so the line follows the lower edge when an eye is made
    // shallower or deeper.
    if (s.lowerLash) {
        cairo_move_to(cr, c.x - 12, c.y - s.bottom + 1.5);
        cairo_curve_to(cr, c.x - 17, c.y - s.bottom + 5, c.x - 20, c.y - s.bottom + 9, c.x - 21,
                       c.y - s.bottom + 13);
        Line(cr, kLash, 2);
    }
    cairo_restore(cr);
}

ItemArt Eye(int uid, const char* name, EyeStyle s) {
    return {uid,
            name,
            false,
            {{1,
              [s](cairo_t* c, const DrawCtx&) {
                  BothSides(c, [&](cairo_t* k, int sign) {
                      // Sign is positive on the right side. The left eye of a wink goes through
                      // DrawEye, which treats any kind other than Dot as open.
                      if (s.kind == EyeStyle::Wink && sign > 0)
                          DrawWinkEye(k);
                      else
                          DrawEye(k, s);
                  });
              }}},
            {},
            {}};
}

// ---- mouths (centred on body::kMouth) ----
// The mouths' lines, darker than the outline so that a small mouth still reads on the deepest tones.
constexpr Rgb kMouthInk = draw::Hex(0x3A2220);

constexpr Rgb kMouthIn = draw::Hex(0xB64A5C);
constexpr Rgb kTongue = draw::Hex(0xFF93A6);

// The handles lie below the ends, which turns the corners up; the curve's lowest point is at
// 350.75. Lollipop reuses this mouth.
void SmallSmile(cairo_t* cr) {
    cairo_move_to(cr, -9, 356);
    cairo_curve_to(cr, -4, 349, 4, 349, 9, 356);
    Line(cr, kMouthInk, 3);
}

void OpenLaugh(cairo_t* cr) {
    // One outline serves as the fill, the clip and the final stroke, so the three cannot drift
    // apart.
    auto m = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -16, 359);
        cairo_curve_to(c, -6, 357, 6, 357, 16, 359);
        cairo_curve_to(c, 15, 341, 7, 336, 0, 336);
        cairo_curve_to(c, -7, 336, -15, 341, -16, 359);
        cairo_close_path(c);
    };
    m(cr);
    Fill(cr, kMouthIn);
    Clipped(cr, m, [](cairo_t* c) {
        // The box reaches above the lip on purpose; the clip trims it, so the teeth meet the edge
        // without a gap.
        RoundBox(c, {-14, 352, 14, 362}, 3);  // top teeth
        Fill(c, kWhite);
        Ellipse(c, {2, 335}, 12, 8);
        Fill(c, kTongue);
    });
    // The outline goes on last, to cover the edges where teeth and tongue meet the lip.
    m(cr);
    Line(cr, kMouthInk, 2.8);
}

void CatMouth(cairo_t* cr) {
    cairo_move_to(cr, -12, 357);
    // Both arcs end and begin at (0, 355) within one path, which makes the middle point a join and
    // not two loose ends.
    cairo_curve_to(cr, -10, 349, -2, 349, 0, 355);
    cairo_curve_to(cr, 2, 349, 10, 349, 12, 357);
    Line(cr, kMouthInk, 3);
}

void LittleO(cairo_t* cr) {
    Ellipse(cr, {0, 351}, 6, 7.5);
    FillKeep(cr, kMouthIn);
    Line(cr, kMouthInk, 2.6);
    // The tongue sits low and is small enough to stay within the opening, so no clip is needed.
    Ellipse(cr, {0, 347}, 3.5, 2.5);
    Fill(cr, kTongue);
}

void TongueOut(cairo_t* cr) {
    auto tongue = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -1, 352);
        cairo_curve_to(c, -2, 343, 1, 337, 6, 337);
        cairo_curve_to(c, 11, 337, 13, 343, 12, 352);
        cairo_close_path(c);
    };
    Piece(
        cr, tongue, MakeTone(draw::Hex(0xFF8FA3)),
        [](cairo_t* c) {
            cairo_move_to(c, 6, 350);
            cairo_line_to(c, 6, 343);
            Line(c, draw::Hex(0xE86A86), 1.6);
        },
        {2, -2}, 2.6);
    // The mouth line is drawn after the tongue and across its upper edge, so the tongue seems to
    // come out from under it.
    cairo_move_to(cr, -11, 356);
    cairo_curve_to(cr, -5, 349, 7, 349, 13, 354);
    Line(cr, kMouthInk, 3);
}

void Pout(cairo_t* cr) {
    auto lips = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -7, 352);
        // The upper edge dips to 355 between two higher curves, which forms the bow of the lips.
        cairo_curve_to(c, -7, 358, -1, 359, 0, 355);
        cairo_curve_to(c, 1, 359, 7, 358, 7, 352);
        cairo_curve_to(c, 7, 346, 2, 345, 0, 346);
        cairo_curve_to(c, -2, 345, -7, 346, -7, 352);
        cairo_close_path(c);
    };
    Piece(
        cr, lips, MakeTone(draw::Hex(0xF7849E)),
        [](cairo_t* c) {
            cairo_move_to(c, -4, 352);
            cairo_line_to(c, 4, 352);
            Line(c, draw::Hex(0xC95672), 1.6);
            Circle(c, {-3, 355}, 1.4);
            Fill(c, kWhite);
        },
        {1.5, -1.5}, 2.4);
}

void FangGrin(cairo_t* cr) {
    auto m = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -15, 358);
        cairo_curve_to(c, -5, 356, 5, 356, 15, 358);
        cairo_curve_to(c, 11, 346, 5, 343, 0, 343);
        cairo_curve_to(c, -5, 343, -11, 346, -15, 358);
        cairo_close_path(c);
    };
    m(cr);
    Fill(cr, kMouthIn);
    Clipped(cr, m, [](cairo_t* c) {
        Ellipse(c, {0, 342}, 10, 5);
        Fill(c, kTongue);
    });
    // Drawn outside the clip but before the last outline, which then covers the fang's base at the
    // upper lip.
    Poly(cr, {{5, 357.5}, {11, 357.5}, {8.5, 350}});  // the fang
    FillKeep(cr, kWhite);
    Line(cr, kMouthInk, 1.6);
    m(cr);
    Line(cr, kMouthInk, 2.8);
}

void Smirk(cairo_t* cr) {
    cairo_move_to(cr, -10, 354);
    cairo_curve_to(cr, -4, 351, 4, 350, 10, 357);
    Line(cr, kMouthInk, 3);
    // A short stroke across the raised right corner; the mouth is meant to be uneven, so nothing
    // is mirrored.
    cairo_move_to(cr, 9, 360);
    cairo_line_to(cr, 12, 354);
    Line(cr, kMouthInk, 2.2);
}

void WavyMouth(cairo_t* cr) {
    cairo_move_to(cr, -14, 352);
    // Each step adds a half wave 7 wide that starts where the last one ended, from -14 to 14. Even
    // steps arch up to 355 and odd ones down to 349, around a middle of 352.
    for (int i = 0; i < 4; ++i) {
        const double x = -14 + i * 7;
        cairo_curve_to(cr, x + 2, i % 2 ? 348 : 356, x + 5, i % 2 ? 348 : 356, x + 7, 352);
    }
    Line(cr, kMouthInk, 2.8);
}

void BigGrin(cairo_t* cr) {
    auto m = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -18, 360);
        cairo_curve_to(c, -6, 362, 6, 362, 18, 360);
        cairo_curve_to(c, 14, 344, 6, 340, 0, 340);
        cairo_curve_to(c, -6, 340, -14, 344, -18, 360);
        cairo_close_path(c);
    };
    m(cr);
    Fill(cr, kMouthIn);
    Clipped(cr, m, [](cairo_t* c) {
        RoundBox(c, {-17, 352, 17, 364}, 2);  // a full row of teeth
        Fill(c, kWhite);
        // Two seams, 6 to each side of the centre, are gathered into one path and stroked
        // together. They run past the lip and rely on the clip to end there.
        for (double x : {-6.0, 6.0}) {
            cairo_move_to(c, x, 364);
            cairo_line_to(c, x, 353);
        }
        Line(c, draw::WithAlpha(kLine, 0.35), 1.2);
        Ellipse(c, {0, 339}, 10, 6);
        Fill(c, kTongue);
    });
    m(cr);
    Line(cr, kMouthInk, 2.8);
}

// Wraps a plain drawing function that needs no context. The pointer is captured by value, so the
// stored item does not depend on this call's parameters.
ItemArt Mouth(int uid, const char* name, void (*draw)(cairo_t*)) {
    return {uid, name, false, {{1, [draw](cairo_t* c, const DrawCtx&) { draw(c); }}}, {}, {}};
}

// ---- face accessories ----

void Freckles(cairo_t* cr) {
    BothSides(cr, [](cairo_t* c, int) {
        // Placed by hand for the left cheek; BothSides supplies the right one, so the two cheeks
        // match exactly.
        const P dots[] = {{-62, 372}, {-72, 377}, {-80, 371}, {-68, 366}, {-77, 364}, {-86, 378}};
        for (const P& d : dots) Circle(c, d, 2.2);
        Fill(c, draw::Hex(0xC98A6E));
    });
}

void HeartStickers(cairo_t* cr) {
    // The mirror turns the tilt for the other side.
    BothSides(cr, [](cairo_t* c, int) {
        auto h = [](cairo_t* k) { Heart(k, {-80, 372}, 22, -14); };
        Piece(
            c, h, MakeTone(0xFF7FA6),
            [](cairo_t* k) {
                Ellipse(k, {-84, 377}, 3, 2, -30);
                Fill(k, kWhite);
            },
            {1.5, -1.5}, 2.4);
    });
}

void StarStickers(cairo_t* cr) {
    // Not mirrored: two stars are on the right cheek and one on the left.
    auto big = [](cairo_t* k) { Star(k, {70, 368}, 12, 5.5, 5, -10); };
    Piece(
        cr, big, MakeTone(0xFFD25E),
        [](cairo_t* k) {
            Glint(k, {67, 371}, 3);
        },
        {1.5, -1.5}, 2.4);
    auto small = [](cairo_t* k) { Star(k, {88, 384}, 6, 2.8, 5, 12); };
    Piece(cr, small, MakeTone(0x8FD3FF), {}, {1, -1}, 2);
    auto tiny = [](cairo_t* k) { Star(k, {-74, 366}, 6, 2.8, 5, 5); };
    Piece(cr, tiny, MakeTone(0xFF9BC4), {}, {1, -1}, 2);
}

void BandAid(cairo_t* cr) {
    cairo_save(cr);
    // The strip is drawn around its own centre and then moved and turned by 0.45 radians, about 26
    // degrees, so its parts can use plain upright coordinates.
    cairo_translate(cr, 60, 370);
    cairo_rotate(cr, 0.45);
    auto strip = [](cairo_t* k) { RoundBox(k, {-20, -7, 20, 7}, 7); };
    Piece(
        cr, strip, MakeTone(0xF7D3B0),
        [](cairo_t* k) {
            RoundBox(k, {-7, -7, 7, 7}, 2);
            Fill(k, draw::Hex(0xFCEBD9));
            // Places three holes at each end, at x of -13 and 13, clear of the pad that covers -7
            // to 7.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 2; ++j) Circle(k, {-13.0 + j * 26, -3.0 + i * 3}, 0.9);
            Fill(k, draw::Hex(0xD9AE8A));
        },
        {1.5, -1.5}, 2.4);
    cairo_restore(cr);
}

void Glitter(cairo_t* cr) {
    const P at[] = {{-78, 386}, {-86, 398}, {-74, 372}, {78, 386},
                    {86, 398},  {74, 372},  {-90, 382}, {90, 382}};
    const Rgb colours[] = {draw::Hex(0xFFD86B), draw::Hex(0x9FD8FF), draw::Hex(0xFF9DCB)};
    // Size and colour both repeat every three glints: 4.5, 6, 7.5. The first six points are
    // ordered so that mirrored partners three places apart match, as 0 and 3 do; the last pair
    // differs.
    for (size_t i = 0; i < std::size(at); ++i) Glint(cr, at[i], 4.5 + double(i % 3) * 1.5, colours[i % 3]);
}

void RainbowPaint(cairo_t* cr) {
    const Rgb bands[] = {draw::Hex(0xFF8FA8), draw::Hex(0xFFD27A), draw::Hex(0x9DDCA8), draw::Hex(0x94C8F5)};
    for (int i = 0; i < 4; ++i) {
        // Starts a fresh sub-path, as cairo_arc would otherwise draw a line from the current point
        // to the start of the arc.
        cairo_new_sub_path(cr);
        // The radius shrinks by 3.4, the same as the line width, so the bands touch without gaps:
        // 16, 12.6, 9.2, 5.8.
        cairo_arc(cr, 74, 364, 16 - i * 3.4, 0, M_PI);
        Line(cr, bands[i], 3.4);
    }
    // The clouds are drawn after the bands, to hide the cut ends of the outer ones at x of 58 and
    // 90.
    for (const P& p : {P{55, 364}, P{93, 364}}) {
        Ellipse(cr, p, 6, 4);
        FillKeep(cr, kWhite);
        Line(cr, kLine, 1.8);
    }
}

// ---- second face accessories ----

void FaceMask(cairo_t* cr) {
    // The loops come before the mask, which then covers their inner ends.
    for (int s : {-1, 1}) {  // the ear loops
        cairo_move_to(cr, s * 44, 362);
        cairo_curve_to(cr, s * 70, 376, s * 96, 382, s * 110, 392);
        cairo_move_to(cr, s * 46, 340);
        cairo_curve_to(cr, s * 72, 344, s * 96, 360, s * 108, 378);
        Line(cr, draw::Hex(0xE8E0EE), 2.6);
    }
    auto mask = [](cairo_t* c) {
        Smooth(c, {{-46, 366}, {0, 372}, {46, 366}, {50, 348}, {38, 334}, {0, 330}, {-38, 334}, {-50, 348}},
               true, 0.8);
    };
    Piece(cr, mask, MakeTone(0xCDE7FF), [](cairo_t* c) {
        for (double y : {360.0, 350.0, 340.0}) {
            cairo_move_to(c, -40, y);
            cairo_curve_to(c, -14, y + 3, 14, y + 3, 40, y);
        }
        Line(c, draw::Hex(0xA9CBEA), 1.6);
        Heart(c, {26, 344}, 10);
        Fill(c, draw::Hex(0xFF9BB8));
    });
}

void CatWhiskers(cairo_t* cr) {
    auto nose = [](cairo_t* c) { Smooth(c, {{-6, 374}, {6, 374}, {0, 367}}, true, 0.5); };
    Piece(cr, nose, MakeTone(0xF59BB0), {}, {1, -1}, 2);
    BothSides(cr, [](cairo_t* c, int) {
        // The whiskers fan out because their outer ends are spaced 12 apart and the inner ends
        // only 7: the first rises from 372 to 376, the last falls from 358 to 352.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(c, -62, 372 - i * 7);
            cairo_line_to(c, -92, 376 - i * 12);
        }
        Line(c, kLine, 2.2);
    });
}

void HeartPatch(cairo_t* cr) {
    // The strap runs across the whole face in one curve and is drawn first, so the patch hides the
    // part behind it.
    cairo_move_to(cr, -110, 430);
    cairo_curve_to(cr, -60, 440, 40, 438, 110, 412);
    Line(cr, kLash, 3);
    // Large enough to hide the widest eye with its lashes.
    auto patch = [](cairo_t* c) { Ellipse(c, {50, 406}, 45, 39, 10); };
    Piece(cr, patch, MakeTone(0xF47A9E), [](cairo_t* c) {
        Heart(c, {50, 404}, 44);
        FillKeep(c, draw::Hex(0xFFC1D3));
        Line(c, draw::Hex(0xFFE3EC), 2);
        Ellipse(c, {30, 426}, 6, 3.5, -25);
        Fill(c, kWhite);
    });
}

void GumBubble(cairo_t* cr) {
    // Spans from 325 to 367 in height, so it covers the middle of the mouth. The colour is
    // slightly see-through.
    auto bubble = [](cairo_t* c) { Circle(c, {0, 346}, 21); };
    Piece(cr, bubble, MakeTone(draw::Hex(0xFFA6CC, 0.95)), [](cairo_t* c) {
        Ellipse(c, {-8, 355}, 6, 4, 30);
        Fill(c, kWhite);
        Circle(c, {9, 338}, 2.2);
        Fill(c, kWhite);
    });
}

void Lollipop(cairo_t* cr) {
    // The stick is stroked twice, wide and dark and then narrow and pale, which leaves an outline
    // 1.4 wide on each side.
    cairo_move_to(cr, 4, 352);
    cairo_line_to(cr, 40, 330);
    Line(cr, kLine, 6);
    cairo_move_to(cr, 4, 352);
    cairo_line_to(cr, 40, 330);
    Line(cr, draw::Hex(0xFFFDF8), 3.2);
    auto candy = [](cairo_t* c) { Circle(c, {48, 325}, 15); };
    Piece(cr, candy, MakeTone(0xFF8DB8), [](cairo_t* c) {
        // Arcs of radius 4, 8 and 12 each start one radian further round, which gives a swirl that
        // stays inside the candy's radius of 15.
        for (int i = 0; i < 3; ++i) {
            cairo_new_sub_path(c);
            cairo_arc(c, 48, 325, 4.0 + i * 4, i, i + 3.5);
        }
        Line(c, kWhite, 2.6);
    });
    // Drawn last, so the smile lies over the end of the stick.
    SmallSmile(cr);
}

void ButterflyPaint(cairo_t* cr) {
    cairo_save(cr);
    // The wings are built around the butterfly's own body at the origin, so the loop can mirror
    // them with a sign before the whole shape is moved to the cheek and tilted.
    cairo_translate(cr, -80, 378);
    cairo_rotate(cr, -0.25);
    const Tone wing = MakeTone(0xB9A0F2);
    for (int s : {-1, 1}) {
        auto up = [s](cairo_t* c) { Ellipse(c, {s * 8.0, 6}, 8, 9, s * 20); };
        auto low = [s](cairo_t* c) { Ellipse(c, {s * 6.0, -6}, 5.5, 6.5, -s * 20); };
        Piece(
            cr, up, wing,
            [s](cairo_t* c) {
                Circle(c, {s * 9.0, 7}, 3);
                Fill(c, draw::Hex(0xFFE38A));
            },
            {1, -1}, 2);
        Piece(cr, low, MakeTone(0xF7A4D2), {}, {1, -1}, 2);
    }
    // The body follows the wings, to cover the seam where they meet.
    cairo_move_to(cr, 0, 10);
    cairo_line_to(cr, 0, -10);
    Line(cr, kLine, 2.6);
    cairo_restore(cr);
}

// The focus is the region for the item's icon; leaving it out keeps an empty box.
ItemArt FaceThing(int uid, const char* name, void (*draw)(cairo_t*), Box focus = {}) {
    ItemArt item{uid, name, false, {{1, [draw](cairo_t* c, const DrawCtx&) { draw(c); }}}, {}, {}};
    item.iconFocus = focus;
    return item;
}

}  // namespace

std::vector<ItemArt> FaceItems() {
    // The ends of the plain brow; the other brows set their own to change height, slant or length.
    const P kIn = {-30, 452}, kOut = {-66, 456};
    std::vector<ItemArt> v = {
        Brow(2001, "soft arch", {kIn, kOut, 4, 5.5}),
        Brow(2002, "straight", {{-30, 454}, {-64, 455}, 0.5, 5}),
        Brow(2003, "worried", {{-30, 461}, {-66, 451}, 2, 5}),
        Brow(2004, "determined", {{-30, 448}, {-66, 459}, 2, 6}),
        Brow(2005, "round dots", {{-40, 458}, {-52, 458}, 0, 7, kBrowInk, true}),
        Brow(2006, "thin high arch", {{-28, 461}, {-68, 463}, 6, 3.5}),
        Brow(2007, "thick bold", {{-28, 452}, {-66, 455}, 2, 9}),
        Brow(2008, "short soft", {{-36, 455}, {-58, 457}, 1.5, 6, draw::Hex(0x3F2721)}),
        Brow(2009, "surprised arch", {{-30, 464}, {-64, 466}, 7, 4.5}),
        Brow(2010, "twin dots", {{-34, 458}, {-52, 460}, 0, 5, kBrowInk, true, true}),
    };
    // The rows keep colours as plain hex numbers and are turned into styles below. Items are
    // returned in list order, not by uid: 3008 comes after 3010, so look items up by uid and not
    // by position.
    const struct {
        int uid;
        const char* name;
        uint32_t iris, dark, light;
        double top, lift;
        EyeStyle::Pupil pupil;
        int sparkles;
        double width;
        int lashes;
        double bottom;
        EyeStyle::Kind kind;
    } eyes[] = {
        {3001, "warm brown", 0x9A6450, 0x5E3A34, 0xE2AE86, 30, 0, EyeStyle::Round, 0, 1, 0, 27,
         EyeStyle::Open},
        {3002, "sparkly blue", 0x4F8FE0, 0x2D5AA8, 0xAEDBFF, 31, 0, EyeStyle::Round, 2, 1.08, 2, 29,
         EyeStyle::Open},
        {3003, "green cat", 0x56B47C, 0x2F7552, 0xBDF0C8, 27, 7, EyeStyle::Slit, 0, 1, 0, 22, EyeStyle::Open},
        {3004, "pink hearts", 0xF2709F, 0xB8416E, 0xFFC4DA, 30, 0, EyeStyle::Heart, 0, 0.86, 0, 30,
         EyeStyle::Open},
        {3005, "sleepy violet", 0x8C6ED0, 0x5A4494, 0xD6C6FF, 14, -3, EyeStyle::Round, 0, 1.04, 0, 24,
         EyeStyle::Open},
        {3006, "golden stars", 0xE6A635, 0xA8701E, 0xFFE39A, 27, 3, EyeStyle::Star, 1, 1.02, 1, 25,
         EyeStyle::Open},
        {3007, "droopy teal", 0x3CB4B0, 0x23787A, 0xAEF0EA, 28, -7, EyeStyle::Round, 0, 1, 1, 27,
         EyeStyle::Open},
        {3009, "glossy dots", 0x7A5A8C, 0x3F2C46, 0xD6C6FF, 30, 0, EyeStyle::Round, 0, 1, 0, 27,
         EyeStyle::Dot},
        {3010, "playful wink", 0x6FAE5E, 0x3E7034, 0xCFF2B8, 30, 0, EyeStyle::Round, 1, 1, 1, 27,
         EyeStyle::Wink},
        {3008, "sharp ruby", 0xD8485A, 0x8E2638, 0xFFB0B6, 25, 9, EyeStyle::Round, 1, 1.06, 0, 20,
         EyeStyle::Open},
    };
    for (const auto& e : eyes) {
        // The first seven members are given by position and the rest by name. The lower lash is
        // not in the table, so it stays on for all of these eyes.
        EyeStyle s{draw::Hex(e.iris), draw::Hex(e.dark), draw::Hex(e.light), e.top, e.lift,
                   e.pupil,           e.sparkles};
        s.width = e.width;
        s.lashes = e.lashes;
        s.bottom = e.bottom;
        s.kind = e.kind;
        v.push_back(Eye(e.uid, e.name, s));
    }
    v.push_back(Mouth(4001, "small smile", SmallSmile));
    v.push_back(Mouth(4002, "open laugh", OpenLaugh));
    v.push_back(Mouth(4003, "cat mouth", CatMouth));
    v.push_back(Mouth(4004, "little o", LittleO));
    v.push_back(Mouth(4005, "tongue out", TongueOut));
    v.push_back(Mouth(4006, "pout", Pout));
    v.push_back(Mouth(4007, "fang grin", FangGrin));
    v.push_back(Mouth(4008, "smirk", Smirk));
    v.push_back(Mouth(4009, "wavy", WavyMouth));
    v.push_back(Mouth(4010, "big grin", BigGrin));
    // Mirrored accessories focus on one cheek, so the icon shows the pattern large instead of two
    // small copies with an empty face between them.
    v.push_back(FaceThing(5001, "freckles", Freckles, {-100, 350, -50, 395}));
    v.push_back(FaceThing(5002, "heart stickers", HeartStickers, {-100, 350, -56, 394}));
    v.push_back(FaceThing(5003, "star stickers", StarStickers, {50, 350, 100, 400}));
    v.push_back(FaceThing(5004, "band-aid", BandAid));
    v.push_back(FaceThing(5005, "glitter", Glitter, {-100, 360, -60, 405}));
    v.push_back(FaceThing(5006, "rainbow paint", RainbowPaint));
    // The box leaves a margin of about 6 around the mask itself and cuts off the ear loops.
    v.push_back(FaceThing(6001, "cloud mask", FaceMask, {-56, 324, 56, 378}));
    v.push_back(FaceThing(6002, "cat whiskers", CatWhiskers, {-100, 340, 12, 392}));
    v.push_back(FaceThing(6003, "heart eye patch", HeartPatch, {4, 356, 96, 446}));
    v.push_back(FaceThing(6004, "bubble gum", GumBubble));
    v.push_back(FaceThing(6005, "lollipop", Lollipop));
    v.push_back(FaceThing(6006, "butterfly paint", ButterflyPaint));
    return v;
}

}  // namespace contentgen::character
