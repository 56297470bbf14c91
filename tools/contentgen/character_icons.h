#pragma once
// Item-grid icons: the item alone, centred on a transparent square; poses as a small silhouette.
#include <cairo.h>

#include "character_book.h"
#include "character_outfit.h"

namespace contentgen::character {

inline constexpr int kIconSize = 120;

// The figure-space box that holds the visible pixels of the pictures (drawn at scale 1 for
// their slots' frames); empty (x0 == x1) when everything is transparent.
Box InkBox(const std::vector<std::pair<cairo_surface_t*, Box>>& pictures);

// The part of an item's ink its icon shows: all of it, or what falls in the item's icon focus.
Box IconInk(const ItemArt& item, const Box& ink);
// Draws the item's parts again as vectors at the icon's scale, a hair item in `hairColour`. Caller
// destroys the surface.
cairo_surface_t* RenderItemIcon(const SpriteBook& book, int uid, const Box& ink,
                                int hairColour = kDefaultHairColour);
// Measures the item's ink from freshly drawn parts, then renders its icon.
cairo_surface_t* RenderItemIcon(const SpriteBook& book, int uid);

cairo_surface_t* RenderBodyIcon();

// The default look held in the pose of a Pose row, as a silhouette.
cairo_surface_t* RenderPoseIcon(const SpriteBook& book, const SkeletonData& data, const ItemRow& pose,
                                SpriteCache& sprites);

// The default outfit of a fresh character.
Outfit DefaultOutfit(const Catalogue& cat);

}  // namespace contentgen::character
