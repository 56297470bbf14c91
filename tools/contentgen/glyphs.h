#pragma once
// The little pictures inside buttons: one per clothing category and one per UI action.
//
// Every glyph is drawn in a 100 x 100 box centred on the origin of the current cairo transform
// (-50..50 on both axes, y down); the caller translates and scales it to the button. Outline widths
// are given in device pixels, so a glyph keeps the pack's even outline at any size.
#include <cairo.h>

#include "draw.h"

namespace contentgen::glyphs {

inline constexpr int kCategoryCount = 24;

// Category numbers 1..24 in the game's order: Body, Brow, Eye, Mouth, Faceacc, Faceacc2, Banghair,
// Backhair, Sidehair, Shirt, Outer, Skirt, Pants, Socks, Shoes, Neckacc1, Neckacc2, Earrings, Bag,
// Hairacc, Glasses, Pet, Background, Pose.
void Category(cairo_t* cr, int category, double outlinePx);

enum class Icon {
    Home,
    Save,
    Camera,
    Gear,
    Ticket,
    Share,
    Reset,
    Eye,
    EyeOff,
    Layers,
    Music,
    Sound,
    Gallery,
    Plus,
    Play,
    Globe,
    Check,
    Cross,
    Gift,
    Lock,
    ArrowLeft,
    ArrowRight,
    Quit,
    Heart,
    Star
};
// A single-colour glyph (`ink`), with `detail` for the few inner strokes that need a second tone.
void Action(cairo_t* cr, Icon icon, draw::Rgb ink, draw::Rgb detail);

// Converts device pixels to the current user-space length.
double Px(cairo_t* cr, double px);

}  // namespace contentgen::glyphs
