/*
 * Reads the catalogue's CSV tables into memory and rejects malformed ones with an exception that
 * names the file and, where one applies, the line. Code.csv is read first, because its rows supply
 * the file name, slot names and id range of each category. The category tables follow, each row
 * being checked against that range and kept both as parsed numbers and as raw text by column name.
 * Lookups on the finished Catalogue go from a uid to its category and then through that category's
 * rows.
 */
#include "character_catalogue.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/category_facts.h"
#include "platform/engine/csv.h"

namespace contentgen::character {

namespace fs = std::filesystem;

namespace {

struct Table {
    std::vector<std::string> header;
    std::vector<std::pair<int, std::vector<std::string>>> rows;  // (line, fields)
};

// Every row returned has exactly as many fields as the header, which lets callers index a row with
// a position from Column without a further check.
Table ReadTable(const fs::path& file) {
    // Binary mode hands the parser the file's bytes unchanged, with no line-ending translation by
    // the platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot open the table");
    std::ostringstream text;
    text << in.rdbuf();
    engine::CsvDocument doc;
    engine::CsvError error;
    if (!doc.Parse(std::move(text).str(), error)) {
        if (error.kind == engine::CsvError::Empty)
            throw std::runtime_error(file.string() + ": the table has no header line");
        throw std::runtime_error(file.string() + ": line " + std::to_string(error.line) + ": " +
                                 error.message);
    }
    Table t;
    t.header.assign(doc.header().begin(), doc.header().end());
    for (size_t r = 0; r < doc.RowCount(); ++r) {
        if (doc.CellCount(r) != t.header.size())
            throw std::runtime_error(file.string() + ": line " + std::to_string(doc.Line(r)) + ": expected " +
                                     std::to_string(t.header.size()) + " fields, found " +
                                     std::to_string(doc.CellCount(r)));
        std::vector<std::string> fields;
        // The cells are copied into strings of their own, because the parsed document is gone once
        // this function returns.
        for (size_t c = 0; c < doc.CellCount(r); ++c) fields.emplace_back(doc.Cell(r, c));
        t.rows.emplace_back(doc.Line(r), std::move(fields));
    }
    return t;
}

// Returns the first match if a header name is repeated.
size_t Column(const Table& t, const fs::path& file, const std::string& name) {
    for (size_t i = 0; i < t.header.size(); ++i)
        if (t.header[i] == name) return i;
    throw std::runtime_error(file.string() + ": line 1: expected a column named \"" + name + "\"");
}

// Accepts a minus sign but no plus sign, spaces or trailing text, and a number too large for int
// is an error too. So "12 " and "+12" both throw.
int ParseInt(const std::string& text, const fs::path& file, int line, const char* column) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ec != std::errc() || r.ptr != end)
        throw std::runtime_error(file.string() + ": line " + std::to_string(line) + ": " + column +
                                 ": expected a whole number, found \"" + text + "\"");
    return v;
}

// Empty pieces are dropped, so "a||b" gives two names and an empty cell gives none.
std::vector<std::string> SplitList(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, '|'))
        if (!item.empty()) out.push_back(item);
    return out;
}

// A colourway names a design of its own in the same table (the game's loader holds the pack to
// the same rule; drawing a pack it would refuse helps nobody).
void CheckDesigns(const std::vector<ItemRow>& rows, const fs::path& file) {
    // A table without a design column reads as if each design were empty, so it passes the check
    // untouched.
    auto designOf = [](const ItemRow& r) {
        const auto d = r.fields.find("design");
        return d == r.fields.end() ? std::string() : d->second;
    };
    for (const ItemRow& r : rows) {
        const std::string design = designOf(r);
        if (design.empty()) continue;
        // Ids are compared as text, so a design written with a leading zero matches no row.
        const auto head = std::find_if(rows.begin(), rows.end(),
                                       [&](const ItemRow& h) { return std::to_string(h.id) == design; });
        // The named row must exist and must not name a design itself, which rules out chains: if C
        // names B and B names A, C is refused.
        if (head == rows.end() || !designOf(*head).empty() || head->id == r.id)
            throw std::runtime_error(file.string() + ": line " + std::to_string(r.line) + ": design " +
                                     design + " is not a design of its own in this table");
    }
}

}  // namespace

