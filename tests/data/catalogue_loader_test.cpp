/*
 * Checks the loader that turns a folder of CSV tables into a Catalogue: sound tables must come
 * back value for value, and broken ones must be refused with a message that names the file and the
 * rule. Tests that need a fault or a variation copy the fixture folder, change text in the copy
 * and load that, so the fixture itself stays as it is for the other tests. The table of breakages
 * drives one parameterised test, a row for each rule, and compares whole messages, line numbers
 * included. Rewording a message in the loader or moving a row in the fixture therefore means
 * updating the expected text here.
 */
#include "data/catalogue_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using data::Catalogue;
using ::testing::Contains;
using ::testing::IsEmpty;

// The folder comes from a macro that the build must define. Tests that change a table do so in a
// CatalogueCopy, as several of them load this folder directly and expect its exact contents.
const fs::path kFixture = fs::path(DRESSUP_TEST_DATA_DIR) / "catalogue";

// Binary mode hands the bytes over unchanged, so a BOM or CRLF in a table survives being edited. A
// file that can't be opened gives an empty string, which makes the search in Edit fail with its
// message.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copy of the sound fixture in a temporary folder, to break one file of it.
class CatalogueCopy {
  public:
    // mkdtemp overwrites the six X's in place and creates the folder, so it needs a writable
    // string and not a constant. The unique name keeps tests that run at the same time out of each
    // other's tables. The recursive copy then fills the folder that already exists.
    CatalogueCopy() {
        std::string tmpl = (fs::temp_directory_path() / "catalogue_test_XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        fs::copy(kFixture, dir_, fs::copy_options::recursive);
    }
    // A failed ASSERT leaves a test by an ordinary return, so the folder is removed then too.
    // Paths built from dir() must not be used after this object is gone.
    ~CatalogueCopy() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

    // Replaces the first `from` in the file with `to`; the fixture must contain `from`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadText(dir_ / file);
        const size_t at = text.find(from);
        // A fatal assertion can only stand in a void function, and it returns from Edit alone: the
        // file is not written and the calling test carries on. The recorded failure names the text
        // that the fixture no longer contains.
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        text.replace(at, from.size(), to);
        // Opening the stream truncates the old file, and the temporary closes it at the end of the
        // statement, so the whole text is on disk before a test calls the loader.
        std::ofstream(dir_ / file, std::ios::binary) << text;
    }

  private:
    fs::path dir_;
};

