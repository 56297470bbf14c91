#include "photo/outfit_import.h"

#include "data/data_manager.h"
#include "photo/outfit_code.h"
#include "platform/engine/file_read.h"
#include "platform/store/prefs.h"

namespace photo {

namespace {

using DM = data::DataManager;
using data::record::OutfitValues;

// The item's lock as the run knows it (an unlock of an earlier run has already cleared it).
enum class Standing { Free, Locked, Unknown };
Standing StandingOf(const DM& dm, int32_t c, int32_t UID) {
    if (c < 0 || c >= int32_t(dm.equipData.size())) return Standing::Unknown;
    for (const DM::EquipData& item : dm.equipData[size_t(c)])
        if (item.Id() == UID)
            return item.Adtype() == DM::Interstitial || item.Adtype() == DM::Reward ? Standing::Locked
                                                                                    : Standing::Free;
    return Standing::Unknown;
}

struct Checker {
    const DM& dm;
    int32_t hairColours;
    OutfitImport& out;

    bool Refuse(const std::string& why) {
        out.error = ImportError::Damaged;
        out.detail = why;
        return false;
    }
    // A UID must belong to its category; whether the run has it is the next question.
    bool InRange(int32_t c, int32_t UID) {
        if (UID == -1 || dm.CategoryOf(UID) == c) return true;
        return Refuse("category " + std::to_string(c) + ": " + std::to_string(UID) +
                      " is not one of its items");
    }
    bool Usable(int32_t c, int32_t UID) {
        if (UID == -1 || StandingOf(dm, c, UID) == Standing::Free) return true;
        ++out.leftOut;
        return false;
    }

    bool Category(int32_t c, std::string& value) {
        if (data::Category(c).sticker) return Stickers(value);
        int32_t UID = -1;
        if (data::Category(c).hair) {
            const auto hair = data::record::ParseHair(value, hairColours);
            if (hair.kind == data::record::Hair::Invalid)
                return Refuse("category " + std::to_string(c) + ": hair colour out of range");
            UID = hair.UID;
        } else {
            UID = *data::record::ParseInt(value);  // the code reader let only numbers through
        }
        if (!InRange(c, UID)) return false;
        if (!Usable(c, UID)) value = FreshValue(dm, c);
        return true;
    }

    bool Stickers(std::string& value) {
        std::string kept;
        for (const auto& s : data::record::ParseStickers(value)) {
            if (!InRange(DM::Pet, s.UID)) return false;
            if (Usable(DM::Pet, s.UID))
                data::record::AppendSticker(kept, std::to_string(s.UID), s.x, s.y, s.scale, s.flip);
        }
        value = kept.empty() ? "-1" : kept;
        return true;
    }
};

}  // namespace

std::string FreshValue(const DM& dm, int32_t c) {
    if (c <= 0 || c >= int32_t(dm.equipCode.size())) return "-1";
    const int32_t first = dm.equipCode[size_t(c)] + 1;
    if (!data::Category(c).defaultItem || StandingOf(dm, c, first) == Standing::Unknown) return "-1";
    return data::Category(c).hair ? data::record::HairValue(first, data::kDefaultHairColour)
                                  : std::to_string(first);
}

OutfitImport ReadOutfitImport(const void* bytes, std::size_t size, const DM& dm, int32_t hairColourCount) {
    OutfitImport out;
    const render::PngLimits limits;
    render::PngHeader header;
    std::string error;
    // The code first: a file that is not one of our photos is refused before its pixels are decoded.
    if (!render::ReadPngHeader(bytes, size, limits, header, &error)) {
        // The kind of error is told by the reader's exact message, so the two texts must stay the
        // same.
        out.error = error == "not a PNG file" ? ImportError::NotAPhoto : ImportError::Damaged;
        out.detail = error;
        return out;
    }
    std::string_view text;
    if (!render::FindPngText(header.texts, kPngKey, text)) {
        out.error = ImportError::NotAPhoto;
        out.detail = "no outfit code in the picture";
        return out;
    }
    CodeResult code = DecodeOutfitCode(text);
    if (code.error != CodeError::None) {
        out.error = code.error == CodeError::NotACode       ? ImportError::NotAPhoto
                    : code.error == CodeError::OtherVersion ? ImportError::OtherVersion
                                                            : ImportError::Damaged;
        out.detail = code.detail;
        return out;
    }
    // The checker holds a reference to out, so its error, detail and leftOut land straight in the
    // result.
    Checker check{dm, hairColourCount, out};
    for (int32_t c = 1; c < int32_t(code.outfit.values.size()); ++c)
        if (!check.Category(c, code.outfit.values[size_t(c)])) {
            out.outfit = {};
            return out;
        }
    if (!render::DecodeRgbPng(bytes, size, limits, header, out.picture, &error)) {
        // Cleared before the error is set: this drops the leftOut count and whatever the decoder
        // put into the picture.
        out = {};
        out.error = ImportError::Damaged;
        out.detail = error;
        return out;
    }
    // Handed over only after the last step that can fail, so a failed import carries an empty
    // outfit.
    out.outfit = std::move(code.outfit);
    return out;
}

OutfitImport ReadOutfitImportFile(const std::string& path, const DM& dm, int32_t hairColourCount) {
    // A player may drop anything: a FIFO or a device is refused without waiting, a file larger than
    // any photo without reading it.
    std::string bytes, why;
    if (!engine::ReadWholeFile(path, bytes, &why, render::PngLimits{}.maxFileBytes)) {
        OutfitImport out;
        out.error = ImportError::Unreadable;
        out.detail = path + ": " + why;
        return out;
    }
    return ReadOutfitImport(bytes.data(), bytes.size(), dm, hairColourCount);
}

bool ApplyImport(store::PrefStore& prefs, DM& dm, int32_t slot, const OutfitValues& outfit) {
    const bool stored = data::record::WriteOutfit(prefs, slot, dm.equipCode, outfit);
    // The dress-up screen takes the switches from memory (the preview's rule fills them from the
    // record); an imported slot must not open with another outfit's switches.
    if (slot >= 0 && slot < int32_t(dm.layerState.size()))
        for (int32_t c : data::kLayerSwitchCategories)
            if (c < int32_t(dm.layerState[size_t(slot)].size()))
                dm.layerState[size_t(slot)][size_t(c)] = outfit.layers[size_t(c)];
    return stored;
}

}  // namespace photo
