// Sprites/Splash/00..41: the studio logo animation, 42 frames played at 30 a second (1.4 s).
//
// The badge pops in with an overshoot, a little dress on a hanger swings into it, the letters of
// "dressup" drop in one after another and bounce, and sparkles twinkle round the finished mark.
// The last frame is the resting logo, which the splash screen holds before it fades.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "draw.h"
#include "ui_pack.h"

namespace contentgen {
using namespace draw;

namespace {

constexpr int kFrames = 42;
constexpr int kSize = 400;
constexpr double kLine = 5;
constexpr double kBadgeX = 200, kBadgeY = 148, kBadgeR = 104;
const char kWord[] = "dressup";
constexpr Rgb kLetterColours[] = {kPink, kPeach, kLemon, kMint, kSky, kLilac, kPink};

double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }
// Local progress of a stage that runs from frame `from` for `length` frames.
double Stage(int frame, double from, double length) { return Clamp01((frame - from) / length); }

double EaseOutBack(double t) {
    const double c1 = 1.9, c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
}
double EaseOutBounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    auto arc = [&](double centre, double top) { return n * (t - centre) * (t - centre) + top; };
    if (t < 2 / d) return arc(1.5 / d, 0.75);
    if (t < 2.5 / d) return arc(2.25 / d, 0.9375);
    return arc(2.625 / d, 0.984375);
}

void Badge(cairo_t* cr, double scale) {
    if (scale <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, kBadgeX, kBadgeY);
    cairo_scale(cr, scale, scale);
    Circle(cr, 0, 8, kBadgeR);
    FillStroke(cr, Darker(kPink, 0.2), kInk, kLine);
    Circle(cr, 0, 0, kBadgeR);
    FillStroke(cr, Hex(0xFFB3C9), kInk, kLine);
    Circle(cr, 0, 0, kBadgeR - 14);
    cairo_save(cr);
    const double dash[] = {10, 9};
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, kWhite, 4);
    cairo_restore(cr);
    cairo_restore(cr);
}

// The dress on its hanger, hung from the hook at the origin.
void Dress(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, -6, 9, M_PI, 2.3 * M_PI);
    Stroke(cr, kInk, 5);
    cairo_move_to(cr, 0, 4);
    cairo_line_to(cr, -46, 30);
    cairo_line_to(cr, 46, 30);
    cairo_close_path(cr);
    Stroke(cr, kInk, 5);
    cairo_move_to(cr, -20, 28);
    cairo_curve_to(cr, -14, 40, 14, 40, 20, 28);
    cairo_line_to(cr, 26, 36);
    cairo_line_to(cr, 18, 66);
    cairo_line_to(cr, 52, 122);
    cairo_curve_to(cr, 20, 136, -20, 136, -52, 122);
    cairo_line_to(cr, -18, 66);
    cairo_line_to(cr, -26, 36);
    cairo_close_path(cr);
    FillStroke(cr, kWhite, kInk, kLine);
    cairo_move_to(cr, -18, 66);
    cairo_line_to(cr, 18, 66);
    Stroke(cr, kInk, 4);
    Heart(cr, 0, 52, 18);
    FillStroke(cr, kPink, kInk, 2.5);
    for (double x : {-22.0, 0.0, 22.0}) {
        cairo_move_to(cr, x * 0.5, 72);
        cairo_line_to(cr, x, 126);
    }
    Stroke(cr, Hex(0xF3C4D2), 3);
}

void Letters(cairo_t* cr, int frame) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    const double size = 70;
    cairo_set_font_size(cr, size);
    double total = 0;
    double advance[sizeof kWord];
    for (size_t i = 0; kWord[i]; ++i) {
        const char s[2] = {kWord[i], 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        advance[i] = e.x_advance;
        total += e.x_advance;
    }
    double x = kSize / 2.0 - total / 2;
    for (size_t i = 0; kWord[i]; ++i) {
        const char s[2] = {kWord[i], 0};
        const double t = Stage(frame, 14 + 2.2 * double(i), 10);
        if (t > 0) {
            const double drop = (1 - EaseOutBounce(t)) * -80;
            // A little squash on landing, gone by the end of the stage.
            const double squash = 1 + 0.18 * std::sin(M_PI * Clamp01((t - 0.35) / 0.5)) * (1 - t);
            cairo_save(cr);
            cairo_translate(cr, x + advance[i] / 2, 350 + drop);
            cairo_scale(cr, squash, 1 / squash);
            cairo_move_to(cr, -advance[i] / 2, 0);
            cairo_text_path(cr, s);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 1);
            cairo_set_line_width(cr, 12);
            cairo_stroke_preserve(cr);
            SetColour(cr, kWhite);
            cairo_set_line_width(cr, 6);
            cairo_stroke_preserve(cr);
            SetColour(cr, kLetterColours[i]);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        x += advance[i];
    }
}

void Sparkles(cairo_t* cr, int frame) {
    struct Spark {
        double x, y, r, start;
    };
    const Spark sparks[] = {{330, 60, 22, 26}, {70, 90, 16, 29},  {335, 220, 13, 32},
                            {60, 230, 19, 28}, {290, 20, 10, 34}, {120, 24, 12, 31}};
    for (const Spark& s : sparks) {
        const double t = Stage(frame, s.start, 8);
        if (t <= 0) continue;
        // Grows past full size and settles, so each one twinkles once.
        const double k = t < 0.6 ? t / 0.6 * 1.3 : 1.3 - 0.3 * (t - 0.6) / 0.4;
        Sparkle(cr, s.x, s.y, s.r * k + 2, kInk);
        Sparkle(cr, s.x, s.y, s.r * k, kLemon);
    }
}

void DrawFrame(cairo_t* cr, int frame) {
    Badge(cr, EaseOutBack(Stage(frame, 0, 10)));
    const double dressIn = Stage(frame, 6, 12);
    if (dressIn > 0) {
        // The dress drops onto the badge and swings to rest on its hook.
        const double swing = 22 * std::exp(-4 * dressIn) * std::cos(dressIn * 3 * M_PI) * (1 - dressIn * 0.2);
        const double y = kBadgeY - 74 - (1 - EaseOutBack(dressIn)) * 60;
        cairo_save(cr);
        cairo_translate(cr, kBadgeX, y);
        cairo_rotate(cr, swing * M_PI / 180);
        cairo_scale(cr, 0.3 + 0.7 * Clamp01(dressIn * 2), 0.3 + 0.7 * Clamp01(dressIn * 2));
        Dress(cr);
        cairo_restore(cr);
    }
    Letters(cr, frame);
    Sparkles(cr, frame);
}

}  // namespace

void DrawSplash(PackWriter& w) {
    for (int f = 0; f < kFrames; ++f) {
        Canvas c(kSize, kSize);
        DrawFrame(c.cr(), f);
        char name[16];
        std::snprintf(name, sizeof name, "Splash/%02d", f);
        w.WriteSprite(name, c.surface());
    }
}

}  // namespace contentgen
