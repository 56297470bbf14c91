#pragma once
// What the character pack draws: every wearable item as a set of part drawings, the bare looks,
// and the base art of the body. Each drawing paints figure space inside its slot's frame.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "character_paint.h"
#include "data/category_facts.h"
#include "palette.h"

namespace contentgen::character {

// Category numbers, as the catalogue counts them.
enum Category : int {
    kBody = 1,
    kBrow,
    kEye,
    kMouth,
    kFaceacc,
    kFaceacc2,
    kBanghair,
    kBackhair,
    kSidehair,
    kShirt,
    kOuter,
    kSkirt,
    kPants,
    kSocks,
    kShoes,
    kNeckacc1,
    kNeckacc2,
    kEarrings,
    kBag,
    kHairacc,
    kGlasses,
    kPet,
    kBackground,
    kPose,
};
inline constexpr int kHairColourCount = int(kHairPalette.size());
inline constexpr int kDefaultHairColour = data::kDefaultHairColour;

struct DrawCtx {
    const HairColour* hair = nullptr;  // set for hair drawings: the colour being drawn
};
using PartArt = std::function<void(cairo_t*, const DrawCtx&)>;

// A sprite drawn under a fixed name besides an item's parts (the shirt's layer-off sprite).
struct ExtraSprite {
    std::string sprite;  // name under Sprites/
    std::string slot;    // whose frame it fills
    PartArt draw;
};

struct ItemArt {
    int uid = 0;  // the item's UID, or a category code for that category's bare look
    std::string name;
    bool hair = false;  // drawn once per hair colour
    std::map<int, PartArt>
        parts;                   // part number (from 1) -> drawing; an absent number is a part the item lacks
    std::vector<int> iconParts;  // the parts its icon shows; empty = all
    std::vector<ExtraSprite> extras;
    Box iconFocus{};  // when set, the icon shows only this part of figure space (one cheek, the bag)
    std::string iconPicture{};  // a hand-made item's own icon (a PNG file); empty: drawn from its parts
};

Tone HairTone(const DrawCtx& ctx);

std::vector<ItemArt> FaceItems();       // Brow, Eye, Mouth, Faceacc, Faceacc2
std::vector<ItemArt> HairItems();       // Banghair, Backhair, Sidehair and the bare side hair
std::vector<ItemArt> TopItems();        // Shirt, Outer and the bare shirt
std::vector<ItemArt> BottomItems();     // Skirt, Pants, Socks, Shoes and the bare pants
std::vector<ItemArt> AccessoryItems();  // Neckacc1, Neckacc2, Earrings, Bag, Hairacc, Glasses
// Every item the demo pack draws: the lists above and their colour variants.
std::vector<ItemArt> AllItemArt();

// Base art of the skeleton: the skin-tinted body parts (drawn in light neutral tones), the extra
// base slots and the alternative attachments the animations switch to.
struct BaseArt {
    std::string slot;
    std::string attachment;  // the attachment name in the "default" skin
    PartArt draw;
};
std::vector<BaseArt> BodyArt();
// The Body category's one icon, tinted per skin tone by the item grid.
void DrawBodyIcon(cairo_t* cr);
Box BodyIconBox();

}  // namespace contentgen::character
