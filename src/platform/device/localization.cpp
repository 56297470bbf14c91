/*
 * Parses the locale table and answers text lookups in the selected locale. Loading builds the
 * locales, the key index and the cells in local variables and moves them into the members only
 * once the whole table has passed, so a failed load changes nothing. Cells lie in one flat array,
 * row after row, and each lookup turns a key into a row and adds the locale's column. Both a load
 * and a change of locale raise the revision that tells texts to look again.
 */
#include "platform/device/localization.h"

#include <SDL.h>

#include <cctype>

#include "platform/engine/csv.h"
#include "platform/render/resources.h"

namespace ui {

namespace {

// The language list's name for a locale when the table gives none; a code not listed here stands
// as its own name.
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
    engine::CsvDocument doc;
    engine::CsvError csvError;
    if (!doc.Parse(std::string(csv), csvError)) {
        // The table-level faults in the locale table's own terms; a broken quote as the reader says.
        if (csvError.kind == engine::CsvError::Empty)
            return fail(csvError.line, "the table is empty; expected a header \"key,<locale>,...\"");
        if (csvError.kind == engine::CsvError::RepeatedColumn)
            return fail(csvError.line, "locale \"" + csvError.column + "\" appears twice in the header");
        return fail(csvError.line, csvError.message);
    }

    const auto& header = doc.header();
    const int headerLine = doc.HeaderLine();
    if (header.front() != "key") return fail(headerLine, "the first header cell must be \"key\"");
    if (header.size() < 2) return fail(headerLine, "expected at least one locale column after \"key\"");
    std::vector<Locale> locales;
    for (std::size_t c = 1; c < header.size(); ++c) {
        if (header[c].empty())
            return fail(headerLine,
                        "header cell " + std::to_string(c + 1) + " is empty; expected a locale code");
        // Locale i comes from header cell i + 1, because cell 0 is "key".
        locales.push_back({std::string(header[c]), BuiltInName(header[c])});
    }

    const std::size_t width = header.size();
    std::map<std::string, int, std::less<>> index;
    std::vector<std::string> cells, keys;
    std::vector<int> lines;
    for (std::size_t r = 0; r < doc.RowCount(); ++r) {
        const int line = doc.Line(r);
        // The flat cell array depends on this: one short or long row would shift the text of each
        // row after it.
        if (doc.CellCount(r) != width)
            return fail(line, std::to_string(doc.CellCount(r)) + " cells; expected " + std::to_string(width) +
                                  " (key and one per locale)");
        const std::string key(doc.Cell(r, 0));
        if (key.empty()) return fail(line, "the key cell is empty");
        if (auto it = index.find(key); it != index.end())
            return fail(line, "key \"" + key + "\" is already defined on line " +
                                  std::to_string(lines[std::size_t(it->second)]));
        // The row number stored here also indexes keys and lines, so all three must grow together,
        // once per accepted row.
        index.emplace(key, int(r));
        keys.push_back(key);
        lines.push_back(line);
        for (std::size_t c = 1; c < width; ++c) cells.emplace_back(doc.Cell(r, c));
    }
    // The naming row is optional, and an empty cell in it leaves that locale's built-in name in
    // place.
    if (auto it = index.find(kLocaleNameKey); it != index.end())
        for (std::size_t c = 0; c < locales.size(); ++c)
            if (const std::string& name = cells[std::size_t(it->second) * locales.size() + c]; !name.empty())
                locales[c].name = name;

    // The selection is remembered by code, not by index, because the new table may order its
    // locales differently. If the code is gone, or this is the first load, the first locale is
    // selected. onSelected does not run for either.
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
    static const std::string kNone;
    return locales_.empty() ? kNone : locales_[std::size_t(selected_)].code;
}

// An unknown code becomes -1, which SelectIndex refuses.
bool Localization::Select(std::string_view code) { return SelectIndex(IndexOf(code)); }

bool Localization::SelectIndex(int i) {
    if (i < 0 || i >= int(locales_.size())) return false;
    // Choosing the current locale again succeeds without raising the revision or calling the hook.
    if (i == selected_) return true;
    selected_ = i;
    ++revision_;
    // Runs last, so the hook already sees the new selection and revision.
    if (onSelected) onSelected(locales_[std::size_t(i)].code);
    return true;
}

// With three locales, row 2 starts at cell 6 and its locale 1 is cell 7; if that is empty, cell 6
// is returned, itself possibly empty. For an unknown key the result views the caller's own string,
// so it lives only as long as that does.
std::string_view Localization::Get(std::string_view key) const {
    auto it = rows_.find(key);
    if (it == rows_.end()) return key;
    const std::size_t base = std::size_t(it->second) * locales_.size();
    const std::string& text = cells_[base + std::size_t(selected_)];
    return text.empty() ? std::string_view(cells_[base]) : std::string_view(text);
}

std::string_view Localization::Cell(std::string_view key, int locale) const {
    auto it = rows_.find(key);
    if (it == rows_.end() || locale < 0 || locale >= int(locales_.size())) return {};
    return cells_[std::size_t(it->second) * locales_.size() + std::size_t(locale)];
}

// Returns 0 for a key the table lacks.
int Localization::LineOf(std::string_view key) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? 0 : lines_[std::size_t(it->second)];
}

std::string Localization::PreferredSystemLocale() const {
    if (locales_.empty()) return {};
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        std::string found;
        // SDL ends the list with an entry whose language is null. Only the language is compared,
        // not the country, so a table code such as "en-GB" would not match here.
        for (SDL_Locale* l = list; l->language && found.empty(); ++l)
            if (IndexOf(l->language) >= 0) found = l->language;
        // The match was copied into a string, so freeing the list does not invalidate it.
        SDL_free(list);
        if (!found.empty()) return found;
    }
    return locales_.front().code;
}

}  // namespace ui