// Positions in both tables are category numbers: index 10 is the Shirt row of Code.csv and also
// the table read from Shirt.csv. The size checks are ASSERTs because the lines after them index
// into the vectors.
TEST(CatalogueLoader, SoundFixtureLoadsExactlyAsWritten) {
    Catalogue cat;
    std::vector<std::string> errors;
    ASSERT_TRUE(data::LoadCatalogue(kFixture, cat, errors)) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors, IsEmpty());

    // There are 25 rows because the reserved row 0 counts too. In the fixture a category's code is
    // its index times 1000, so index 24 has code 24000.
    ASSERT_EQ(cat.codeTable.dataArray.size(), 25u);
    EXPECT_EQ(cat.codeTable.dataArray[0].Id(), 0);
    EXPECT_EQ(cat.codeTable.dataArray[24].Id(), 24000);
    const data::CodeData& shirt = cat.codeTable.dataArray[10];
    EXPECT_EQ(shirt.Name(), "Shirt");
    EXPECT_EQ(shirt.Slot(), (std::vector<std::string>{"shirt", "shirt_arm_L", "shirt_arm_R"}));
    EXPECT_EQ(shirt.Numberofslots(), 3);
    // An empty slot cell must give an empty list, not a list holding one empty name.
    EXPECT_THAT(cat.codeTable.dataArray[22].Slot(), IsEmpty());

    // Entry 0 belongs to the reserved row and holds no items. It keeps its place so that the index
    // of a table stays equal to its category number.
    ASSERT_EQ(cat.equipTable.size(), 25u);
    EXPECT_THAT(cat.equipTable[0].dataArray, IsEmpty());
    EXPECT_THAT(cat.equipTable[5].dataArray, IsEmpty());  // Faceacc: header only
    EXPECT_EQ(cat.equipTable[1].WorksheetName, "Body");

    // BOM and CRLF in Body.csv; columns in another order and a quoted note column in Brow.csv.
    const auto& body = cat.equipTable[1].dataArray;
    // A BOM left in place would become part of the first header name, and that column would then
    // count as missing.
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[2].Id(), 1003);
    EXPECT_EQ(body[2].Adtype(), 2);
    EXPECT_EQ(body[2].Color(), "#A9745A");
    const auto& brow = cat.equipTable[2].dataArray;
    ASSERT_EQ(brow.size(), 3u);
    EXPECT_EQ(brow[1].Id(), 2002);
    EXPECT_EQ(brow[1].Adtype(), 1);
    // Brow goes from 2002 to 2004 and still loads, whereas a gap in Body or Pose is refused in the
    // cases further down.
    EXPECT_EQ(brow[2].Id(), 2004);

    // Rows keep file order, gaps and unknown ad types.
    std::vector<int> shirtIds;
    // The ids are gathered in the order they were read, so a loader that sorted its rows would
    // give 10001, 10002, 10005 and fail here.
    for (const auto& row : cat.equipTable[10].dataArray) shirtIds.push_back(row.Id());
    EXPECT_EQ(shirtIds, (std::vector<int>{10001, 10005, 10002}));
    EXPECT_EQ(cat.equipTable[13].dataArray[1].Adtype(), 7);

    const auto& pose = cat.equipTable[24].dataArray;
    ASSERT_EQ(pose.size(), 3u);
    EXPECT_EQ(pose[1].Aniname(), "pose_wave");
    // The frame is kept as the text of its cell, so "12" does not become "12.0" and "7.5" keeps
    // its fraction.
    EXPECT_EQ(pose[1].Aniframe(), "12");
    EXPECT_EQ(pose[2].Aniframe(), "7.5");
}

// Loads the content folder instead of the fixture, so a rule added to the loader is also tried on
// the demo tables. Pose is the last category, and its table serves as the sign that the set has
// been written; without it the test is skipped, not failed.
TEST(CatalogueLoader, DemoContentCatalogueIsSound) {
    const fs::path folder = fs::path(DRESSUP_CONTENT_DIR) / "Catalogue";
    if (!fs::exists(folder / "Pose.csv")) GTEST_SKIP() << "the demo category tables are not written yet";
    Catalogue cat;
    std::vector<std::string> errors;
    EXPECT_TRUE(data::LoadCatalogue(folder, cat, errors)) << ::testing::PrintToString(errors);
}

// The counterpart of the breakages: four changes in one copy that must raise no error. Backhair
// may lose its item 1, while Sidehair without 9001 is refused below, so the default item is a rule
// for certain categories only.
TEST(CatalogueLoader, VariationsTheGameToleratesStillLoad) {
    CatalogueCopy copy;
    copy.Edit("Backhair.csv", "8001,0\n", "");                      // no default item: none needed
    copy.Edit("Eye.csv", "3002,2\n", "3002,2,,\n");                 // empty trailing cells
    copy.Edit("Socks.csv", "id,adtype\n14001,0\n", "id,adtype\n");  // an empty table
    copy.Edit("Pose.csv", "pose_stand,0", " pose_stand , 0 ");      // spaces around values
    Catalogue cat;
    std::vector<std::string> errors;
    ASSERT_TRUE(data::LoadCatalogue(copy.dir(), cat, errors)) << ::testing::PrintToString(errors);
    // The fixture has two back hair rows, and removing 8001 leaves one.
    EXPECT_EQ(cat.equipTable[8].dataArray.size(), 1u);
    EXPECT_THAT(cat.equipTable[14].dataArray, IsEmpty());
    EXPECT_EQ(cat.equipTable[24].dataArray[0].Aniname(), "pose_stand");
}

