// Sprites/22001..22010: pet stickers the player drags about the dress-up screen (shown at 0.35
// scale), and their grid icons. Each pet is drawn once as vector art and then put on a white
// sticker rim cut from its own silhouette, so every sticker reads on every background.
#include <cmath>
#include <string>

#include "character_variants.h"
#include "draw.h"
#include "ui_pack.h"

namespace contentgen {
using namespace draw;

namespace {

constexpr int kSize = 300;  // sticker canvas, pixels; the art fits in it with room for the rim
// In art units, not pixels: `Sticker` scales the art by 0.92 to fit the rim, so this line comes
// out 4.6 pixels wide on the 300-pixel sticker.
constexpr double kLine = 5;
// In pixels at `kSize`. `Sticker` multiplies it by size / kSize but not by the inset, so a
// 120-pixel icon gets a rim of 4.
constexpr double kRim = 10;

constexpr Rgb kBlush = Hex(0xF8A3B5);

// For parts that need the ink outline. Inner details such as bellies and ear linings call
// `cairo_fill` directly and stay without one.
void Fill(cairo_t* cr, Rgb c) { FillStroke(cr, c, kInk, kLine); }

// Eyes with two highlights, blush, and a small "w" mouth: every pet shares this face.
void CuteFace(cairo_t* cr, double cx, double cy, double spread) {
    // `s` mirrors the eye and cheek about `cx`. The highlight offsets are not multiplied by it, so
    // both eyes catch the light on the same side.
    for (double s : {-1.0, 1.0}) {
        const double x = cx + s * spread;
        Ellipse(cr, x, cy, 11, 14);
        SetColour(cr, kInk);
        cairo_fill(cr);
        Circle(cr, x + 4, cy - 5, 4.5);
        Circle(cr, x - 4, cy + 6, 2.2);
        SetColour(cr, kWhite);
        cairo_fill(cr);
        Ellipse(cr, cx + s * (spread + 18), cy + 22, 13, 8);
        SetColour(cr, WithAlpha(kBlush, 0.85));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // With y down, going from pi back to 0 passes through the lowest point, so each arc is a cup.
    // The first ends at `cx` where the second begins, which makes one unbroken "w".
    cairo_arc_negative(cr, cx - 7, cy + 22, 7, M_PI, 0);
    cairo_arc_negative(cr, cx + 7, cy + 22, 7, M_PI, 0);
    Stroke(cr, kInk, 4);
}

// A sitting body with two front paws.
void SitBody(cairo_t* cr, Rgb fur, Rgb belly, double cy = 215) {
    // Callers draw the head after this, and it hides the top of the body. With the default `cy`
    // the paws reach down to 215 + 52 + 15 = 282, inside the 300-unit box.
    Ellipse(cr, 150, cy, 72, 60);
    Fill(cr, fur);
    Ellipse(cr, 150, cy + 12, 40, 36);
    SetColour(cr, belly);
    cairo_fill(cr);
    for (double s : {-1.0, 1.0}) {
        Ellipse(cr, 150 + s * 30, cy + 52, 22, 15);
        Fill(cr, fur);
    }
}

void Cat(cairo_t* cr) {
    const Rgb fur = Hex(0xFFD3A8), stripe = Hex(0xF2AE74);
    // Parts are painted back to front: the tail goes first so that the body covers its root, and
    // the ears go before the head for the same reason.
    cairo_move_to(cr, 206, 240);
    cairo_curve_to(cr, 268, 250, 272, 170, 240, 160);
    cairo_curve_to(cr, 250, 190, 240, 226, 200, 222);
    cairo_close_path(cr);
    Fill(cr, fur);
    SitBody(cr, fur, Hex(0xFFF3E6));
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 150 + s * 78, 108);
        cairo_line_to(cr, 150 + s * 70, 34);
        cairo_line_to(cr, 150 + s * 22, 64);
        cairo_close_path(cr);
        Fill(cr, fur);
        cairo_move_to(cr, 150 + s * 64, 90);
        cairo_line_to(cr, 150 + s * 62, 52);
        cairo_line_to(cr, 150 + s * 38, 68);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xF7B7C4));
        cairo_fill(cr);
    }
    Ellipse(cr, 150, 130, 86, 74);
    Fill(cr, fur);
    // The factor 1.3 fans the stripes out downwards: the right one runs from x 166 to 170.8, the
    // middle one stays upright.
    for (double dx : {-16.0, 0.0, 16.0}) {
        cairo_move_to(cr, 150 + dx, 58);
        cairo_line_to(cr, 150 + dx * 1.3, 78);
        Stroke(cr, stripe, 6);
    }
    CuteFace(cr, 150, 132, 30);
    // Doubling `dy` at the outer end spreads the whiskers: they start 10 units apart and finish 20
    // apart.
    for (double s : {-1.0, 1.0})
        for (double dy : {-4.0, 6.0}) {
            cairo_move_to(cr, 150 + s * 62, 148 + dy);
            cairo_line_to(cr, 150 + s * 92, 144 + dy * 2);
            Stroke(cr, kInk, 3);
        }
}