// Works from the code rows alone, so it can be used as soon as they are loaded, before any items
// are.
int Catalogue::CategoryOf(int uid) const { return data::CategoryOfUID(code, uid, &CodeRow::id); }

// Returns null for a uid outside the categories or without a row. The pointer refers into the
// items vector, so it is valid only while that vector stays unchanged.
const ItemRow* Catalogue::FindItem(int uid) const {
    const int c = CategoryOf(uid);
    if (c < 0) return nullptr;
    for (const ItemRow& r : items[size_t(c)])
        if (r.id == uid) return &r;
    return nullptr;
}

// The category is used as an index without a range check, so callers must pass a valid one.
std::string Catalogue::TableFile(int category) const {
    return (dir / (code[size_t(category)].name + ".csv")).string();
}

Catalogue ReadCatalogue(const fs::path& contentDir) {
    Catalogue cat;
    cat.dir = contentDir / "Catalogue";
    const fs::path codeFile = cat.dir / "Code.csv";
    const Table code = ReadTable(codeFile);
    const size_t cId = Column(code, codeFile, "id"), cName = Column(code, codeFile, "name");
    const size_t cSlot = Column(code, codeFile, "slot"), cCount = Column(code, codeFile, "numberofslots");
    for (const auto& [line, f] : code.rows) {
        CodeRow row;
        row.id = ParseInt(f[cId], codeFile, line, "id");
        row.name = f[cName];
        std::vector<std::string> slots = SplitList(f[cSlot]);
        const int count = ParseInt(f[cCount], codeFile, line, "numberofslots");
        // The slot column may list more names than are used: "a|b|c" with a count of 2 keeps a and
        // b. A count of 4 there would throw.
        if (count < 0 || size_t(count) > slots.size())
            throw std::runtime_error(codeFile.string() + ": line " + std::to_string(line) +
                                     ": numberofslots: expected at most the " + std::to_string(slots.size()) +
                                     " names of the slot column, found " + std::to_string(count));
        slots.resize(size_t(count));
        row.slots = std::move(slots);
        cat.code.push_back(std::move(row));
    }
    // Code rows are indexed by fixed category numbers elsewhere, so a table of another length is
    // refused before anything relies on it.
    if (cat.code.size() != 25)
        throw std::runtime_error(codeFile.string() +
                                 ": expected 25 rows (the reserved one and 24 categories), found " +
                                 std::to_string(cat.code.size()));

    cat.items.resize(cat.code.size());
    // Starts at 1 because row 0 is reserved and has no table to read; its item list stays empty.
    for (size_t c = 1; c < cat.code.size(); ++c) {
        const fs::path file = cat.TableFile(int(c));
        const Table t = ReadTable(file);
        const size_t id = Column(t, file, "id"), ad = Column(t, file, "adtype");
        for (const auto& [line, f] : t.rows) {
            ItemRow row;
            row.line = line;
            row.id = ParseInt(f[id], file, line, "id");
            row.adtype = ParseInt(f[ad], file, line, "adtype");
            // With a code of 7000 the accepted ids run from 7001 to 7999. The bare code also falls
            // in the category, so it has to be excluded by its item number of 0.
            if (cat.CategoryOf(row.id) != int(c) || data::ItemNumber(row.id) == 0)
                throw std::runtime_error(file.string() + ": line " + std::to_string(line) + ": id " +
                                         std::to_string(row.id) + " is not an item of " + cat.code[c].name +
                                         " (expected " + std::to_string(cat.code[c].id + 1) + " to " +
                                         std::to_string(cat.code[c].id + 999) + ")");
            for (size_t i = 0; i < t.header.size(); ++i) row.fields[t.header[i]] = f[i];
            cat.items[c].push_back(std::move(row));
        }
        // Runs after the whole table is read, because a colourway may stand above the design it
        // names.
        CheckDesigns(cat.items[c], file);
    }
    return cat;
}

}  // namespace contentgen::character