TEST(CatalogueLoader, ColourwaysAndSleevelessOutersAreReadWhereGivenAndDefaultWhereNot) {
    CatalogueCopy copy;
    // Six colourways of one design beside a design of its own; the columns in any order.
    copy.Edit("Shirt.csv", "id,adtype\n10001,0\n10005,2\n10002,0",
              "design,id,adtype\n,10001,0\n10001,10005,2\n,10002,0\n10001,10003,0\n10001,10004,0\n"
              "10001,10006,1\n10001,10007,0");
    // Covers the three accepted forms of the flag: 1 is sleeveless, while 0 and an empty cell both
    // mean sleeved. Any other text, such as "yes", is refused in the cases below.
    copy.Edit("Outer.csv", "id,adtype\n11001,1", "id,adtype,sleeveless\n11001,1,1\n11002,0,0\n11003,0,");
    copy.Edit("Faceacc2.csv", "id,adtype\n6001,1", "id,adtype,excludes\n6001,1,Glasses\n6002,0,");
    Catalogue cat;
    std::vector<std::string> errors;
    ASSERT_TRUE(data::LoadCatalogue(copy.dir(), cat, errors)) << ::testing::PrintToString(errors);
    std::vector<int32_t> designs;
    for (const auto& row : cat.equipTable[10].dataArray) designs.push_back(row.Design());
    // A design's own row leaves the cell empty and reads as 0; it does not carry its own id. Rows
    // 10001 and 10002 thus give 0, and the other five give 10001, in file order.
    EXPECT_EQ(designs, (std::vector<int32_t>{0, 10001, 0, 10001, 10001, 10001, 10001}));
    const auto& outers = cat.equipTable[11].dataArray;
    ASSERT_EQ(outers.size(), 3u);
    EXPECT_TRUE(outers[0].Sleeveless());
    EXPECT_FALSE(outers[1].Sleeveless());
    EXPECT_FALSE(outers[2].Sleeveless());
    const auto& faces = cat.equipTable[6].dataArray;
    ASSERT_EQ(faces.size(), 2u);
    // The table names the category and the loader turns the name into its number: "Glasses"
    // becomes 21. An empty cell becomes 0, the reserved row's number, so it can stand for no
    // exclusion.
    EXPECT_EQ(faces[0].Excludes(), 21);
    EXPECT_EQ(faces[1].Excludes(), 0);

    // A table written before either column: every row its own design, every outer sleeved.
    Catalogue old;
    ASSERT_TRUE(data::LoadCatalogue(kFixture, old, errors));
    for (const auto& table : old.equipTable)
        for (const auto& row : table.dataArray) {
            EXPECT_EQ(row.Design(), 0) << row.Id();
            EXPECT_FALSE(row.Sleeveless()) << row.Id();
            EXPECT_EQ(row.Excludes(), 0) << row.Id();
        }
}

// A folder passes a plain test for existence and fails only when it is read, so the loader has to
// report that case itself. Both Code.csv and a category table are replaced, and the test asks for
// a false return with at least one message, whatever its wording.
TEST(CatalogueLoader, FolderWhereATableShouldBeIsAnErrorNotAnAbort) {
    CatalogueCopy copy;
    for (const char* file : {"Code.csv", "Shirt.csv"}) {
        // The file has to go first, as create_directories can't make a folder at a path that a
        // regular file occupies.
        fs::remove(copy.dir() / file);
        fs::create_directories(copy.dir() / file);
    }
    Catalogue cat;
    std::vector<std::string> errors;
    EXPECT_FALSE(data::LoadCatalogue(copy.dir(), cat, errors));
    EXPECT_FALSE(errors.empty());
}

