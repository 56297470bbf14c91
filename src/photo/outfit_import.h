#pragma once
// Reading an outfit back from a photo file, which may come from anywhere (a player drops any file
// on the window). The file is read with the PNG reader's limits, its outfit code with the code
// reader's rules, and then the outfit is held against this run's catalogue:
//
//   - a UID outside its category's code range, or a hair colour the game does not have: refused;
//   - a UID the catalogue lacks, or an item the player has not unlocked: left out, and its
//     category keeps what a fresh slot has (its default item, or nothing); an import never unlocks;
//   - a sticker of such a pet: left out, the others stay.
//
// Nothing is written here: ApplyImport writes a checked outfit in one batch.
#include <cstdint>
#include <string>

#include "data/outfit_record.h"
#include "platform/render/png_codec.h"

namespace data {
class DataManager;
}
namespace store {
class PrefStore;
}

namespace photo {

enum class ImportError { None, Unreadable, NotAPhoto, OtherVersion, Damaged };

struct OutfitImport {
    ImportError error = ImportError::None;
    std::string detail;  // what exactly was wrong, for the log
    render::RgbImage picture;
    data::record::OutfitValues outfit;  // complete: every category 1..24 and the layer switches
    int leftOut = 0;                    // items and stickers left out (locked or unknown)
    bool ok() const { return error == ImportError::None; }
};

// The photo's code and picture from encoded bytes.
OutfitImport ReadOutfitImport(const void* bytes, std::size_t size, const data::DataManager& dm,
                              int32_t hairColourCount);
// The same from a file, read whole through SDL_RWops within the reader's size limit.
OutfitImport ReadOutfitImportFile(const std::string& path, const data::DataManager& dm,
                                  int32_t hairColourCount);

// What a fresh slot holds for category c, in the record's form.
std::string FreshValue(const data::DataManager& dm, int32_t c);

// Writes the outfit as slot `slot`'s record (one batch) and the slot's layer switches in memory.
// False when the store refused the record (nothing of it is in the file then).
bool ApplyImport(store::PrefStore& prefs, data::DataManager& dm, int32_t slot,
                 const data::record::OutfitValues& outfit);

}  // namespace photo
