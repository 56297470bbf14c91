#pragma once
// Contact sheets of the dressed character for looking at the art: outfits, poses, animation
// strips, hair colours, skin tones, layer switches and every icon. Written when the generator
// runs with --preview DIR (into DIR/character/).
#include <filesystem>

#include "character_book.h"
#include "character_skeleton.h"

namespace contentgen::character {

void WriteCharacterPreviews(const SpriteBook& book, const SkeletonData& character, const SkeletonData& title,
                            const std::filesystem::path& dir);

}  // namespace contentgen::character
