/*
 * Reads the catalogue's CSV tables and checks them against each other before the game may use
 * them. Code.csv comes first, because the code it gives each category decides which ids that
 * category's own table may hold. Each problem becomes a message in the caller's list and reading
 * goes on where it can, so one run shows authors many mistakes at once. Success means that no
 * message was added; otherwise the catalogue is handed back empty. Files arrive through a
 * callback, so parsing does not depend on where the text comes from.
 */
#include "data/catalogue_loader.h"

#include <SDL_log.h>

#include <charconv>
#include <climits>
#include <cmath>

#include "platform/engine/csv.h"
#include "platform/engine/file_read.h"
#include "platform/engine/html_color.h"

namespace data {
namespace {

using engine::CsvDocument;
using engine::CsvError;
using engine::TrimCell;

// Categories whose rows are numbered without gaps, because an item's row is found from its UID.
constexpr int kBodyCategory = 1, kPoseCategory = 24;
constexpr int32_t kBodyCode = 1000;
constexpr int kOuterCategory = 11;
// Messages past this number are only counted: 15 problems in one file give 12 messages and a
// closing line that speaks of 3 more.
constexpr int kMessagesPerFile = 12;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Collects the messages of one file, "Brow.csv:4: ...", and stops adding after a handful.
class FileReport {
  public:
    // Keeps a reference to the caller's list, so the list has to outlive the report.
    FileReport(std::string_view file, std::vector<std::string>& out) : file_(file), out_(out) {}
    // The closing line is written when the report goes out of scope, which covers the early
    // returns of the loaders as well.
    ~FileReport() {
        if (hidden_ > 0)
            out_.push_back(file_ + ": " + std::to_string(hidden_) + " more problem(s) like the ones above");
    }
    void At(int line, const std::string& message) {
        Add(file_ + ":" + std::to_string(line) + ": " + message);
    }
    void Whole(const std::string& message) { Add(file_ + ": " + message); }

