#include "platform/engine/csv.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::CsvDocument;
using engine::CsvError;

using Rows = std::vector<std::vector<std::string>>;

struct SoundCase {
    const char* name;
    std::string text;
    std::vector<std::string> header;
    Rows rows;
    std::vector<int> lines;
};

Rows AllRows(const CsvDocument& doc) {
    Rows rows;
    for (size_t r = 0; r < doc.RowCount(); ++r) {
        rows.emplace_back();
        for (size_t c = 0; c < doc.CellCount(r); ++c) rows.back().emplace_back(doc.Cell(r, c));
    }
    return rows;
}

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class CsvReads : public ::testing::TestWithParam<SoundCase> {};

TEST_P(CsvReads, CellsAndLines) {
    const SoundCase& c = GetParam();
    CsvDocument doc;
    CsvError error;
    ASSERT_TRUE(doc.Parse(c.text, error)) << error.line << ": " << error.message;
    EXPECT_EQ(std::vector<std::string>(doc.header().begin(), doc.header().end()), c.header);
    EXPECT_EQ(AllRows(doc), c.rows);
    std::vector<int> lines;
    for (size_t r = 0; r < doc.RowCount(); ++r) lines.push_back(doc.Line(r));
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CsvReads,
    ::testing::Values(
        SoundCase{
            "Plain", "id,adtype\n1001,0\n1002,2\n", {"id", "adtype"}, {{"1001", "0"}, {"1002", "2"}}, {2, 3}},
        SoundCase{"NoFinalNewline", "id,adtype\n1001,0", {"id", "adtype"}, {{"1001", "0"}}, {2}},
        SoundCase{"CrLf",
                  "id,adtype\r\n1001,0\r\n1002,2\r\n",
                  {"id", "adtype"},
                  {{"1001", "0"}, {"1002", "2"}},
                  {2, 3}},
        SoundCase{"ByteOrderMark", "\xEF\xBB\xBFid,adtype\n1001,0\n", {"id", "adtype"}, {{"1001", "0"}}, {2}},
        SoundCase{"QuotedCommaAndQuote",
                  "id,name\n1,\"a, b\"\n2,\"say \"\"hi\"\"\"\n3,\"\"\n",
                  {"id", "name"},
                  {{"1", "a, b"}, {"2", "say \"hi\""}, {"3", ""}},
                  {2, 3, 4}},
        SoundCase{"LineBreakInsideQuotes",
                  "id,name\n1,\"two\nlines\"\n2,x\n",
                  {"id", "name"},
                  {{"1", "two\nlines"}, {"2", "x"}},
                  {2, 4}},
        SoundCase{"BlankLinesAreNoRecords", "id\n\n1\r\n\r\n2\n\n", {"id"}, {{"1"}, {"2"}}, {3, 5}},
        SoundCase{"SpacesOnlyLinesAreNoRecords", "\t\nid\n  \n1\n \t \r\n", {"id"}, {{"1"}}, {4}},
        SoundCase{"QuotedEmptyCellIsARecord", "id\n\"\"\n", {"id"}, {{""}}, {2}},
        SoundCase{"RaggedRows",
                  "a,b,c\n1\n1,2,3,4\n,,\n",
                  {"a", "b", "c"},
                  {{"1"}, {"1", "2", "3", "4"}, {"", "", ""}},
                  {2, 3, 4}},
        SoundCase{"HeaderSpacesTrimmed", " id , adtype\n1, 2\n", {"id", "adtype"}, {{"1", " 2"}}, {2}},
        SoundCase{"QuotedLineBreakCrLf",
                  "id,name\r\n1,\"two\r\nlines\"\r\n2,x\r\n",
                  {"id", "name"},
                  {{"1", "two\r\nlines"}, {"2", "x"}},
                  {2, 4}},
        SoundCase{"TrailingCommaAtTheEnd", "a,b\n1,", {"a", "b"}, {{"1", ""}}, {2}},
        SoundCase{"LoneCarriageReturnEndsARecord", "id\r1\r2", {"id"}, {{"1"}, {"2"}}, {2, 3}},
        SoundCase{"HeaderOnly", "id,adtype\n", {"id", "adtype"}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Csv, ColumnsAreFoundByName) {
    CsvDocument doc;
    CsvError error;
    ASSERT_TRUE(doc.Parse("adtype,note,id\n2,x,1001\n", error));
    EXPECT_EQ(doc.ColumnIndex("id"), 2);
    EXPECT_EQ(doc.ColumnIndex("adtype"), 0);
    EXPECT_EQ(doc.ColumnIndex("color"), -1);
    EXPECT_EQ(doc.Cell(0, size_t(doc.ColumnIndex("id"))), "1001");
    EXPECT_EQ(doc.Cell(0, 7), "");  // beyond the record
}

// Callers name the header's line in their own messages, and the repeated column in their own terms.
TEST(Csv, HeaderLineAndRepeatedColumnName) {
    CsvDocument doc;
    CsvError error;
    ASSERT_TRUE(doc.Parse("\n \nkey,en\nSave,Save\n", error));
    EXPECT_EQ(doc.HeaderLine(), 3);
    EXPECT_EQ(doc.Line(0), 4);
    ASSERT_FALSE(doc.Parse("key,en,en\n", error));
    EXPECT_EQ(error.column, "en");
}

struct BrokenCase {
    const char* name;
    std::string text;
    int line;
    std::string message;
    engine::CsvError::Kind kind = engine::CsvError::Syntax;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class CsvRefuses : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(CsvRefuses, NamesTheLine) {
    const BrokenCase& c = GetParam();
    CsvDocument doc;
    CsvError error;
    ASSERT_FALSE(doc.Parse(c.text, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.message, c.message);
    EXPECT_EQ(error.kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, CsvRefuses,
    ::testing::Values(
        BrokenCase{"Empty", "", 1, "the table is empty: its first line must name the columns",
                   CsvError::Empty},
        BrokenCase{"OnlyBlankLines", "\xEF\xBB\xBF\r\n \n", 1,
                   "the table is empty: its first line must name the columns", CsvError::Empty},
        BrokenCase{"UnclosedQuote", "id,name\n1,x\n2,\"never\nclosed\n", 3,
                   "a quoted cell is not closed (a \" is missing)"},
        BrokenCase{
            "TextAfterClosingQuote", "id,name\n1,\"a\"b\n", 2,
            "expected a comma or the end of the line after the closing \" of a quoted cell (write \"\" "
            "for a quote)"},
        BrokenCase{
            "QuoteLostOverLines", "id,name\n1,\"a\n2,\"b\"\n", 2,
            "the quoted cell starting here ends on line 3 with text after its closing \" (is a \" missing?)"},
        BrokenCase{"QuoteAtTheEnd", "id\n\"", 2, "a quoted cell is not closed (a \" is missing)"},
        BrokenCase{"QuoteInsideUnquotedCell", "id,name\n1,\"ok\"\n2,say \"hi\"\n", 3,
                   "a quote inside an unquoted cell (put the whole cell in quotes and double the quote)"},
        BrokenCase{"SpaceBeforeOpeningQuote", "id,name\n1, \"a, b\"\n", 2,
                   "a quote inside an unquoted cell (put the whole cell in quotes and double the quote)"},
        BrokenCase{"DuplicateColumn", "\nid,adtype, id\n", 2, "column \"id\" appears twice in the header",
                   CsvError::RepeatedColumn}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
