#pragma once
// Reads and checks the catalogue tables of a content pack.
//
// Catalogue/Code.csv (columns id, name, slot, numberofslots; slot is one cell of names separated by
// "|") and one file per category named after it (Body.csv ... Pose.csv; columns id and adtype, plus
// color in Body and aniname, aniframe in Pose). Columns are found by name; other columns are ignored.
//
// Two columns are optional, so that every table written before them still reads:
// - design (every category but the hair ones, whose colours are the player's own choice): the id of
//   the row whose design this row is a colourway of. That row must be in the same table and be a
//   design of its own; a design has at most kMaxColourways colourways, its own row counted.
//   Empty or absent: the row is a design of its own.
// - sleeveless (Outer): 1 when the garment has no sleeves (a vest), 0 or empty otherwise.
// - excludes (every category): the name of another wearable category (Brow ... Glasses) none of
//   whose items can be worn with this item; putting either on takes the other off, and the shuffle
//   never puts both on. Empty or absent: nothing is excluded.
//
// The game trusts these tables everywhere (item lists, sprite names, stored outfits), so the loader
// checks every rule the game relies on and refuses the whole catalogue when one breaks, with one
// message per broken rule that names the file, the line and what was expected, for example
//   Brow.csv:4: id 3005 is not in category code 2000 (2001 to 2999)
// A sound catalogue is taken exactly as written: nothing is filtered, reordered or added.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue.h"

namespace data {

// Most slots an item of categories 2 to 24 fills.
inline constexpr int kMaxItemSlots = 6;
// Most colourways one design has: as many swatches as the dress-up screen's side panel shows.
inline constexpr int kMaxColourways = 8;

// The file of a category's table, "Body.csv"; "Code.csv" for the category table.
std::string CatalogueFileName(int category);
inline constexpr std::string_view kCodeFileName = "Code.csv";

// Gives the text of a catalogue file by its name ("Code.csv"), or nullopt when there is none.
using CatalogueFiles = std::function<std::optional<std::string>(std::string_view fileName)>;

// Fills `out` and returns true when every rule holds; otherwise returns false, leaves `out` empty
// and puts the messages in `errors` (at most a few per file, so one shifted table is not a flood).
bool ParseCatalogue(const CatalogueFiles& files, Catalogue& out, std::vector<std::string>& errors);

// The same for the files in `folder` (a pack's Catalogue/ directory), read through SDL_RWops so that
// a phone build reads them from its packaged assets.
bool LoadCatalogue(const std::filesystem::path& folder, Catalogue& out, std::vector<std::string>& errors);

}  // namespace data
