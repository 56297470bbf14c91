#pragma once
// The outfit code: a character's whole outfit written into the photos the game makes, so that a
// photo dropped back onto the game gives the outfit back. Format: docs/outfit-code.md.
//
//   dressup-outfit 1            the mark and the format version
//   1 1001                      one line per category 1..24, in order: the number and the value
//   ...                         in the outfit record's form (data/outfit_record.h)
//   22 22001,1.25,1.5|22003,-0.75,2
//   layer 10 1                  the layer switches of Shirt, Shoes and Neckacc2: 1 or 0
//   layer 15 0
//   layer 17 0
//
// Every line ends in a line feed. The code lives in a PNG tEXt chunk with the keyword kPngKey.
//
// The reader takes only what the writer writes: the exact lines, in order, each value in its
// category's form with numbers spelled as the writer spells them, and within the ranges below. It
// knows nothing of the catalogue; whether the items exist and are free is the importer's question.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/outfit_record.h"

namespace photo {

inline constexpr std::string_view kPngKey = "dressup-outfit";
inline constexpr std::string_view kCodeMark = "dressup-outfit";
inline constexpr int kCodeVersion = 1;
// Limits a code must keep; anything past them is not ours.
inline constexpr std::size_t kMaxCodeBytes = 16 * 1024;
inline constexpr std::size_t kMaxStickers = data::record::kMaxStickers;
inline constexpr float kMaxStickerCoordinate = 100;  // world units from the origin
inline constexpr int32_t kMaxHairColour = 99;

std::string EncodeOutfitCode(const data::record::OutfitValues& outfit);

enum class CodeError { None, NotACode, OtherVersion, Malformed, OutOfRange };

struct CodeResult {
    CodeError error = CodeError::None;
    std::string detail;  // the line and what was wrong, for the log
    data::record::OutfitValues outfit;
};

CodeResult DecodeOutfitCode(std::string_view text);

}  // namespace photo
