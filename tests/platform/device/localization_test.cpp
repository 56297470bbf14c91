/*
 * Checks the table of translated texts: a CSV with a key column and one column per locale, parsed
 * as a whole and then asked for texts in the selected locale. The parsing tests feed text in
 * directly, and the last test reads the shipped file through the resources. A load replaces the
 * table of the same object, so the tests also follow what survives it: the selection if the new
 * table still has that locale, and the old table and selection if the new text is broken.
 */
#include "platform/device/localization.h"

#include <gtest/gtest.h>

#include "platform/render/resources.h"

namespace ui {
namespace {

// Gathers the awkward parts of real exports in one table: CRLF line ends, commas, doubled quotes
// and line breaks inside quoted cells, a blank line between rows, and cells left empty at the end
// of a row.
constexpr const char* kTable =
    "\xEF\xBB\xBF"  // spreadsheets save a BOM
    "key,en,id,ja\r\n"
    "Save,Save,Simpan,保存\r\n"
    "Greeting,\"Hello, friend\",\"Halo, teman\",こんにちは\r\n"
    "Quote,\"She said \"\"hi\"\"\",\"Dia bilang \"\"hai\"\"\",\r\n"
    "TwoLines,\"one\ntwo\",\"satu\ndua\",\r\n"
    "\r\n"
    "Untranslated,Only English,,\r\n";

TEST(Localization, ReadsEveryLocaleAndQuotedCells) {
    Localization loc;
    std::string err;
    ASSERT_TRUE(loc.LoadFromText(kTable, "strings.csv", &err)) << err;
    // Three locales and a successful load mean the BOM was dropped, since the first header cell
    // would not equal "key" with it. Selecting "ja" further down likewise needs the carriage
    // return gone from the last header cell.
    ASSERT_EQ(loc.locales().size(), 3u);
    EXPECT_EQ(loc.selected(), "en");
    EXPECT_EQ(loc.Get("Greeting"), "Hello, friend");
    EXPECT_EQ(loc.Get("Quote"), "She said \"hi\"");
    EXPECT_EQ(loc.Get("TwoLines"), "one\ntwo");

    ASSERT_TRUE(loc.Select("id"));
    EXPECT_EQ(loc.Get("Save"), "Simpan");
    EXPECT_EQ(loc.Get("Greeting"), "Halo, teman");
    EXPECT_EQ(loc.Get("Quote"), "Dia bilang \"hai\"");
    EXPECT_EQ(loc.Get("Untranslated"), "Only English");  // an empty cell falls back to the first locale
    EXPECT_EQ(loc.Get("NoSuchKey"), "NoSuchKey");        // shows up on screen instead of a blank
    ASSERT_TRUE(loc.Select("ja"));
    EXPECT_EQ(loc.Get("Save"), "保存");
    EXPECT_EQ(loc.Get("TwoLines"), "one\ntwo");
}

// A name comes from the table's LocaleName row if its cell is filled, then from the built-in
// names, and last from the code itself. So "id" keeps its built-in name beside an empty cell, and
// "xx" is shown as "xx" until the row names it.
TEST(Localization, LocaleNamesFromTheTableOrBuiltIn) {
    Localization loc;
    ASSERT_TRUE(loc.LoadFromText("key,en,id,xx\nSave,Save,Simpan,Sv\n", "strings.csv"));
    EXPECT_EQ(loc.locales()[0].name, "English");
    EXPECT_EQ(loc.locales()[1].name, "Bahasa Indonesia");
    EXPECT_EQ(loc.locales()[2].name, "xx");
    ASSERT_TRUE(loc.LoadFromText("key,en,id,xx\nLocaleName,English (UK),,Xish\n", "strings.csv"));
    EXPECT_EQ(loc.locales()[0].name, "English (UK)");
    EXPECT_EQ(loc.locales()[1].name, "Bahasa Indonesia");
    EXPECT_EQ(loc.locales()[2].name, "Xish");
}

TEST(Localization, SelectTellsTheHookOnlyOfChanges) {
    Localization loc;
    ASSERT_TRUE(loc.LoadFromText(kTable, "strings.csv"));
    std::vector<std::string> stored;
    loc.onSelected = [&](const std::string& code) { stored.push_back(code); };
    // Taken before the calls that must change nothing. Selecting the current locale succeeds, yet
    // like an unknown code or index it leaves the revision alone and does not call the hook.
    const int rev = loc.revision();
    EXPECT_TRUE(loc.Select("en"));  // already selected
    EXPECT_FALSE(loc.Select("fr"));
    EXPECT_FALSE(loc.SelectIndex(7));
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(loc.revision(), rev);
    EXPECT_TRUE(loc.SelectIndex(2));
    EXPECT_EQ(stored, (std::vector<std::string>{"ja"}));
    EXPECT_EQ(loc.selectedIndex(), 2);
    EXPECT_GT(loc.revision(), rev);
    // A reload keeps the choice when the new table still has it.
    ASSERT_TRUE(loc.LoadFromText("key,en,ja\nSave,Save,保存\n", "strings.csv"));
    EXPECT_EQ(loc.selected(), "ja");
    ASSERT_TRUE(loc.LoadFromText("key,en\nSave,Save\n", "strings.csv"));
    // The chosen locale is gone from this table, so the selection falls back to the first one.
    EXPECT_EQ(loc.selected(), "en");
}

struct BrokenCase {
    const char* name;
    const char* csv;
    const char* message;  // expected to appear in the error, which also names file and line
};
// What the case is, in listings and in its name.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

const BrokenCase kBroken[] = {
    {"empty", "", "strings.csv:1: the table is empty"},
    {"no key header", "id,en\nSave,Save\n", "strings.csv:1: the first header cell must be \"key\""},
    {"no locales", "key\nSave\n", "strings.csv:1: expected at least one locale column"},
    {"empty locale code", "key,en,\nSave,Save,x\n", "strings.csv:1: header cell 3 is empty"},
    {"locale twice", "key,en,en\n", "strings.csv:1: locale \"en\" appears twice"},
    {"too few cells", "key,en,id\nSave,Save,Simpan\nLoad,Load\n", "strings.csv:3: 2 cells; expected 3"},
    {"too many cells", "key,en\nSave,Save,Simpan\n", "strings.csv:2: 3 cells; expected 2"},
    {"empty key", "key,en\n,Save\n", "strings.csv:2: the key cell is empty"},
    {"duplicate key", "key,en\nSave,Save\nLoad,Load\nSave,Keep\n",
     "strings.csv:4: key \"Save\" is already defined on line 2"},
    {"unterminated quote", "key,en\nSave,Save\nLoad,\"Load\nMore,More\n",
     "strings.csv:3: a quoted cell is not closed"},
    {"junk after quote", "key,en\nSave,\"Save\"d\n",
     "strings.csv:2: expected a comma or the end of the line"},
    {"stray quote", "key,en\nSave,Sa\"ve\n", "strings.csv:2: a quote inside an unquoted cell"},
    {"line count after multi-line cell", "key,en\nA,\"x\ny\"\nB\n", "strings.csv:4: 1 cells; expected 2"},
};

class LocalizationBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(LocalizationBroken, NamesFileLineAndWhatWasExpectedAndKeepsTheOldTable) {
    Localization loc;
    ASSERT_TRUE(loc.LoadFromText("key,en,id\nSave,Save,Simpan\n", "strings.csv"));
    // Moves away from the default locale, so that "Simpan" at the end proves that both the old
    // table and the old selection were kept.
    loc.Select("id");
    std::string err;
    EXPECT_FALSE(loc.LoadFromText(GetParam().csv, "strings.csv", &err));
    EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
    EXPECT_EQ(loc.Get("Save"), "Simpan");
    EXPECT_EQ(loc.selected(), "id");
}

INSTANTIATE_TEST_SUITE_P(Hostile, LocalizationBroken, testing::ValuesIn(kBroken), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "too few cells" becomes
    // "too_few_cells".
    std::string n = info.param.name;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(Localization, LoadsTheShippedTable) {
    render::Resources res(DRESSUP_CONTENT_DIR, nullptr);
    Localization loc;
    std::string err;
    ASSERT_TRUE(loc.Load(res, kLocaleTable, &err)) << err;
    // Lower bounds, so that adding a locale to the shipped table doesn't break the test.
    EXPECT_GE(loc.locales().size(), 3u);
    EXPECT_GE(loc.IndexOf("en"), 0);
    EXPECT_GE(loc.IndexOf("id"), 0);
    EXPECT_FALSE(loc.PreferredSystemLocale().empty());

    EXPECT_FALSE(loc.Load(res, "Locales/missing.csv", &err));
    EXPECT_EQ(err, "Locales/missing.csv: cannot read the locale table");
}

}  // namespace
}  // namespace ui
