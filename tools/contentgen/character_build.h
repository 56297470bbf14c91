#pragma once
// Assembles the character's and the title character's skeleton data from the rig, the art and
// the catalogue, checking that the names they share agree.
#include "character_book.h"
#include "character_outfit.h"
#include "character_skeleton.h"

namespace contentgen::character {

// Throws, naming Pose.csv and the line, when a pose names an animation the skeleton lacks or a
// frame that is not a number within it.
void CheckPoseTable(const Catalogue& cat, const SkeletonData& data);

SkeletonData BuildCharacterSkeleton(const SpriteBook& book);
// The title screen's character: the same rig in a fixed outfit, with its own looping animation.
Outfit TitleOutfit();
SkeletonData BuildTitleSkeleton(const SpriteBook& book, const SkeletonData& character);

// The frame of a Pose row, in seconds, as the game holds it (aniframe / 30).
double PoseFrameSeconds(const ItemRow& row, const Catalogue& cat);

}  // namespace contentgen::character
