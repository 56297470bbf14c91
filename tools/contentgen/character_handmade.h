#pragma once
// Items an artist drew by hand (content/Handmade/<UID>/<slot>.png, see tools/check/handmade_rules.h),
// as item art of the character pack: each picture is painted into its slot's frame, so the sprites,
// the icon (unless the folder has its own) and the preview sheets come out as for a drawn item.
#include <filesystem>
#include <vector>

#include "character_catalogue.h"
#include "character_items.h"
#include "character_rig.h"

namespace contentgen::character {

// Throws one message naming every broken rule, each with its file, when any breaks.
std::vector<ItemArt> HandmadeItems(const std::filesystem::path& root, const Catalogue& cat, const Rig& rig);

}  // namespace contentgen::character
