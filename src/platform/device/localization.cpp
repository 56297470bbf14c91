/*
 * Parses a CSV table with a key column and one column per locale, then answers text lookups in the
 * selected locale. Loading builds the new table in local variables and moves it in only once every
 * row has passed, so a failed load leaves the current table in use. Texts lie row after row in one
 * flat array without their keys: a lookup finds the key's row number, multiplies it by the number
 * of locales and adds the locale's index. The revision goes up on each successful load and each
 * change of selection.
 */
#include "platform/device/localization.h"

#include <SDL.h>

#include <cctype>

#include "platform/render/resources.h"

namespace ui {

namespace {

struct Row {
    int line = 0;  // where the row starts, counted from 1
    std::vector<std::string> cells;
};

// Splits RFC 4180 text into rows. Blank lines are skipped. False with a message on a broken quote.
bool SplitCsv(std::string_view text, std::vector<Row>& rows, std::string& error, int& errorLine) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // spreadsheet exports start with a BOM
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        Row row{.line = line, .cells = {}};
        // Tells an empty line from a row of empty cells: a line holding just a comma or an empty
        // pair of quotes still counts as a row.
        bool lineBlank = true;
        for (;;) {  // one cell per pass
            std::string cell;
            if (i < n && text[i] == '"') {
                lineBlank = false;
                // A quoted cell may span lines, so the opening line is kept for the error; by then
                // the scan has reached the end of the text.
                const int quoteLine = line;
                ++i;
                for (;;) {
                    if (i >= n) {
                        error = "a quoted cell is not closed (it opens on this line)";
                        errorLine = quoteLine;
                        return false;
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        // A doubled quote stands for one quote character and the cell goes on; a
                        // single one closes it.
                        if (i < n && text[i] == '"') {
                            cell += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    // The newline stays in the cell but is still counted, so later rows report
                    // their true line.
                    if (c == '\n') ++line;
                    cell += c;
                }
                if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    error = "expected a comma or the end of the line after a closing quote";
                    errorLine = line;
                    return false;
                }
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"') {
                        error =
                            "a quote inside an unquoted cell (put the whole cell in quotes and double the "
                            "quote)";
                        errorLine = line;
                        return false;
                    }
                    cell += text[i++];
                }
                if (!cell.empty()) lineBlank = false;
            }
            row.cells.push_back(std::move(cell));
            // A comma promises another cell, even at the end of the text: "a," gives two cells,
            // the second empty.
            if (i < n && text[i] == ',') {
                lineBlank = false;
                ++i;
                continue;
            }
            break;
        }
        // CR LF is taken as one line end and counted once.
        if (i < n && text[i] == '\r') ++i;
        if (i < n && text[i] == '\n') ++i, ++line;
        if (!lineBlank) rows.push_back(std::move(row));
    }
    return true;
}

std::string BuiltInName(std::string_view code) {
    static const struct {
        std::string_view code, name;
    } kNames[] = {{"en", "English"},   {"id", "Bahasa Indonesia"},
                  {"ja", "日本語"},    {"ko", "한국어"},
                  {"zh", "中文"},      {"es", "Español"},
                  {"fr", "Français"},  {"de", "Deutsch"},
                  {"pt", "Português"}, {"th", "ไทย"},
                  {"vi", "Tiếng Việt"}};
    for (auto& e : kNames)
        if (e.code == code) return std::string(e.name);
    // An unknown code serves as its own display name.
    return std::string(code);
}

std::string Where(std::string_view file, int line) {
    return std::string(file) + ":" + std::to_string(line) + ": ";
}

}  // namespace

bool Localization::Load(render::Resources& res, std::string_view path, std::string* error) {
    std::string text;
    if (!res.ReadFile(path, text)) {
        if (error) *error = std::string(path) + ": cannot read the locale table";
        return false;
    }
    return LoadFromText(text, path, error);
}

