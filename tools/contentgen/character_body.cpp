// The body: skin parts drawn in light neutral tones (the skin colour tints them by multiplying),
// the base slots that no category owns, and the alternative faces and hands the animations use.
#include <cmath>

#include "character_items.h"
#include "character_rig.h"
#include "character_shapes.h"

namespace contentgen::character {

namespace {

using namespace body;

// White multiplies to exactly the skin colour; the shade is a warm light grey so that it darkens
// every skin tone by the same share.
const Tone kSkin = {draw::Hex(0xFFFFFF), draw::Hex(0xEBD8D4), draw::Hex(0xFFFFFF)};
constexpr Rgb kSkinDetail = draw::Hex(0xD9B9B3);
constexpr Rgb kLash = draw::Hex(0x3F2830);

void DrawHead(cairo_t* cr) {
    Piece(
        cr, [](cairo_t* c) { shape::Head(c); }, kSkin,
        [](cairo_t* c) {
            // The little nose.
            cairo_move_to(c, -3, 373);
            cairo_curve_to(c, -1, 370, 2, 369, 4, 371);
            Line(c, kSkinDetail, kDetailWidth);
        });
}

void DrawEar(cairo_t* cr, int sign) {
    cairo_save(cr);
    shape::MirrorFor(cr, sign);
    Piece(
        cr, [](cairo_t* c) { Ellipse(c, kEarL, 14, 19, -8); }, kSkin,
        [](cairo_t* c) {
            cairo_move_to(c, kEarL.x + 2, kEarL.y + 10);
            cairo_curve_to(c, kEarL.x - 7, kEarL.y + 7, kEarL.x - 7, kEarL.y - 6, kEarL.x + 1, kEarL.y - 9);
            Line(c, kSkinDetail, kDetailWidth);
        });
    cairo_restore(cr);
}

void DrawNeck(cairo_t* cr) {
    auto neck = [](cairo_t* c) {
        RoundBox(c, {-kNeckHalfWidth, kNeckBaseY - 8, kNeckHalfWidth, kNeckTopY + 4}, 4);
    };
    PieceNoLine(cr, neck, kSkin, [](cairo_t* c) {
        Ellipse(c, {0, kNeckTopY - 4}, 24, 13);  // the chin's shadow
        Fill(c, kSkin.shade);
    });
    // Only the sides get an outline: the bottom melts into the shoulders, the top hides under the chin.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * kNeckHalfWidth, kNeckTopY);
        cairo_line_to(cr, s * kNeckHalfWidth, kNeckBaseY + 2);
        cairo_curve_to(cr, s * kNeckHalfWidth, kNeckBaseY - 3, s * (kNeckHalfWidth + 2), kNeckBaseY - 6,
                       s * (kNeckHalfWidth + 6), kNeckBaseY - 8);
        Line(cr);
    }
}

void DrawTorso(cairo_t* cr) {
    Piece(
        cr, [](cairo_t* c) { shape::Torso(c); }, kSkin,
        [](cairo_t* c) {
            for (int s : {-1, 1}) {  // collarbones
                cairo_move_to(c, s * 8, 292);
                cairo_curve_to(c, s * 16, 290, s * 24, 291, s * 30, 294);
                Line(c, kSkinDetail, 1.8);
            }
        });
}

void DrawUpperArm(cairo_t* cr, int sign) {
    Piece(
        cr, [sign](cairo_t* c) { shape::UpperArm(c, sign); }, kSkin);
}

void DrawHand(cairo_t* cr, int sign, shape::Hand hand) {
    std::vector<Shape> pieces = shape::HandShapes(sign, hand);
    pieces.insert(pieces.begin(), [sign](cairo_t* c) { shape::Forearm(c, sign); });
    shape::Union(cr, pieces, kSkin);
    shape::HandCreases(cr, sign, hand);
    Line(cr, kSkinDetail, 1.8);
    // The forearm's round top lies over the upper arm: paint out its outline on the shoulder side
    // so a bare elbow shows no seam. Across the arm the patch stops short of the side outlines.
    const P up = kElbowL - kWristL;
    cairo_save(cr);
    shape::MirrorFor(cr, sign);
    cairo_translate(cr, kElbowL.x, kElbowL.y);
    cairo_rotate(cr, std::atan2(up.y, up.x));
    cairo_rectangle(cr, 0, -40, 40, 80);
    cairo_clip(cr);
    Ellipse(cr, {0, 0}, kUpperArmR1 + 2.4, kUpperArmR1 - 1.9);
    Fill(cr, kSkin.base);
    cairo_restore(cr);
}

void DrawLeg(cairo_t* cr, int sign) {
    Piece(
        cr, [sign](cairo_t* c) { shape::Leg(c, sign); }, kSkin,
        [sign](cairo_t* c) {
            cairo_save(c);
            shape::MirrorFor(c, sign);
            cairo_move_to(c, kKneeL.x - 5, kKneeL.y + 2);  // a soft knee
            cairo_curve_to(c, kKneeL.x - 2, kKneeL.y - 2, kKneeL.x + 3, kKneeL.y - 2, kKneeL.x + 5,
                           kKneeL.y + 1);
            cairo_restore(c);
            Line(c, kSkinDetail, 1.8);
        });
}

void DrawFoot(cairo_t* cr, int sign) {
    Piece(
        cr, [sign](cairo_t* c) { shape::Foot(c, sign); }, kSkin);
}

void DrawShadow(cairo_t* cr) {
    Ellipse(cr, {0, 2}, 92, 13);
    Fill(cr, draw::WithAlpha(kLine, 0.16));
}

void DrawBlush(cairo_t* cr) {
    for (int s : {-1, 1}) {
        Ellipse(cr, {s * 72.0, 377}, 18, 8.5);
        Fill(cr, draw::Hex(0xFF8FA8, 0.42));
        for (int i = 0; i < 3; ++i) {  // three little strokes of flush
            const double x = s * 72.0 + (i - 1) * 7;
            cairo_move_to(cr, x - 2, 374);
            cairo_line_to(cr, x + 2, 380);
        }
        Line(cr, draw::Hex(0xF06C8C, 0.55), 1.6);
    }
}

// Closed lids for the blink: a soft downward curve with a lash at the outer corner.
void DrawEyesClosed(cairo_t* cr) {
    for (int s : {-1, 1}) {
        const double cx = s * -kEyeL.x;
        cairo_move_to(cr, cx - 22, 404);
        cairo_curve_to(cr, cx - 12, 393, cx + 12, 393, cx + 22, 404);
        const double outer = cx + s * 22;
        cairo_move_to(cr, outer, 404);
        cairo_line_to(cr, outer + s * 7, 409);
        Line(cr, kLash, 4.2);
    }
}

// The beaming ^ ^ eyes of a cheer.
void DrawEyesHappy(cairo_t* cr) {
    for (int s : {-1, 1}) {
        const double cx = s * -kEyeL.x;
        cairo_move_to(cr, cx - 20, 394);
        cairo_curve_to(cr, cx - 12, 414, cx + 12, 414, cx + 20, 394);
        Line(cr, kLash, 4.6);
    }
}

void DrawMouthOpen(cairo_t* cr) {
    auto mouth = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -14, 360);
        cairo_curve_to(c, -5, 362, 5, 362, 14, 360);
        cairo_curve_to(c, 13, 346, 6, 339, 0, 339);
        cairo_curve_to(c, -6, 339, -13, 346, -14, 360);
        cairo_close_path(c);
    };
    mouth(cr);
    Fill(cr, draw::Hex(0xB64A5C));
    Clipped(cr, mouth, [](cairo_t* c) {
        Ellipse(c, {0, 338}, 11, 7);
        Fill(c, draw::Hex(0xFF93A6));
    });
    mouth(cr);
    Line(cr, kLine, 2.8);
}

}  // namespace