// One way to break the fixture and the exact message it must cause. The name becomes part of the
// test's name, so it must be unique and made of letters and digits. The code tells a deletion by
// an empty `from`, which means that no case can use an empty `from` to insert text.
struct Breakage {
    const char* name;
    std::string file;
    std::string from, to;  // `to` replaces the first `from`; a null `from` deletes the file
    std::string message;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// Breakage. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

class BrokenCatalogue : public ::testing::TestWithParam<Breakage> {};

// The expected message must equal one of the errors in full, but others may stand beside it, since
// one edit can break more than one rule. The last two checks make loading all or nothing: although
// the other tables of the copy are sound, none of their rows may be left in the catalogue.
TEST_P(BrokenCatalogue, IsRefusedWithAMessageNamingTheRule) {
    const Breakage& b = GetParam();
    CatalogueCopy copy;
    if (b.from.empty())
        fs::remove(copy.dir() / b.file);
    else
        copy.Edit(b.file, b.from, b.to);

    Catalogue cat;
    std::vector<std::string> errors;
    EXPECT_FALSE(data::LoadCatalogue(copy.dir(), cat, errors));
    EXPECT_THAT(errors, Contains(b.message)) << ::testing::PrintToString(errors);
    EXPECT_THAT(cat.equipTable, IsEmpty());
    EXPECT_THAT(cat.codeTable.dataArray, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenCatalogue,
    ::testing::Values(
        // Columns and syntax.
        Breakage{"MissingColumn", "Pose.csv", "aniframe\n", "frame\n",
                 "Pose.csv:1: missing column \"aniframe\""},
        Breakage{"MissingBodyColour", "Body.csv", "adtype,color", "adtype,colour",
                 "Body.csv:1: missing column \"color\""},
        Breakage{"MissingCodeColumn", "Code.csv", "numberofslots", "slots",
                 "Code.csv:1: missing column \"numberofslots\""},
        Breakage{"MissingFile", "Glasses.csv", "", "",
                 "Glasses.csv: file not found (every category needs its table, at least the header line)"},
        Breakage{"UnclosedQuote", "Brow.csv", "\"plain, thin\"", "\"plain, thin",
                 "Brow.csv:2: the quoted cell starting here ends on line 3 with text after its closing \" "
                 "(is a \" missing?)"},
        Breakage{"StrayComma", "Pose.csv", "7.5", "7,5",
                 "Pose.csv:4: 5 cells, but the header names 4 columns (a stray comma?)"},
        // Numbers.
        Breakage{"NonNumericId", "Eye.csv", "3002,2", "3OO2,2",
                 "Eye.csv:3: id \"3OO2\" is not a whole number"},
        Breakage{"EmptyId", "Eye.csv", "3002,2", ",2", "Eye.csv:3: id is empty (expected a whole number)"},
        Breakage{"IdBeyond32Bits", "Eye.csv", "3002,2", "99999999999,2",
                 "Eye.csv:3: id \"99999999999\" is out of range (a 32-bit whole number)"},
        Breakage{"NonNumericAdtype", "Outer.csv", "11001,1", "11001,one",
                 "Outer.csv:2: adtype \"one\" is not a whole number"},
        Breakage{"DecimalId", "Mouth.csv", "4002,0", "4002.0,0",
                 "Mouth.csv:3: id \"4002.0\" is not a whole number"},
        // Codes.
        Breakage{"CodeTableShort", "Code.csv", "24000,Pose,,0\n", "", "Code.csv: expected 25 rows, found 24"},
        Breakage{"CodeTableLong", "Code.csv", "24000,Pose,,0\n", "24000,Pose,,0\n25000,Extra,,0\n",
                 "Code.csv: expected 25 rows, found 26"},
        Breakage{"DuplicateCodes", "Code.csv", "3000,Eye", "2000,Eye",
                 "Code.csv:5: id 2000 is already the code on line 4 (every category needs its own code)"},
        Breakage{"ReservedRowTakesACode", "Code.csv", "0,Reserved", "3000,Reserved",
                 "Code.csv:5: id 3000 is already the code on line 2 (every category needs its own code)"},
        Breakage{"CodeNotAThousand", "Code.csv", "5000,Faceacc", "5500,Faceacc",
                 "Code.csv:7: id 5500 is not a multiple of 1000"},
        Breakage{"NegativeCode", "Code.csv", "5000,Faceacc", "-5000,Faceacc",
                 "Code.csv:7: id -5000 is not a category code (a positive multiple of 1000)"},
        Breakage{"BodyCodeMoved", "Code.csv", "1000,Body", "25000,Body",
                 "Code.csv:3: id 25000: the Body category's code must be 1000"},
        Breakage{"MoreThanSixParts", "Code.csv", "10000,Shirt,shirt|shirt_arm_L|shirt_arm_R,3",
                 "10000,Shirt,a|b|c|d|e|f|g,7",
                 "Code.csv:12: numberofslots 7 is more than 6 (an item fills at most 6 slots)"},
        Breakage{"MorePartsThanSlotNames", "Code.csv", "11000,Outer,outer,1", "11000,Outer,outer,2",
                 "Code.csv:13: numberofslots 2 is more than the 1 name(s) in slot"},
        Breakage{"NegativeSlotCount", "Code.csv", "11000,Outer,outer,1", "11000,Outer,outer,-1",
                 "Code.csv:13: numberofslots -1 is negative"},
        Breakage{"EmptySlotName", "Code.csv", "shoes_L|shoes_R", "shoes_L||shoes_R",
                 "Code.csv:17: slot \"shoes_L||shoes_R\" has an empty name at position 2 (names are "
                 "separated by |)"},
        // Item ids.
        Breakage{"UidOutsideItsCategory", "Brow.csv", "2004", "3005",
                 "Brow.csv:4: id 3005 is not in category code 2000 (2001 to 2999)"},
        Breakage{"UidIsTheCodeItself", "Outer.csv", "11001,1", "11000,1",
                 "Outer.csv:2: id 11000 is not in category code 11000 (11001 to 11999)"},
        Breakage{"GapInBody", "Body.csv", "1002,0,#E8B896", "1003,0,#E8B896",
                 "Body.csv:3: id 1003 breaks the gap-free numbering (expected 1002)"},
        Breakage{"GapInPose", "Pose.csv", "24002,", "24004,",
                 "Pose.csv:3: id 24004 breaks the gap-free numbering (expected 24002)"},
        Breakage{"PoseOutOfOrder", "Pose.csv", "24001,0,pose_stand,0\n24002,0,pose_wave,12",
                 "24002,0,pose_wave,12\n24001,0,pose_stand,0",
                 "Pose.csv:2: id 24002 breaks the gap-free numbering (expected 24001)"},
        Breakage{"DuplicateUid", "Shirt.csv", "10002,0", "10005,0",
                 "Shirt.csv:4: id 10005 repeats line 3 (ids within a category must differ)"},
        Breakage{
            "DefaultItemMissing", "Sidehair.csv", "9001,0", "9002,0",
            "Sidehair.csv: no item 9001: item 1 is what a fresh character wears, so this category needs it"},
        Breakage{
            "DefaultCategoryEmpty", "Mouth.csv", "4001,0\n4002,0\n", "",
            "Mouth.csv: no item 4001: item 1 is what a fresh character wears, so this category needs it"},
        // Body and Pose columns.
        Breakage{"ColourDoesNotParse", "Body.csv", "#A9745A", "#A9745",
                 "Body.csv:4: color \"#A9745\" is not an HTML colour (#RGB, #RGBA, #RRGGBB or #RRGGBBAA)"},
        Breakage{"ColourMissing", "Body.csv", ",#E8B896", ",",
                 "Body.csv:3: color \"\" is not an HTML colour (#RGB, #RGBA, #RRGGBB or #RRGGBBAA)"},
        Breakage{"FrameNotANumber", "Pose.csv", "7.5", "x",
                 "Pose.csv:4: aniframe \"x\" is not a frame number (a decimal number, 0 or more)"},
        Breakage{"NegativeFrame", "Pose.csv", "7.5", "-2",
                 "Pose.csv:4: aniframe \"-2\" is not a frame number (a decimal number, 0 or more)"},
        Breakage{"AnimationUnnamed", "Pose.csv", "pose_stand", "",
                 "Pose.csv:2: aniname is empty (expected an animation of the character)"},
        // Colourways and the sleeveless outer.
        Breakage{"DesignNotInTable", "Shirt.csv", "id,adtype\n10001,0\n10005,2",
                 "id,adtype,design\n10001,0\n10005,2,10009",
                 "Shirt.csv:3: design 10009 is not an id of this table"},
        Breakage{"DesignOfAnotherCategory", "Shirt.csv", "id,adtype\n10001,0\n10005,2",
                 "id,adtype,design\n10001,0\n10005,2,11001",
                 "Shirt.csv:3: design 11001 is not an id of this table"},
        Breakage{"DesignIsAColourway", "Shirt.csv", "id,adtype\n10001,0\n10005,2\n10002,0",
                 "id,adtype,design\n10001,0\n10005,2,10001\n10002,0,10005",
                 "Shirt.csv:4: design 10005 is itself a colourway of 10001 (name the design's own row)"},
        Breakage{"DesignIsItself", "Shirt.csv", "id,adtype\n10001,0\n10005,2",
                 "id,adtype,design\n10001,0\n10005,2,10005",
                 "Shirt.csv:3: design 10005 is the row's own id (leave it empty for a design of its own)"},
        Breakage{"DesignNotANumber", "Shirt.csv", "id,adtype\n10001,0\n10005,2",
                 "id,adtype,design\n10001,0\n10005,2,tee",
                 "Shirt.csv:3: design \"tee\" is not a whole number"},
        Breakage{
            "HairHasNoColourways", "Sidehair.csv", "id,adtype\n9001,0", "id,adtype,design\n9001,0,9002",
            "Sidehair.csv:2: design is filled in, but a hair item has no colourways (the player picks its "
            "colour)"},
        Breakage{"TooManyColourways", "Shirt.csv", "id,adtype\n10001,0\n10005,2\n10002,0",
                 "id,adtype,design\n10001,0\n10005,2,10001\n10002,0,10001\n10003,0,10001\n10004,0,10001\n"
                 "10006,0,10001\n10007,0,10001\n10008,0,10001\n10009,0,10001",
                 "Shirt.csv:10: design 10001 has more than 8 colourways (the side panel shows 8)"},
        Breakage{
            "ExcludesNoCategory", "Faceacc2.csv", "id,adtype\n6001,1",
            "id,adtype,excludes\n6001,1,Sunglasses",
            "Faceacc2.csv:2: excludes \"Sunglasses\" is not another wearable category (Brow to Glasses)"},
        Breakage{"ExcludesItsOwnCategory", "Faceacc2.csv", "id,adtype\n6001,1",
                 "id,adtype,excludes\n6001,1,Faceacc2",
                 "Faceacc2.csv:2: excludes \"Faceacc2\" is not another wearable category (Brow to Glasses)"},
        Breakage{
            "ExcludesWhatIsNotWorn", "Faceacc2.csv", "id,adtype\n6001,1",
            "id,adtype,excludes\n6001,1,Background",
            "Faceacc2.csv:2: excludes \"Background\" is not another wearable category (Brow to Glasses)"},
        Breakage{"SleevelessNotAFlag", "Outer.csv", "id,adtype\n11001,1", "id,adtype,sleeveless\n11001,1,yes",
                 "Outer.csv:2: sleeveless \"yes\" is neither 1 nor 0 (nor empty)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueLoader, ManyBrokenRowsGiveAFewMessagesAndACount) {
    CatalogueCopy copy;
    std::string rows = "id,adtype\n";
    for (int i = 1; i <= 40; ++i) rows += std::to_string(3000 + i) + ",bad\n";
    std::ofstream(copy.dir() / "Eye.csv", std::ios::binary) << rows;
    Catalogue cat;
    std::vector<std::string> errors;
    EXPECT_FALSE(data::LoadCatalogue(copy.dir(), cat, errors));
    ASSERT_EQ(errors.size(), 13u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors.front(), "Eye.csv:2: adtype \"bad\" is not a whole number");
    EXPECT_EQ(errors.back(), "Eye.csv: 28 more problem(s) like the ones above");
}

// An error in one table must not keep the loader from reading the next. The list is compared as a
// whole, which fixes two more things: messages follow category order, Brow before Pose, and a
// missing column gives a single message with none for the rows beneath it.
TEST(CatalogueLoader, EveryBrokenFileIsReportedInOneRun) {
    CatalogueCopy copy;
    copy.Edit("Brow.csv", "2004", "3005");
    copy.Edit("Pose.csv", "aniframe\n", "frame\n");
    Catalogue cat;
    std::vector<std::string> errors;
    EXPECT_FALSE(data::LoadCatalogue(copy.dir(), cat, errors));
    EXPECT_EQ(errors,
              (std::vector<std::string>{"Brow.csv:4: id 3005 is not in category code 2000 (2001 to 2999)",
                                        "Pose.csv:1: missing column \"aniframe\""}));
}

}  // namespace
