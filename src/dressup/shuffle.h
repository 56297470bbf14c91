#pragma once
// The shuffle: a random look drawn from the items the player has unlocked, under the outfit rules.
//
// Every category that is not locked gets a random free item (an item whose ad type is neither
// Interstitial nor Reward: never one that would need an advertisement or a ticket); a category
// that can be bare (IsPossibleUnEquip) may also come out bare, with the chance of its row in
// shuffle.cpp, so that not every accessory is worn at once. On top of that the rules hold:
//   - one bottom: a skirt or pants, never both (a locked one decides for the other);
//   - never two items one of which excludes the other's category (an eye patch and glasses);
//   - the three hair parts share one hair colour (a locked hair part gives its colour to the others);
//   - Pet, Background and Pose take part only when the options ask for them; Pet means the
//     stickers are replaced by one new sticker.
// Drawing the new look (sleeveless shirt under an outer, bare looks) is ApplyLook's.
//
// Repeatable: the same generator state, catalogue and look give the same result on every platform
// (the generator is std::mt19937, and numbers are mapped to ranges here, not by the library).
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "data/catalogue.h"
#include "dressup/outfit_history.h"

namespace data {
class DataManager;
}

namespace dressup {

struct ShuffleOptions {
    bool pet = false;
    bool background = false;
    bool pose = false;
};

// A category lock keeps the category as it is through a shuffle; indexed by category number.
using ShuffleLocks = std::array<bool, data::kCategoryCount>;

// Where a new sticker may land, in the sticker parent's space: beside the character's head.
struct StickerArea {
    engine::Vec2 min{0.9f, 1.1f};
    engine::Vec2 max{2.0f, 2.4f};
};

// A number in [0, n) from the generator; 0 when n < 1.
int32_t RandomBelow(std::mt19937& rng, int32_t n);

// The shuffled look that follows `now`. `hairColours` is the number of hair colours (1 to n).
OutfitLook ShuffleLook(const data::DataManager& dm, const OutfitLook& now, const ShuffleLocks& locks,
                       const ShuffleOptions& options, int32_t hairColours, std::mt19937& rng,
                       const StickerArea& area = {});

}  // namespace dressup
