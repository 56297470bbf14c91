#pragma once
// Items drawn by hand: a folder per item under the content's Handmade/ folder, named after the
// item's UID, holding one PNG per part named after the part's skeleton slot ("shirt.png",
// "shirt_arm_L.png", ...) and optionally "icon.png" (120 x 120; without it the icon is made from
// the item's own pictures). Each picture is exactly as large as its slot's frame, so it lands where
// the drawn items' pictures land.
//
// The content build (contentgen) packs these beside the drawn items and dressup-check --handmade
// checks the same folder with the same rules, named with the file:
//   Handmade/10090/shirt_arm_X.png: no part of Shirt is named "shirt_arm_X" (its parts: shirt, ...)
//   Handmade/10090/shirt.png: the picture touches its left edge (cut off at the border?)
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace handmade {

inline constexpr int kIconSide = 120;
inline constexpr const char* kIconFile = "icon.png";
inline constexpr const char* kReadme = "README.md";

struct Item {
    int uid = 0;
    std::filesystem::path dir;
    std::map<int, std::filesystem::path> parts{};  // part number (from 1) -> its picture
    std::optional<std::filesystem::path> icon{};
};

struct Frame {
    int width = 0, height = 0;
};

// What the rules need to know of the pack the items join.
struct Catalogue {
    // The part (slot) names of the item's category; nullopt when the UID is in no wearable
    // category; an empty list for a hair category (hand-made hair, in every hair colour, is not
    // supported).
    std::function<std::optional<std::vector<std::string>>(int uid)> partsOf;
    // The category's table file and whether it has a row for the UID.
    std::function<std::string(int uid)> tableOf;
    std::function<bool(int uid)> hasRow;
    // The frame a slot's pictures cover, in pixels.
    std::function<std::optional<Frame>(const std::string& slot)> frameOf;
};

// Reads every item folder under `root` (none when the folder is absent) and checks it; each broken
// rule is one message "<path relative to root's parent>: <what is wrong>" in `problems`. Items with
// problems are left out of the result.
std::vector<Item> ReadItems(const std::filesystem::path& root, const Catalogue& cat,
                            std::vector<std::string>& problems);

}  // namespace handmade