  private:
    void Add(std::string message) {
        if (++count_ > kMessagesPerFile)
            ++hidden_;
        else
            out_.push_back(std::move(message));
    }
    std::string file_;
    std::vector<std::string>& out_;
    int count_ = 0;
    int hidden_ = 0;
};

// A whole 32-bit number cell, or nullopt with the reason told to the report.
std::optional<int32_t> ReadInt(std::string_view cell, std::string_view column, int line, FileReport& report) {
    // The messages quote the trimmed text, so blanks around a number neither fail nor show up.
    const std::string_view s = TrimCell(cell);
    if (s.empty()) {
        report.At(line, std::string(column) + " is empty (expected a whole number)");
        return std::nullopt;
    }
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Tested ahead of the general case, which would also catch it but with a vaguer message:
    // 3000000000 is a whole number, just too big for 32 bits.
    if (ec == std::errc::result_out_of_range) {
        report.At(line, std::string(column) + " " + Quoted(s) + " is out of range (a 32-bit whole number)");
        return std::nullopt;
    }
    // from_chars stops at the first character it cannot use, so "12a" yields 12 without an error;
    // only the end pointer shows that something was left over.
    if (ec != std::errc{} || end != s.data() + s.size()) {
        report.At(line, std::string(column) + " " + Quoted(s) + " is not a whole number");
        return std::nullopt;
    }
    return v;
}

bool IsFrameNumber(std::string_view s) {
    double v = 0;
    // The fixed format takes "12.5" but stops at the e of "1e3", which then fails the end test.
    // from_chars also accepts "inf" and "nan", hence the isfinite test.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    return !s.empty() && ec == std::errc{} && end == s.data() + s.size() && std::isfinite(v) && v >= 0;
}

// Reads and parses one file; false (told to the report) when it is missing or not CSV.
bool ReadTable(const CatalogueFiles& files, std::string_view fileName, CsvDocument& doc, FileReport& report) {
    std::optional<std::string> text = files(fileName);
    if (!text) {
        report.Whole("file not found (every category needs its table, at least the header line)");
        return false;
    }
    CsvError error;
    if (!doc.Parse(std::move(*text), error)) {
        report.At(error.line, error.message);
        return false;
    }
    return true;
}

// Finds the named columns, in the order asked; nullopt (each missing one told) when any is missing.
std::optional<std::vector<int>> FindColumns(const CsvDocument& doc,
                                            std::initializer_list<std::string_view> names,
                                            FileReport& report) {
    std::vector<int> index;
    bool all = true;
    for (std::string_view name : names) {
        index.push_back(doc.ColumnIndex(name));
        // A negative index means the header lacks the name. The loop carries on so that every
        // missing column is told in one go.
        if (index.back() < 0) {
            report.At(1, "missing column " + Quoted(name));
            all = false;
        }
    }
    if (!all) return std::nullopt;
    return index;
}

// A cell outside every named column usually means a stray comma that shifted the row.
void CheckStrayCells(const CsvDocument& doc, size_t row, FileReport& report) {
    const size_t named = doc.header().size();
    for (size_t c = named; c < doc.CellCount(row); ++c) {
        // Blank extra cells pass, such as those left by trailing commas. One message per row is
        // enough, as the remaining cells come from the same shift.
        if (!TrimCell(doc.Cell(row, c)).empty()) {
            report.At(doc.Line(row), std::to_string(doc.CellCount(row)) + " cells, but the header names " +
                                         std::to_string(named) + " columns (a stray comma?)");
            return;
        }
    }
}

std::optional<std::vector<std::string>> SplitSlots(std::string_view cell, int line, FileReport& report) {
    std::vector<std::string> names;
    cell = TrimCell(cell);
    // An empty cell is a valid list of no names, unlike nullopt, which tells the caller that the
    // cell was malformed.
    if (cell.empty()) return names;
    size_t start = 0;
    for (;;) {
        const size_t bar = cell.find('|', start);
        // Each name runs from start to the next bar or to the end of the cell. "a|b" gives two
        // names, while "a||b" and "a|" are both refused at position 2.
        const std::string_view name =
            TrimCell(cell.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (name.empty()) {
            report.At(line, "slot " + Quoted(cell) + " has an empty name at position " +
                                std::to_string(names.size() + 1) + " (names are separated by |)");
            return std::nullopt;
        }
        names.emplace_back(name);
        if (bar == std::string_view::npos) return names;
        start = bar + 1;
    }
}

// Reads Code.csv. `codes[k]` gets category k's code when its row is sound. False when the table
// cannot be trusted to map category numbers at all (missing, unreadable, wrong number of rows).
bool LoadCode(const CatalogueFiles& files, Code& code,
              std::array<std::optional<int32_t>, kCategoryCount>& codes, std::vector<std::string>& errors) {
    FileReport report(kCodeFileName, errors);
    CsvDocument doc;
    if (!ReadTable(files, kCodeFileName, doc, report)) return false;
    const auto col = FindColumns(doc, {"id", "name", "slot", "numberofslots"}, report);
    if (!col) return false;
    const int idCol = (*col)[0], nameCol = (*col)[1], slotCol = (*col)[2], countCol = (*col)[3];

    code.SheetName = "Catalogue";
    code.WorksheetName = "Code";
    // Sized up front so that entry r stays row r of the file even when some of its cells are
    // refused.
    code.dataArray.resize(doc.RowCount());
    std::vector<std::pair<int32_t, int>> seen;  // code, line
    for (size_t r = 0; r < doc.RowCount(); ++r) {
        const int line = doc.Line(r);
        CodeData& row = code.dataArray[r];
        CheckStrayCells(doc, r, report);
        row.SetName(std::string(TrimCell(doc.Cell(r, nameCol))));

        if (auto id = ReadInt(doc.Cell(r, idCol), "id", line, report)) {
            row.SetId(*id);
            // Only a sound id is passed on through codes. An unsound one is still stored in the
            // row, but the category's table is then checked without a code.
            bool sound = true;
            if (ItemNumber(*id) != 0) {
                report.At(line, "id " + std::to_string(*id) + " is not a multiple of 1000");
                sound = false;
            } else if (r > 0 && *id <= 0) {
                // Row 0 is exempt because it is the reserved category, which may carry code 0.
                report.At(line, "id " + std::to_string(*id) +
                                    " is not a category code (a positive multiple of 1000)");
                sound = false;
            } else if (*id > INT32_MAX - 999) {
                // Items use code + 1 to code + 999. A code of 2147483000 would take them to
                // 2147483999, past the 32-bit limit; refusing it here also keeps the additions in
                // LoadCategory from overflowing.
                report.At(line,
                          "id " + std::to_string(*id) + " is too large: its items would pass 2147483647");
                sound = false;
            } else if (r == kBodyCategory && *id != kBodyCode) {
                report.At(line, "id " + std::to_string(*id) + ": the Body category's code must be 1000");
                sound = false;
            }
            // Compares with the ids of all earlier rows, unsound ones included, and names the
            // first line that holds the same id.
            for (const auto& [other, otherLine] : seen) {
                if (other == *id) {
                    report.At(line, "id " + std::to_string(*id) + " is already the code on line " +
                                        std::to_string(otherLine) + " (every category needs its own code)");
                    sound = false;
                    break;
                }
            }
            seen.emplace_back(*id, line);
            // The bound matters when the file has too many rows: codes has one place per category,
            // and the row count is judged only after the loop.
            if (sound && r < size_t(kCategoryCount)) codes[r] = *id;
        }

        auto slots = SplitSlots(doc.Cell(r, slotCol), line, report);
        if (auto n = ReadInt(doc.Cell(r, countCol), "numberofslots", line, report)) {
            row.SetNumberofslots(*n);
            // Negative counts are caught first, because the comparison with the number of names
            // converts to size_t, where -1 would become a huge value.
            if (*n < 0) {
                report.At(line, "numberofslots " + std::to_string(*n) + " is negative");
            } else if (r >= 2 && *n > kMaxItemSlots) {
                // Rows 0 and 1, the reserved category and Body, are not held to this limit.
                report.At(line, "numberofslots " + std::to_string(*n) + " is more than " +
                                    std::to_string(kMaxItemSlots) + " (an item fills at most " +
                                    std::to_string(kMaxItemSlots) + " slots)");
            } else if (slots && size_t(*n) > slots->size()) {
                // Skipped when the slot cell itself was refused, since there is no list of names
                // to count against.
                report.At(line, "numberofslots " + std::to_string(*n) + " is more than the " +
                                    std::to_string(slots->size()) + " name(s) in slot");
            }
        }
        if (slots) row.SetSlot(std::move(*slots));
    }
    if (doc.RowCount() != size_t(kCategoryCount)) {
        // Row k describes category k, so any other count shifts every category after the gap.
        report.Whole("expected " + std::to_string(kCategoryCount) + " rows, found " +
                     std::to_string(doc.RowCount()));
        // Stops ParseCatalogue from reading the category tables. Bad single rows do not: they
        // leave the result true, so the other tables are still checked.
        return false;
    }
    return true;
}

// Every filled design names a row of the same table that is a design of its own, and no design has
// more colourways than the side panel shows. `designLine[r]` is row r's line when its cell was filled.
void CheckDesigns(const ItemTable& table, const std::vector<int>& designLine, FileReport& report) {
    const auto& rows = table.dataArray;
    // Starts at 1 because the design's own row counts as one of its colourways.
    std::vector<int> colourways(rows.size(), 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        const int32_t design = rows[r].Design();
        if (designLine[r] == 0 || design == 0) continue;
        const int line = designLine[r];
        if (design == rows[r].Id()) {
            report.At(line, "design " + std::to_string(design) +
                                " is the row's own id (leave it empty for a design of its own)");
            continue;
        }
        // Searches the whole table, so a colourway may stand above the row of its design.
        size_t head = 0;
        while (head < rows.size() && rows[head].Id() != design) ++head;
        if (head == rows.size()) {
            report.At(line, "design " + std::to_string(design) + " is not an id of this table");
        } else if (rows[head].Design() != 0) {
            // Designs are one level deep: a colourway has to point straight at the design's own
            // row, not at another colourway.
            report.At(line, "design " + std::to_string(design) + " is itself a colourway of " +
                                std::to_string(rows[head].Design()) + " (name the design's own row)");
        } else if (++colourways[head] == kMaxColourways + 1) {
            // The count passes this value once, so a design with several rows too many is reported
            // a single time, at the first row over the limit.
            report.At(line, "design " + std::to_string(design) + " has more than " +
                                std::to_string(kMaxColourways) + " colourways (the side panel shows " +
                                std::to_string(kMaxColourways) + ")");
        }
    }
}

// Reads one category's table. `code` is the category's code, or nullopt when its Code row is broken
// (then only the checks that need no code run).
void LoadCategory(const CatalogueFiles& files, int category, std::optional<int32_t> code, ItemTable& table,
                  std::vector<std::string>& errors) {
    const std::string fileName = CatalogueFileName(category);
    FileReport report(fileName, errors);
    CsvDocument doc;
    if (!ReadTable(files, fileName, doc, report)) return;

    const bool isBody = category == kBodyCategory, isPose = category == kPoseCategory;
    const auto col = isBody   ? FindColumns(doc, {"id", "adtype", "color"}, report)
                     : isPose ? FindColumns(doc, {"id", "adtype", "aniname", "aniframe"}, report)
                              : FindColumns(doc, {"id", "adtype"}, report);
    if (!col) return;
    const int idCol = (*col)[0], adtypeCol = (*col)[1];
    // The columns looked up from here on are optional: a missing one gives a negative index and
    // its checks are skipped without a message.
    const int designCol = doc.ColumnIndex("design");
    // Only the outer table is asked for this column; elsewhere it would be ignored.
    const int sleevelessCol = category == kOuterCategory ? doc.ColumnIndex("sleeveless") : -1;
    const int excludesCol = doc.ColumnIndex("excludes");
    std::vector<int> designLine(doc.RowCount(), 0);  // the line of each row whose design cell is filled

    table.SheetName = "Catalogue";
    table.WorksheetName = std::string(kCategoryNames[category]);
    table.dataArray.resize(doc.RowCount());
    const bool gapFree = isBody || isPose;
    bool gapReported = false;
    // Offsets 1 to 999 are the valid ones and 0 means not seen yet, which also lets the check
    // after the loop ask whether item 1 exists.
    std::array<int, 1000> lineOf{};  // by UID - code: the line where that UID first appeared
    for (size_t r = 0; r < doc.RowCount(); ++r) {
        const int line = doc.Line(r);
        ItemRow& row = table.dataArray[r];
        CheckStrayCells(doc, r, report);

        if (auto id = ReadInt(doc.Cell(r, idCol), "id", line, report)) {
            row.SetId(*id);
            if (code) {
                // Widened to 64 bits so that an id near the lower 32-bit limit cannot overflow
                // when the code is subtracted.
                const int64_t offset = int64_t(*id) - *code;
                if (offset < 1 || offset > 999) {
                    report.At(line, "id " + std::to_string(*id) + " is not in category code " +
                                        std::to_string(*code) + " (" + std::to_string(*code + 1) + " to " +
                                        std::to_string(*code + 999) + ")");
                } else if (lineOf[offset] != 0) {
                    report.At(line, "id " + std::to_string(*id) + " repeats line " +
                                        std::to_string(lineOf[offset]) +
                                        " (ids within a category must differ)");
                } else {
                    lineOf[offset] = line;
                    // Ids follow the position in the file: with code 1000 the first row must be
                    // 1001 and the third 1003.
                    const int32_t expected = *code + int32_t(r) + 1;
                    if (gapFree && !gapReported && *id != expected) {
                        report.At(line, "id " + std::to_string(*id) +
                                            " breaks the gap-free numbering (expected " +
                                            std::to_string(expected) + ")");
                        gapReported = true;  // every later row is off by the same gap
                    }
                }
            }
        }
        // A refused cell leaves the row's adtype at 0. Any whole number is accepted here, not just
        // the known lock kinds.
        if (auto adtype = ReadInt(doc.Cell(r, adtypeCol), "adtype", line, report)) row.SetAdtype(*adtype);
        if (designCol >= 0 && !TrimCell(doc.Cell(r, designCol)).empty()) {
            designLine[r] = line;
            // Hair tables may have the column as long as its cells are blank.
            if (Category(category).hair)
                report.At(line,
                          "design is filled in, but a hair item has no colourways (the player picks "
                          "its colour)");
            else if (auto design = ReadInt(doc.Cell(r, designCol), "design", line, report))
                row.SetDesign(*design);
        }
        if (excludesCol >= 0) {
            const std::string_view name = TrimCell(doc.Cell(r, excludesCol));
            int other = 0;
            // Matches the exact category name among the worn categories. With a blank cell the
            // loop does not run, other stays 0 and the row excludes nothing.
            for (int k = 1; k < kCategoryCount && !name.empty(); ++k)
                if (Category(k).worn && kCategoryNames[size_t(k)] == name) other = k;
            if (!name.empty() && (other == 0 || other == category))
                report.At(line,
                          "excludes " + Quoted(name) + " is not another wearable category (Brow to Glasses)");
            else
                row.SetExcludes(other);
        }
        if (sleevelessCol >= 0) {
            const std::string_view flag = TrimCell(doc.Cell(r, sleevelessCol));
            // Blank and "0" both leave the flag at its default of false, while words such as "yes"
            // are refused.
            if (flag == "1")
                row.SetSleeveless(true);
            else if (!flag.empty() && flag != "0")
                report.At(line, "sleeveless " + Quoted(flag) + " is neither 1 nor 0 (nor empty)");
        }

        if (isBody) {
            const std::string_view color = TrimCell(doc.Cell(r, (*col)[2]));
            engine::Color parsed;
            // Parsed only to test the text: the colour value is dropped and the row keeps the
            // text.
            if (!engine::TryParseHtmlColor(color, parsed))
                report.At(line, "color " + Quoted(color) +
                                    " is not an HTML colour (#RGB, #RGBA, #RRGGBB or #RRGGBBAA)");
            row.SetColor(std::string(color));
        }
        if (isPose) {
            const std::string_view aniname = TrimCell(doc.Cell(r, (*col)[2]));
            const std::string_view aniframe = TrimCell(doc.Cell(r, (*col)[3]));
            if (aniname.empty()) report.At(line, "aniname is empty (expected an animation of the character)");
            if (!IsFrameNumber(aniframe))
                report.At(line, "aniframe " + Quoted(aniframe) +
                                    " is not a frame number (a decimal number, 0 or more)");
            row.SetAniname(std::string(aniname));
            row.SetAniframe(std::string(aniframe));
        }
    }
    // Has to wait until all rows are read, since a design may name a row further down.
    CheckDesigns(table, designLine, report);
    // Needs the code to know which id is item 1: for code 1000 that is 1001, found at offset 1.
    if (code && Category(category).defaultItem && lineOf[1] == 0) {
        report.Whole("no item " + std::to_string(*code + 1) +
                     ": item 1 is what a fresh character wears, so this category needs it");
    }
}

std::optional<std::string> ReadFileThroughSdl(const std::filesystem::path& path) {
    std::string text, error;
    if (engine::ReadWholeFile(path.string(), text, &error)) return text;
    // With an error_code, exists reports trouble by returning false instead of throwing.
    std::error_code ec;
    // A file that is there but cannot be read has its reason logged; an absent one is left to the
    // message from ReadTable, which sees the same nullopt for both.
    if (std::filesystem::exists(path, ec))
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s: %s", path.string().c_str(), error.c_str());
    return std::nullopt;
}

}  // namespace

// The category must be from 0 to kCategoryCount - 1, as it indexes the name table unchecked.
// Category 1 gives "Body.csv".
std::string CatalogueFileName(int category) {
    return category == 0 ? std::string(kCodeFileName)
                         : std::string(kCategoryNames[size_t(category)]) + ".csv";
}

bool ParseCatalogue(const CatalogueFiles& files, Catalogue& out, std::vector<std::string>& errors) {
    out = {};
    // The list may already hold messages from the caller, so success is judged by whether it grew,
    // not by whether it is empty.
    const size_t before = errors.size();
    std::array<std::optional<int32_t>, kCategoryCount> codes;
    if (LoadCode(files, out.codeTable, codes, errors)) {
        // Sized to all categories at once, so entry 0 exists as an empty table and a table's index
        // equals its category number.
        out.equipTable.resize(kCategoryCount);
        for (int k = 1; k < kCategoryCount; ++k)
            LoadCategory(files, k, codes[size_t(k)], out.equipTable[size_t(k)], errors);
    }
    if (errors.size() == before) return true;
    // Drops whatever was read, so a caller never holds a catalogue that failed a check.
    out = {};
    return false;
}

bool LoadCatalogue(const std::filesystem::path& folder, Catalogue& out, std::vector<std::string>& errors) {
    // The callback borrows folder by reference, which holds because ParseCatalogue uses it only
    // during this call.
    return ParseCatalogue([&](std::string_view name) { return ReadFileThroughSdl(folder / name); }, out,
                          errors);
}

}  // namespace data
