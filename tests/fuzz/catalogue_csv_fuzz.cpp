// libFuzzer target for the catalogue reader: any bytes as one of the catalogue's files, the others
// sound, so every check of the loader sees hostile text. Built and run by `./dev fuzz catalogue_csv`
// (seeds in tests/fuzz/corpus/catalogue_csv/).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/catalogue_loader.h"
#include "platform/engine/csv.h"

namespace {

std::string SoundFile(std::string_view name) {
    if (name == "Code.csv") {
        std::string code = "id,name,slot,numberofslots\n0,Reserved,,0\n";
        for (int k = 1; k < data::kCategoryCount; ++k)
            code +=
                std::to_string(k * 1000) + "," + std::string(data::kCategoryNames[size_t(k)]) + ",a|b,2\n";
        return code;
    }
    const int k = int(
        std::find(data::kCategoryNames.begin(), data::kCategoryNames.end(), name.substr(0, name.size() - 4)) -
        data::kCategoryNames.begin());
    const std::string id = std::to_string(k * 1000 + 1);
    if (k == 1) return "id,adtype,color\n" + id + ",0,#FFFFFF\n";
    if (k == 24) return "id,adtype,aniname,aniframe\n" + id + ",0,pose,0\n";
    return "id,adtype\n" + id + ",0\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);

    engine::CsvDocument doc;
    engine::CsvError error;
    if (doc.Parse(text, error)) {
        size_t total = 0;
        for (size_t r = 0; r < doc.RowCount(); ++r)
            for (size_t c = 0; c < doc.CellCount(r) + 1; ++c) total += doc.Cell(r, c).size();
        if (total > text.size()) __builtin_trap();  // cells only ever shrink in place
    }

    // The first byte picks which file the rest replaces: Code.csv or one category's table.
    const int target = bytes[0] % data::kCategoryCount;
    const std::string targetName = data::CatalogueFileName(target);
    data::Catalogue cat;
    std::vector<std::string> errors;
    const bool ok = data::ParseCatalogue(
        [&](std::string_view name) -> std::optional<std::string> {
            return name == targetName ? text : SoundFile(name);
        },
        cat, errors);
    if (ok != errors.empty()) __builtin_trap();
    return 0;
}
