#include "dressup/shuffle.h"

#include "data/data_manager.h"

namespace dressup {

namespace {
using DM = data::DataManager;

// Per category, the chance in percent that a shuffle leaves it bare where it can be. Faces and
// the fringe always have an item; the basics of an outfit mostly do; accessories are worn now and
// then, so that a shuffled look is dressed, not piled up.
constexpr std::array<int32_t, data::kCategoryCount> kBarePercent = {
    0,   // (reserved)
    0,   // Body
    0,   // Brow
    0,   // Eye
    0,   // Mouth
    60,  // Faceacc
    65,  // Faceacc2
    0,   // Banghair
    45,  // Backhair
    35,  // Sidehair
    0,   // Shirt
    50,  // Outer
    0,   // Skirt: the bottom rule decides
    0,   // Pants: the bottom rule decides
    45,  // Socks
    15,  // Shoes
    60,  // Neckacc1
    60,  // Neckacc2
    50,  // Earrings
    60,  // Bag
    55,  // Hairacc
    60,  // Glasses
    0,   // Pet: the stickers are replaced instead
    0,   // Background
    0,   // Pose
};

bool Free(const DM::EquipData& row) { return row.Adtype() != DM::Interstitial && row.Adtype() != DM::Reward; }

// A random free item of `c`, or -1 when it has none.
int32_t RandomFreeItem(const DM& dm, int32_t c, std::mt19937& rng) {
    if (c < 0 || c >= int32_t(dm.equipData.size())) return -1;
    const auto& items = dm.equipData[c];
    int32_t free = 0;
    for (const auto& row : items) free += Free(row) ? 1 : 0;
    int32_t pick = RandomBelow(rng, free);
    if (free == 0) return -1;
    for (int32_t i = 0; i < int32_t(items.size()); ++i)
        if (Free(items[i]) && pick-- == 0) return i;
    return -1;
}

bool Chance(std::mt19937& rng, int32_t percent) { return percent > 0 && RandomBelow(rng, 100) < percent; }

// A category that must show an item keeps its choice when it has no free one to take.
void Choose(const DM& dm, int32_t c, OutfitLook& look, std::mt19937& rng) {
    const int32_t item = RandomFreeItem(dm, c, rng);
    const bool canBeBare = GameManager::IsPossibleUnEquip(c);
    if (canBeBare && (item < 0 || Chance(rng, kBarePercent[c])))
        look.state[c].index = -1;
    else if (item >= 0)
        look.state[c].index = item;
}

void ChooseBottom(const DM& dm, const ShuffleLocks& locks, OutfitLook& look, std::mt19937& rng) {
    const bool skirtLocked = locks[DM::Skirt], pantsLocked = locks[DM::Pants];
    if (skirtLocked && pantsLocked) return;
    auto put = [&](int32_t wear, int32_t other) {
        const int32_t item = RandomFreeItem(dm, wear, rng);
        if (item < 0) return;  // nothing free to wear: the bottom stays as it is
        look.state[wear].index = item;
        look.state[other].index = -1;
    };
    if (skirtLocked) {
        // A locked skirt keeps the pants off; a locked bare skirt leaves the pants to the shuffle.
        if (look.state[DM::Skirt].index < 0) put(DM::Pants, DM::Skirt);
    } else if (pantsLocked) {
        if (look.state[DM::Pants].index < 0) put(DM::Skirt, DM::Pants);
    } else if (RandomBelow(rng, 2) == 0) {
        put(DM::Skirt, DM::Pants);
    } else {
        put(DM::Pants, DM::Skirt);
    }
}

// Items that cannot be worn together (the "excludes" column): the later category comes off, or the
// earlier one when the later is locked; two locked ones stay as the player left them.
void KeepApartExcluded(const DM& dm, const ShuffleLocks& locks, OutfitLook& look) {
    const int32_t n = std::min<int32_t>(int32_t(look.state.size()), data::kCategoryCount);
    for (int32_t c = 1; c < n; ++c)
        for (int32_t k = c + 1; k < n; ++k) {
            if (!data::Category(c).worn || !data::Category(k).worn) continue;
            if (!dm.Excludes(c, look.state[c].index, k, look.state[k].index)) continue;
            if (!locks[k] && GameManager::IsPossibleUnEquip(k))
                look.state[k].index = -1;
            else if (!locks[c] && GameManager::IsPossibleUnEquip(c))
                look.state[c].index = -1;
        }
}

void ChooseHairColour(const ShuffleLocks& locks, OutfitLook& look, int32_t hairColours, std::mt19937& rng) {
    int32_t colour = 0;
    for (int32_t c : data::kHairCategories)
        if (locks[c] && colour == 0) colour = look.state[c].hairColor;
    if (colour < 1 || colour > hairColours) colour = 1 + RandomBelow(rng, hairColours);
    for (int32_t c : data::kHairCategories)
        if (!locks[c]) look.state[c].hairColor = colour;
}

void ChooseSticker(const DM& dm, OutfitLook& look, const StickerArea& area, std::mt19937& rng) {
    look.stickers.clear();
    const int32_t item = RandomFreeItem(dm, DM::Pet, rng);
    if (item < 0) return;
    auto along = [&](float lo, float hi) { return lo + (hi - lo) * float(RandomBelow(rng, 1001)) / 1000.f; };
    const float x = along(area.min.x, area.max.x), y = along(area.min.y, area.max.y);
    look.stickers.push_back({dm.equipData[DM::Pet][item].Id(), {x, y, 0}});
}
}  // namespace

int32_t RandomBelow(std::mt19937& rng, int32_t n) {
    if (n < 1) return 0;
    // The top bits of the 32-bit draw scaled to n: the same on every standard library.
    return int32_t((uint64_t(rng()) * uint64_t(n)) >> 32);
}

OutfitLook ShuffleLook(const DM& dm, const OutfitLook& now, const ShuffleLocks& locks,
                       const ShuffleOptions& options, int32_t hairColours, std::mt19937& rng,
                       const StickerArea& area) {
    OutfitLook look = now;
    const int32_t n = int32_t(std::min(look.state.size(), dm.equipData.size()));
    for (int32_t c = 1; c < n && c < data::kCategoryCount; ++c) {
        if (locks[c]) continue;
        switch (c) {
            case DM::Skirt:
            case DM::Pants:
                break;  // below, as one bottom
            case DM::Pet:
                if (options.pet) ChooseSticker(dm, look, area, rng);
                break;
            case DM::Background:
                if (options.background) Choose(dm, c, look, rng);
                break;
            case DM::Pose:
                if (options.pose) Choose(dm, c, look, rng);
                break;
            default:
                Choose(dm, c, look, rng);
                break;
        }
    }
    if (n > DM::Pants) ChooseBottom(dm, locks, look, rng);
    KeepApartExcluded(dm, locks, look);
    if (n > DM::Sidehair && hairColours >= 1) ChooseHairColour(locks, look, hairColours, rng);
    return look;
}

}  // namespace dressup
