#pragma once
// Dressing the skeleton the way the game's outfit composer does (template skin copied, then every
// category filled or emptied by its rules), and drawing the result: for previews, icons and the
// title character's fixed outfit.
#include <cairo.h>

#include <map>
#include <string>
#include <utility>

#include "character_book.h"
#include "character_posing.h"
#include "character_skeleton.h"

namespace contentgen::character {

struct Outfit {
    std::string label;
    int skin = 1001;
    std::map<int, int> items;       // category -> UID; a category not listed has nothing chosen
    std::map<int, int> hairColour;  // hair category -> colour; 3 when not listed
    bool shirtLayer = true, shoesLayer = false, neckacc2Layer = false;
};

// (slot, attachment name) -> sprite resource path: the composed skin.
using ComposedSkin = std::map<std::pair<std::string, std::string>, std::string>;

ComposedSkin Compose(const Outfit& outfit, const SpriteBook& book, const SkeletonData& data);

// The skin colour of a Body item, from its catalogue row.
Rgb SkinColour(const Catalogue& cat, int bodyUid);
Rgb ParseHtmlColour(const std::string& text);
// A copy of an ARGB32 image with every colour channel multiplied by `tint`, as a slot colour does.
cairo_surface_t* TintedCopy(cairo_surface_t* src, Rgb tint);

// Draws the skeleton in `pose` onto `cr` (whose user space is figure space): every slot's
// attachment looked up in `skin`, then in the data's default skin; skin slots tinted by `tint`.
void DrawSkeleton(cairo_t* cr, const SkeletonData& data, const ComposedSkin& skin, const PoseState& pose,
                  SpriteCache& sprites, Rgb tint);

}  // namespace contentgen::character
