#pragma once
// Colours shared by every drawing of the demo pack, so hair, swatches and UI agree.
#include <array>
#include <cstdint>

namespace contentgen {

// 0xRRGGBB. The dark warm outline every drawing uses instead of black.
inline constexpr uint32_t kOutline = 0x5A3A3A;

struct HairColour {
    const char* name;
    uint32_t base;       // flat fill
    uint32_t shade;      // the one shade tone
    uint32_t highlight;  // the one highlight
};

// Hair colour number n (counted from 1, 3 by default in the game) is kHairPalette[n - 1].
inline constexpr std::array<HairColour, 8> kHairPalette = {{
    {"espresso", 0x4A3432, 0x372626, 0x6E5250},
    {"chestnut", 0x8A5A3C, 0x6C432C, 0xB07C58},
    {"caramel", 0xD49A62, 0xB17A48, 0xEDC08E},
    {"honey", 0xF2D488, 0xE0B060, 0xFCEBB8},
    {"rose", 0xF3A7BC, 0xD9849C, 0xFCCFDA},
    {"sky", 0x9CC8EE, 0x79A8D4, 0xC8E2F8},
    {"lavender", 0xBBA6E6, 0x9A85CC, 0xDCD0F5},
    {"silver", 0xE4E2EC, 0xC2BFD0, 0xFAFAFD},
}};

}  // namespace contentgen
