#pragma once
// The locale table: every text the player reads, in each language the game offers.
//
// "Locales/strings.csv" in the content pack, UTF-8, comma separated, RFC 4180 quoting (a cell in
// double quotes may hold commas, line breaks and "" for a quote), read by the same CSV reader as the
// catalogue (platform/engine/csv.h):
//
//   key,en,id,ja
//   Save,Save,Simpan,保存
//   LocaleName,English,Bahasa Indonesia,日本語        <- optional: each locale's own name
//
// The first header cell is "key"; each further header cell is a locale code. Each row has exactly
// one cell per header cell. An empty cell falls back to the first locale's text, and an unknown
// key reads as the key itself, so a missing translation shows up on screen instead of a blank.
//
// The choice of locale is the game's to keep: it restores it with Select(saved) at start-up and
// stores it from onSelected. There is no global instance; whoever needs texts is handed this
// object (ui::Text holds a shared_ptr to it).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace render {
class Resources;
}

namespace ui {

inline constexpr std::string_view kLocaleTable = "Locales/strings.csv";
// The row that names each locale in its own language, for a language list.
inline constexpr std::string_view kLocaleNameKey = "LocaleName";

struct Locale {
    std::string code;  // as in the table's header: "en", "id", "ja"
    std::string name;  // the language's own name, for a language list
};

class Localization {
  public:
    // Reads the table from the content pack. False with "<file>:<line>: <what was expected>" in
    // `error` on a missing or broken file; the texts loaded before stay as they were.
    bool Load(render::Resources& resources, std::string_view path = kLocaleTable,
              std::string* error = nullptr);
    bool LoadFromText(std::string_view csv, std::string_view fileName, std::string* error = nullptr);
    bool loaded() const { return !locales_.empty(); }

    const std::vector<Locale>& locales() const { return locales_; }
    int IndexOf(std::string_view code) const;
    const std::string& selected() const;
    int selectedIndex() const { return selected_; }

    // Makes a locale current; false (and nothing changes) for a code the table lacks. Runs
    // onSelected when the locale actually changed.
    bool Select(std::string_view code);
    bool SelectIndex(int index);
    // Called with the new code after every change of locale: the hook that stores the choice.
    std::function<void(const std::string& code)> onSelected;

    // The text of `key` in the current locale, valid until the next Load; for a key the table lacks,
    // `key` itself.
    std::string_view Get(std::string_view key) const;
    bool Has(std::string_view key) const { return rows_.find(key) != rows_.end(); }
    // The table's own cell, without the fallback to the first locale: empty where the author left
    // the text out. Empty for an unknown key or locale.
    std::string_view Cell(std::string_view key, int locale) const;
    // Every key, in the table's order, and the line its row starts on.
    const std::vector<std::string>& keys() const { return keys_; }
    int LineOf(std::string_view key) const;
    // Goes up with every Load and every change of locale, so texts know when to look again.
    int revision() const { return revision_; }

    // The first of the system's preferred languages that the table has, else the first locale.
    std::string PreferredSystemLocale() const;

  private:
    std::vector<Locale> locales_;
    std::map<std::string, int, std::less<>> rows_;  // key -> row
    std::vector<std::string> cells_;                // row-major, locales_.size() per row
    std::vector<std::string> keys_;                 // by row
    std::vector<int> lines_;                        // by row
    int selected_ = 0;
    int revision_ = 0;
};

}  // namespace ui