std::vector<BaseArt> BodyArt() {
    using shape::Hand;
    std::vector<BaseArt> art = {
        {"shadow", "shadow", [](cairo_t* c, const DrawCtx&) { DrawShadow(c); }},
        {"torso", "torso", [](cairo_t* c, const DrawCtx&) { DrawTorso(c); }},
        {"neck", "neck", [](cairo_t* c, const DrawCtx&) { DrawNeck(c); }},
        {"head", "head", [](cairo_t* c, const DrawCtx&) { DrawHead(c); }},
        {"blush", "blush", [](cairo_t* c, const DrawCtx&) { DrawBlush(c); }},
        {"eye", "eye_closed", [](cairo_t* c, const DrawCtx&) { DrawEyesClosed(c); }},
        {"eye", "eye_happy", [](cairo_t* c, const DrawCtx&) { DrawEyesHappy(c); }},
        {"mouth", "mouth_open", [](cairo_t* c, const DrawCtx&) { DrawMouthOpen(c); }},
    };
    for (int sign : {-1, 1}) {
        const std::string s = sign < 0 ? "_L" : "_R";
        art.push_back({"ear" + s, "ear" + s, [sign](cairo_t* c, const DrawCtx&) { DrawEar(c, sign); }});
        art.push_back({"arm" + s, "arm" + s, [sign](cairo_t* c, const DrawCtx&) { DrawUpperArm(c, sign); }});
        art.push_back({"hand" + s, "hand" + s,
                       [sign](cairo_t* c, const DrawCtx&) { DrawHand(c, sign, Hand::Relaxed); }});
        art.push_back({"hand" + s, "hand" + s + "_open",
                       [sign](cairo_t* c, const DrawCtx&) { DrawHand(c, sign, Hand::Open); }});
        art.push_back({"hand" + s, "hand" + s + "_peace",
                       [sign](cairo_t* c, const DrawCtx&) { DrawHand(c, sign, Hand::Peace); }});
        art.push_back({"leg" + s, "leg" + s, [sign](cairo_t* c, const DrawCtx&) { DrawLeg(c, sign); }});
        art.push_back({"foot" + s, "foot" + s, [sign](cairo_t* c, const DrawCtx&) { DrawFoot(c, sign); }});
    }
    return art;
}

Box BodyIconBox() { return {-150, 262, 150, 562}; }

void DrawBodyIcon(cairo_t* cr) {
    // Shoulders, neck and head with a calm face; everything light so that the skin tone shows.
    cairo_save(cr);
    cairo_rectangle(cr, -150, 270, 300, 300);
    cairo_clip(cr);
    DrawTorso(cr);
    cairo_restore(cr);
    DrawNeck(cr);
    DrawEar(cr, -1);
    DrawEar(cr, 1);
    DrawHead(cr);
    DrawBlush(cr);
    for (int s : {-1, 1}) {
        const P e = {s * -kEyeL.x, kEyeL.y};
        Ellipse(cr, e, 13, 18);
        Fill(cr, kLash);
        Ellipse(cr, {e.x - 4, e.y + 7}, 5, 6);
        Fill(cr, {1, 1, 1, 1});
    }
    cairo_move_to(cr, -9, 356);
    cairo_curve_to(cr, -4, 349, 4, 349, 9, 356);
    Line(cr, kLine, 3);
}

}  // namespace contentgen::character