void Dog(cairo_t* cr) {
    const Rgb fur = Hex(0xF7E6CF), ear = Hex(0xC8966E);
    cairo_move_to(cr, 208, 226);
    cairo_curve_to(cr, 240, 210, 250, 180, 262, 170);
    cairo_curve_to(cr, 270, 190, 250, 236, 212, 240);
    cairo_close_path(cr);
    Fill(cr, ear);
    SitBody(cr, fur, kWhite);
    Ellipse(cr, 150, 128, 88, 76);
    Fill(cr, fur);
    // A patch round one eye gives the dog its character.
    Ellipse(cr, 118, 126, 26, 24);
    SetColour(cr, Hex(0xE2C09C));
    cairo_fill(cr);
    // Unlike the cat's, these ears come after the head, because they hang down over its sides.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 150 + s * 60, 70);
        cairo_curve_to(cr, 150 + s * 110, 66, 150 + s * 112, 150, 150 + s * 90, 168);
        cairo_curve_to(cr, 150 + s * 74, 150, 150 + s * 70, 110, 150 + s * 52, 84);
        cairo_close_path(cr);
        Fill(cr, ear);
    }
    CuteFace(cr, 150, 128, 30);
    Ellipse(cr, 150, 142, 9, 6);
    SetColour(cr, kInk);
    cairo_fill(cr);
    // Comes after `CuteFace` so that the tongue lies over the middle of the mouth, which starts at
    // y = 128 + 22 = 150.
    RoundedRect(cr, 142, 152, 16, 18, 8);
    FillStroke(cr, Hex(0xF58CA4), kInk, 3);
}

