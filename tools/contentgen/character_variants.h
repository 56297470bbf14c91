#pragma once
// Colour variants of drawn items: the same cut in another colour counts as an item of its own.
#include <string>
#include <vector>

#include "character_items.h"

namespace contentgen::character {

struct Recolour {
    double hueShift = 0;    // degrees
    double saturation = 1;  // factor on the colour's saturation
    double value = 1;       // factor on its brightness
    // Only hues from hueFrom to hueTo turn (degrees; hueFrom > hueTo wraps through red).
    double hueFrom = 0, hueTo = 360;
    // White cloth has no hue to turn: with tint above 0 it is dyed a pastel of tintHue (degrees) at
    // that saturation; the whites of trims stay only on items without a tint.
    double tintHue = 0, tint = 0;
};

struct VariantPlan {
    int base = 0;        // the UID whose drawing is recoloured
    int uid = 0;         // the variant's own UID
    std::string colour;  // appended to the base's name
    Recolour recolour;
};

// Turns the coloured, lit pixels of a premultiplied ARGB32 image; the outline and whites stay.
void RecolourSurface(cairo_surface_t* image, const Recolour& rc);
// A drawing painted through a recolouring group.
PartArt Recoloured(PartArt base, Recolour rc);
// The variants of `plans`, drawn from the bases in `bases`; throws naming a missing base.
std::vector<ItemArt> ColourVariants(const std::vector<ItemArt>& bases, const std::vector<VariantPlan>& plans);

}  // namespace contentgen::character

namespace contentgen::character {
// The demo pack's colour variants.
std::vector<VariantPlan> DemoVariantPlans();
}  // namespace contentgen::character
