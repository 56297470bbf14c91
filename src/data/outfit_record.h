#pragma once
// The stored form of a character slot's outfit: the preference-store keys and the text of each
// value, written by GameManager::SaveCoordi and read back by GameManager::LoadCoordi (and by the
// character-select preview).
//
//   "{slot}_{code}"        every category: "{UID}", or "-1" for nothing chosen
//                          hair (Banghair, Backhair, Sidehair): "{UID}|{colour}", or "-1"
//                          Pet: "{name},{x},{y}" per sticker joined by "|", or "-1"; a sticker the
//                          player resized or mirrored adds ",{scale},{flip}" (scale 0.5 to 2 times
//                          the standard size, flip 1 or 0); one as placed keeps the three fields
//   "layer_{slot}_{code}"  Shirt, Shoes, Neckacc2: "1" or "0"
//
// A draft is the same record under the prefix "draft_" ("draft_{slot}_{code}",
// "draft_layer_{slot}_{code}") with the mark "draft_{slot}" (int 1): the unsaved outfit of a slot
// kept when the game was closed or sent away before the player saved. It never replaces the saved
// record; the dress-up screen offers it back, and a save or a leave without saving drops it.
//
// Integers are plain decimal. Coordinates are world units written with the shortest text that reads
// back to the same float, with a point whatever the device's language (std::to_chars / from_chars).
// A sticker's coordinates are where it stands with the character view at rest (shown grid, full
// size), so a record means the same whether it was saved with the grid hidden or not.
//
// The readers here never trust the text: anything that is not in the writer's form reads as
// nothing (nullopt / Invalid), and the caller leaves the category or sticker as it was.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/category_facts.h"

namespace store {
class PrefStore;
}
namespace data {
class DataManager;
}

namespace data::record {

// The most stickers one outfit holds: play places no more, and a photo's outfit code carries no
// more, so that every outfit a player dresses can travel in a photo.
inline constexpr std::size_t kMaxStickers = 100;

std::string CategoryKey(int32_t slot, int32_t code);
std::string LayerKey(int32_t slot, int32_t code);

// "{UID}|{colour}".
std::string HairValue(int32_t UID, int32_t colour);
// The sizes a player can give a sticker, as factors of the standard size.
inline constexpr float kMinStickerScale = 0.5f, kMaxStickerScale = 2.f;
// Appends one sticker entry to a Pet value, with a bar before it unless `value` is empty. A
// sticker at the standard size and unmirrored is written in the three-field form.
void AppendSticker(std::string& value, std::string_view name, float x, float y, float scale = 1,
                   bool flip = false);
// The shortest decimal text that reads back to exactly `v`.
std::string FormatCoordinate(float v);

// A whole text as a 32-bit integer: an optional minus sign and decimal digits, nothing else.
std::optional<int32_t> ParseInt(std::string_view text);
// A whole text as a finite float in the general form (digits, point, optional exponent).
std::optional<float> ParseCoordinate(std::string_view text);

struct Hair {
    enum Kind { Invalid, NoItem, Item } kind = Invalid;
    int32_t UID = -1;
    int32_t colour = 0;
};
// "-1" is NoItem; "{UID}|{colour}" (any parts after the second are ignored) is Item when both
// numbers read and the colour lies in 1..colourCount; everything else is Invalid.
Hair ParseHair(std::string_view text, int32_t colourCount);

// A layer switch as stored: "1" or "0"; anything else is nullopt.
std::optional<int32_t> ParseLayer(std::string_view text);
// Reads the stored layer switches of `slot` into dm.layerState[slot]; a missing switch, or one not
// in the writer's form, leaves its entry as it is. A slot outside the rows reads nothing. `prefix`
// is put before every key (kDraftPrefix reads a draft's).
void ReadLayerSwitches(const store::PrefStore& prefs, data::DataManager& dm, int32_t slot,
                       std::string_view prefix = {});

struct Sticker {
    int32_t UID;
    float x, y;
    float scale = 1;    // times the standard size, kMinStickerScale to kMaxStickerScale
    bool flip = false;  // mirrored left to right
};
// The scale and flip fields of a sticker entry, when both are in the writer's form: the scale the
// shortest text of a float from kMinStickerScale to kMaxStickerScale, the flip "1" or "0".
std::optional<Sticker> ParseStickerLook(std::string_view scale, std::string_view flip);
// The entries of a Pet value that are in the writer's form: a name that is a UID written in plain
// decimal (it becomes part of a resource path, so nothing else is let through), two finite
// coordinates, and either nothing more or a scale and a flip (ParseStickerLook). Malformed entries
// are left out; "-1" and any text without a comma give none.
std::vector<Sticker> ParseStickers(std::string_view text);

// A whole slot's outfit in the stored forms above: what one save writes. Entry c is category c
// (1..24; 0 is reserved); an empty value is not written.
struct OutfitValues {
    std::array<std::string, 25> values;
    std::array<int32_t, 25> layers{};  // only Shirt, Shoes and Neckacc2 are written: 1 on, 0 off
};

// Writes `outfit` as slot `slot`'s record, in one batch: a crash in the middle leaves the previous
// outfit whole. `equipCode[c]` is category c's code. False when the store refused it (the store
// keeps it pending and tells its listener). `prefix` is put before every key.
bool WriteOutfit(store::PrefStore& prefs, int32_t slot, const std::vector<int32_t>& equipCode,
                 const OutfitValues& outfit, std::string_view prefix = {});

inline constexpr std::string_view kDraftPrefix = "draft_";
std::string DraftKey(int32_t slot);
bool HasDraft(const store::PrefStore& prefs, int32_t slot);
// The draft's values and its mark, in one batch: a draft is whole or absent.
bool WriteDraft(store::PrefStore& prefs, int32_t slot, const std::vector<int32_t>& equipCode,
                const OutfitValues& outfit);
// Every key of slot `slot`'s draft, in one batch.
bool DropDraft(store::PrefStore& prefs, int32_t slot, const std::vector<int32_t>& equipCode);

}  // namespace data::record