void Bunny(cairo_t* cr) {
    const Rgb fur = Hex(0xFFF6F8), inner = Hex(0xF9BFCD);
    Circle(cr, 222, 238, 20);
    Fill(cr, fur);
    SitBody(cr, fur, Hex(0xFFE8EE));
    for (double s : {-1.0, 1.0}) {
        // Each ear gets its own transform, tilted outwards by 0.2 radians. The restore keeps the
        // second ear, and the head after it, from inheriting the tilt.
        cairo_save(cr);
        cairo_translate(cr, 150 + s * 30, 84);
        cairo_rotate(cr, s * 0.2);
        Ellipse(cr, 0, -18, 20, 48);
        Fill(cr, fur);
        Ellipse(cr, 0, -16, 9, 34);
        SetColour(cr, inner);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Ellipse(cr, 150, 140, 82, 68);
    Fill(cr, fur);
    CuteFace(cr, 150, 140, 30);
    Ellipse(cr, 150, 152, 6, 4.5);
    SetColour(cr, Hex(0xF58CA4));
    cairo_fill(cr);
}

void Chick(cairo_t* cr) {
    const Rgb fur = Hex(0xFFE27A);
    for (double s : {-1.0, 1.0}) {
        Ellipse(cr, 150 + s * 34, 262, 20, 10);
        Fill(cr, Hex(0xFFA860));
    }
    cairo_move_to(cr, 150, 62);
    cairo_curve_to(cr, 140, 30, 160, 24, 158, 44);
    cairo_curve_to(cr, 170, 30, 186, 40, 168, 62);
    cairo_close_path(cr);
    Fill(cr, fur);
    Ellipse(cr, 150, 160, 98, 100);
    Fill(cr, fur);
    for (double s : {-1.0, 1.0}) {
        // The path is left open on the side towards the body. Cairo closes it for a fill but not
        // for a stroke, so no line separates wing and body there.
        cairo_move_to(cr, 150 + s * 92, 170);
        cairo_curve_to(cr, 150 + s * 124, 176, 150 + s * 120, 214, 150 + s * 88, 214);
        Fill(cr, Hex(0xF9CF5C));
    }
    CuteFace(cr, 150, 140, 34);
    // The beak sits over the shared mouth, whose ends are at the same x, 136 and 164.
    cairo_move_to(cr, 136, 158);
    cairo_line_to(cr, 164, 158);
    cairo_line_to(cr, 150, 176);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xFFA860), kInk, 3);
}

void Hamster(cairo_t* cr) {
    const Rgb fur = Hex(0xF6C58F), cream = Hex(0xFFF4E6);
    for (double s : {-1.0, 1.0}) {
        Circle(cr, 150 + s * 64, 74, 22);
        Fill(cr, fur);
        Circle(cr, 150 + s * 64, 76, 11);
        SetColour(cr, Hex(0xF7B7C4));
        cairo_fill(cr);
    }
    // Head and body are one round loaf, with a cream face and tummy.
    Ellipse(cr, 150, 170, 104, 98);
    Fill(cr, fur);
    // The cream ellipse reaches y = 300 while the body ends at 268, so it is clipped to the body.
    // `cairo_clip` uses up the path, and the restore lifts the clip again.
    cairo_save(cr);
    Ellipse(cr, 150, 170, 104, 98);
    cairo_clip(cr);
    Ellipse(cr, 150, 214, 92, 86);
    SetColour(cr, cream);
    cairo_fill(cr);
    cairo_restore(cr);
    // The cream has covered the inner half of the body's outline, so the outline is stroked once
    // more on top.
    Ellipse(cr, 150, 170, 104, 98);
    Stroke(cr, kInk, kLine);
    CuteFace(cr, 150, 146, 36);
    for (double s : {-1.0, 1.0}) {
        Ellipse(cr, 150 + s * 24, 236, 16, 11);
        Fill(cr, Hex(0xF7C9D2));
    }
    Circle(cr, 150, 162, 4);
    SetColour(cr, kInk);
    cairo_fill(cr);
}

void Bear(cairo_t* cr) {
    const Rgb fur = Hex(0xCFA27C), muzzle = Hex(0xF4DFC8);
    SitBody(cr, fur, muzzle);
    for (double s : {-1.0, 1.0}) {
        Circle(cr, 150 + s * 68, 66, 30);
        Fill(cr, fur);
        Circle(cr, 150 + s * 68, 68, 15);
        SetColour(cr, muzzle);
        cairo_fill(cr);
    }
    Ellipse(cr, 150, 132, 90, 78);
    Fill(cr, fur);
    // The muzzle goes under the face so that the mouth shows on it; the nose follows after the
    // face.
    Ellipse(cr, 150, 156, 30, 22);
    SetColour(cr, muzzle);
    cairo_fill(cr);
    CuteFace(cr, 150, 126, 34);
    Ellipse(cr, 150, 146, 10, 7);
    SetColour(cr, kInk);
    cairo_fill(cr);
    // A little bow tie.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 150, 198);
        cairo_line_to(cr, 150 + s * 28, 184);
        cairo_line_to(cr, 150 + s * 28, 212);
        cairo_close_path(cr);
        FillStroke(cr, kPink, kInk, 3);
    }
    // The knot hides the point where the two halves of the bow meet.
    Circle(cr, 150, 198, 7);
    FillStroke(cr, kPink, kInk, 3);
}

