#pragma once
// The catalogue tables as the character pack reads them: Code.csv for the part names of every
// category and each category's table for the items to draw. A malformed table is an error that
// names its file and line.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace contentgen::character {

struct CodeRow {
    int id = 0;
    std::string name;
    std::vector<std::string> slots;  // the first numberofslots entries
};

struct ItemRow {
    int line = 0;  // 1-based line in its file
    int id = 0;
    int adtype = 0;
    std::map<std::string, std::string> fields;  // every column by header name
};

struct Catalogue {
    std::filesystem::path dir;
    std::vector<CodeRow> code;                // index = category number (0 reserved)
    std::vector<std::vector<ItemRow>> items;  // index = category number

    // The category of a UID (its code rounded down to a multiple of 1000), or -1.
    int CategoryOf(int uid) const;
    const ItemRow* FindItem(int uid) const;
    std::string TableFile(int category) const;  // "<dir>/<Name>.csv"
};

Catalogue ReadCatalogue(const std::filesystem::path& contentDir);

}  // namespace contentgen::character
