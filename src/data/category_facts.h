#pragma once
// What each category is, written down once: which ones carry a hair colour, have a layer switch,
// hold stickers, may be taken off, and how a UID tells its category. The catalogue loader, the
// dress-up screen, the composer, the outfit record and the photo's outfit code ask here, and so do
// the pack checker and the content generator (a build tool that links only the platform library:
// hence header-only and constexpr).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>

namespace data {

// Category numbers are positions in kCategories; entry 0 is the reserved category and has no
// table. DataManager::Equip names the same numbers.
inline constexpr int kCategoryCount = 25;

struct CategoryFacts {
    std::string_view name;     // the category's name, and its table's ("Shirt" -> Shirt.csv)
    bool defaultItem = false;  // item 1 is what a fresh character wears; the catalogue must hold it
    bool optional = false;     // the player may take the chosen item off (the reset button)
    bool worn = false;         // drawn into the character's own slots (Brow to Glasses)
    bool hair = false;         // every choice carries a hair colour, and its sprites come per colour
    bool bareLook = false;     // its code, given as a UID, shows the bare look instead of nothing
    bool layerSwitch = false;  // the item may also be drawn into the layer slots, by a switch ...
    bool layerOn = false;      // ... that starts on
    bool sticker = false;      // items are placed as stickers, any number; none stays chosen
};

inline constexpr std::array<CategoryFacts, kCategoryCount> kCategories = {{
    {.name = ""},
    {.name = "Body", .defaultItem = true},
    {.name = "Brow", .defaultItem = true, .worn = true},
    {.name = "Eye", .defaultItem = true, .worn = true},
    {.name = "Mouth", .defaultItem = true, .worn = true},
    {.name = "Faceacc", .optional = true, .worn = true},
    {.name = "Faceacc2", .optional = true, .worn = true},
    {.name = "Banghair", .defaultItem = true, .worn = true, .hair = true},
    {.name = "Backhair", .optional = true, .worn = true, .hair = true},
    {.name = "Sidehair", .defaultItem = true, .optional = true, .worn = true, .hair = true, .bareLook = true},
    {.name = "Shirt",
     .defaultItem = true,
     .optional = true,
     .worn = true,
     .bareLook = true,
     .layerSwitch = true,
     .layerOn = true},
    {.name = "Outer", .optional = true, .worn = true},
    {.name = "Skirt", .optional = true, .worn = true},
    {.name = "Pants", .defaultItem = true, .optional = true, .worn = true, .bareLook = true},
    {.name = "Socks", .optional = true, .worn = true},
    {.name = "Shoes", .optional = true, .worn = true, .layerSwitch = true},
    {.name = "Neckacc1", .optional = true, .worn = true},
    {.name = "Neckacc2", .optional = true, .worn = true, .layerSwitch = true},
    {.name = "Earrings", .optional = true, .worn = true},
    {.name = "Bag", .optional = true, .worn = true},
    {.name = "Hairacc", .optional = true, .worn = true},
    {.name = "Glasses", .optional = true, .worn = true},
    {.name = "Pet", .optional = true, .sticker = true},
    {.name = "Background", .defaultItem = true},
    {.name = "Pose", .defaultItem = true},
}};

// The hair colour a fresh character wears in every hair category, counted from 1.
inline constexpr int32_t kDefaultHairColour = 3;

// The facts of category c; any number outside 1..24, the reserved 0 included, has none of them.
constexpr const CategoryFacts& Category(int c) {
    return c > 0 && c < kCategoryCount ? kCategories[std::size_t(c)] : kCategories[0];
}

// The numbers of the categories that have `fact`, in category order.
template <bool CategoryFacts::*fact>
constexpr auto CategoriesWith() {
    constexpr std::size_t n = [] {
        std::size_t count = 0;
        for (const CategoryFacts& f : kCategories) count += f.*fact ? 1 : 0;
        return count;
    }();
    std::array<int32_t, n> out{};
    std::size_t i = 0;
    for (int c = 0; c < kCategoryCount; ++c)
        if (kCategories[std::size_t(c)].*fact) out[i++] = c;
    return out;
}
inline constexpr auto kHairCategories = CategoriesWith<&CategoryFacts::hair>();
inline constexpr auto kLayerSwitchCategories = CategoriesWith<&CategoryFacts::layerSwitch>();
inline constexpr auto kWornCategories = CategoriesWith<&CategoryFacts::worn>();

// --- UIDs ---
// A category's code is a multiple of kCodeSpan; its items are code + 1 to code + 999, and the code
// itself stands for no item of the category (its bare look where it has one).
inline constexpr int32_t kCodeSpan = 1000;
// The code of the range a UID lies in: rounded towards zero, so -1 (no item) gives 0.
constexpr int32_t RangeCode(int32_t UID) { return UID / kCodeSpan * kCodeSpan; }
// Which item of its range a UID is: 1 to 999 for an item, 0 for a code. Negative for a negative
// UID, so "no item" is never item 1.
constexpr int32_t ItemNumber(int32_t UID) { return UID % kCodeSpan; }

// The category of a UID: the first entry of `codes` (category number -> code, as read from the
// Code table) whose code is the UID's range code, or -1. `codeOf` reads the code from an entry.
template <class Codes, class CodeOf = std::identity>
constexpr int CategoryOfUID(const Codes& codes, int32_t UID, CodeOf codeOf = {}) {
    const int32_t code = RangeCode(UID);
    for (std::size_t k = 0; k < std::size(codes); ++k)
        if (std::invoke(codeOf, codes[k]) == code) return int(k);
    return -1;
}

}  // namespace data