struct Pet {
    int uid;
    void (*draw)(cairo_t*);
    character::Recolour fur{};  // a coat of another colour for the same animal
};
// Each uid becomes a sprite name, so it must be unique: `PackWriter` throws when one path is
// written twice.
const Pet kPets[] = {{22001, Cat},
                     {22002, Dog},
                     {22003, Bunny},
                     {22004, Chick},
                     {22005, Hamster},
                     {22006, Bear},
                     {22007, Cat, {0, 0.12, 1.05}},     // grey kitten
                     {22008, Chick, {175, 0.8}},        // bluebird
                     {22009, Bear, {-40, 0.75, 1.15}},  // pink teddy
                     {22010, Dog, {-8, 1.15, 0.68}}};   // chocolate pup

// Paints `art`'s silhouette grown by `radius` in `colour`: the mask stamped round a circle.
void Grow(cairo_t* cr, cairo_surface_t* art, double radius, Rgb colour) {
    // A mask takes only the alpha of `art`, so the pet's own colours never reach the rim.
    SetColour(cr, colour);
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const double a = i * 2 * M_PI / kSteps;
        cairo_mask_surface(cr, art, radius * std::cos(a), radius * std::sin(a));
    }
    // The ring of stamps can leave a gap in the middle of details narrower than the radius; this
    // centred stamp fills it.
    cairo_mask_surface(cr, art, 0, 0);
}

// The pet on its sticker rim at `size` pixels.
void Sticker(cairo_t* cr, const Pet& pet, int size) {
    // The pet needs a surface of its own, because its alpha is the shape from which the rim is
    // made, and the rim has to lie beneath it.
    Canvas art(size, size);
    const double scale = size / double(kSize);
    const double inset = 0.92;  // leaves room for the rim inside the canvas
    // Translating before scaling keeps the margin in output pixels: 12 on each side at 300, 4.8 at
    // 120. The art must also keep slightly clear of its own box, since the rim reaches 12.5.
    cairo_translate(art.cr(), size * (1 - inset) / 2, size * (1 - inset) / 2);
    cairo_scale(art.cr(), scale * inset, scale * inset);
    pet.draw(art.cr());
    cairo_surface_flush(art.surface());
    // Skipped for the neutral values, so a pet without a coat keeps its drawn colours. Only `art`
    // is changed, so the rims on `cr` stay ink and white.
    if (pet.fur.hueShift != 0 || pet.fur.saturation != 1 || pet.fur.value != 1)
        character::RecolourSurface(art.surface(), pet.fur);
    // The wider ink layer must come first: the white one then covers all but its outer 2.5 pixels,
    // leaving a thin dark edge round the sticker.
    Grow(cr, art.surface(), (kRim + 2.5) * scale, kInk);
    Grow(cr, art.surface(), kRim * scale, kWhite);
    cairo_set_source_surface(cr, art.surface(), 0, 0);
    cairo_paint(cr);
}

}  // namespace

void DrawPets(PackWriter& w) {
    for (const Pet& p : kPets) {
        Canvas sticker(kSize, kSize);
        Sticker(sticker.cr(), p, kSize);
        w.WriteSprite(std::to_string(p.uid), sticker.surface());
        // The icon is drawn afresh from the vector art at 120 pixels instead of being shrunk from
        // the sticker, with line and rim scaled to match.
        Canvas icon(120, 120);
        Sticker(icon.cr(), p, 120);
        w.WriteSprite("Icon/icon_" + std::to_string(p.uid), icon.surface());
    }
}

}  // namespace contentgen