bool Localization::LoadFromText(std::string_view csv, std::string_view file, std::string* error) {
    auto fail = [&](int line, const std::string& what) {
        if (error) *error = Where(file, line) + what;
        return false;
    };
    std::vector<Row> rows;
    std::string msg;
    int msgLine = 0;
    if (!SplitCsv(csv, rows, msg, msgLine)) return fail(msgLine, msg);
    if (rows.empty()) return fail(1, "the table is empty; expected a header \"key,<locale>,...\"");

    const Row& header = rows.front();
    if (header.cells.front() != "key") return fail(header.line, "the first header cell must be \"key\"");
    if (header.cells.size() < 2)
        return fail(header.line, "expected at least one locale column after \"key\"");
    std::vector<Locale> locales;
    // Column 0 holds the keys, so column c becomes locale c - 1. Messages count cells from 1,
    // hence c + 1.
    for (std::size_t c = 1; c < header.cells.size(); ++c) {
        const std::string& code = header.cells[c];
        if (code.empty())
            return fail(header.line,
                        "header cell " + std::to_string(c + 1) + " is empty; expected a locale code");
        for (auto& l : locales)
            if (l.code == code)
                return fail(header.line, "locale \"" + code + "\" appears twice in the header");
        locales.push_back({code, BuiltInName(code)});
    }

    const std::size_t width = header.cells.size();
    std::map<std::string, int, std::less<>> index;
    std::map<std::string, int, std::less<>> firstLine;
    std::vector<std::string> cells, keys;
    std::vector<int> lines;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        Row& row = rows[r];
        // The flat cell array relies on this: one short or long row would shift the texts of all
        // rows after it.
        if (row.cells.size() != width)
            return fail(row.line, std::to_string(row.cells.size()) + " cells; expected " +
                                      std::to_string(width) + " (key and one per locale)");
        const std::string& key = row.cells.front();
        if (key.empty()) return fail(row.line, "the key cell is empty");
        if (auto it = firstLine.find(key); it != firstLine.end())
            return fail(row.line,
                        "key \"" + key + "\" is already defined on line " + std::to_string(it->second));
        firstLine.emplace(key, row.line);
        // The header is row 0 of the file's rows, so the first text row gets index 0.
        index.emplace(key, int(r - 1));
        keys.push_back(key);
        lines.push_back(row.line);
        // Starts at 1 to leave the key out. With three locales, the row with index 2 begins at
        // cell 6.
        for (std::size_t c = 1; c < width; ++c) cells.push_back(std::move(row.cells[c]));
    }
    // The table may name its own locales; an empty cell in that row leaves the built-in name.
    if (auto it = index.find(kLocaleNameKey); it != index.end())
        for (std::size_t c = 0; c < locales.size(); ++c)
            if (const std::string& name = cells[std::size_t(it->second) * locales.size() + c]; !name.empty())
                locales[c].name = name;

    // The selection is kept by code, because a reload may move its column. It must be copied
    // before the old locales are replaced. If the code is gone, or nothing was loaded before, the
    // first locale is selected.
    const std::string keep = loaded() ? selected() : std::string();
    locales_ = std::move(locales);
    rows_ = std::move(index);
    cells_ = std::move(cells);
    keys_ = std::move(keys);
    lines_ = std::move(lines);
    const int at = IndexOf(keep);
    selected_ = at >= 0 ? at : 0;
    ++revision_;
    return true;
}

int Localization::IndexOf(std::string_view code) const {
    for (std::size_t i = 0; i < locales_.size(); ++i)
        if (locales_[i].code == code) return int(i);
    return -1;
}

const std::string& Localization::selected() const {
    // Gives the returned reference something lasting to point at when there are no locales.
    static const std::string kNone;
    return locales_.empty() ? kNone : locales_[std::size_t(selected_)].code;
}

// An unknown code becomes -1, which SelectIndex refuses without changing anything.
bool Localization::Select(std::string_view code) { return SelectIndex(IndexOf(code)); }

bool Localization::SelectIndex(int i) {
    if (i < 0 || i >= int(locales_.size())) return false;
    // Choosing the current locale again succeeds but raises no revision and makes no callback.
    if (i == selected_) return true;
    selected_ = i;
    ++revision_;
    // Called last, so the callback already sees the new selection and revision.
    if (onSelected) onSelected(locales_[std::size_t(i)].code);
    return true;
}

// An unknown key comes back as its own text, and that view points at the caller's characters. An
// empty translation falls back to the first locale. With two locales, row 4 and locale 1 selected,
// the text is cell 9 and the fallback cell 8.
std::string_view Localization::Get(std::string_view key) const {
    auto it = rows_.find(key);
    if (it == rows_.end()) return key;
    const std::size_t base = std::size_t(it->second) * locales_.size();
    const std::string& text = cells_[base + std::size_t(selected_)];
    return text.empty() ? std::string_view(cells_[base]) : std::string_view(text);
}

// Unlike Get, this uses no fallback, so an untranslated cell shows as empty. An unknown key or a
// locale out of range gives the same result.
std::string_view Localization::Cell(std::string_view key, int locale) const {
    auto it = rows_.find(key);
    if (it == rows_.end() || locale < 0 || locale >= int(locales_.size())) return {};
    return cells_[std::size_t(it->second) * locales_.size() + std::size_t(locale)];
}

int Localization::LineOf(std::string_view key) const {
    auto it = rows_.find(key);
    // 0 can mean "not found" because lines are counted from 1.
    return it == rows_.end() ? 0 : lines_[std::size_t(it->second)];
}

std::string Localization::PreferredSystemLocale() const {
    if (locales_.empty()) return {};
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        std::string found;
        // SDL lists the locales by preference and ends with an entry whose language is null. The
        // first language with a column wins; the country is not looked at.
        for (SDL_Locale* l = list; l->language && found.empty(); ++l)
            if (IndexOf(l->language) >= 0) found = l->language;
        // The match was copied into a string, so the list can be released before returning it.
        SDL_free(list);
        if (!found.empty()) return found;
    }
    return locales_.front().code;
}

}  // namespace ui
