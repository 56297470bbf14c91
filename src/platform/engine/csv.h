#pragma once
// The CSV reader of every table content authors export from their spreadsheets: the catalogue, the
// locale table and the tables the content generator draws from.
//
// Reads RFC 4180 text as spreadsheets write it: cells separated by commas, records by LF or CRLF,
// quoted cells ("a, b", "say ""hi""") that may hold commas, quotes and line breaks, an optional UTF-8
// byte-order mark. The first record is the header; columns are found by name, so authors may order
// and add columns freely. Lines with nothing on them but spaces and tabs are not records.
//
// The document owns its text and every cell is a view into it (quoted cells are unescaped in place),
// so parsing allocates only the cell index.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvError {
    // What broke, for a caller that words the two table-level faults in its own table's terms.
    enum Kind {
        Syntax,          // a quote out of place; `message` says which
        Empty,           // no record at all, so no header
        RepeatedColumn,  // two header cells of one name; `column` is the name
    } kind = Syntax;
    int line = 0;  // 1-based line of the file
    std::string message;
    std::string column;
};

// Without the spaces and tabs around it, as authors often leave them after a comma.
inline std::string_view TrimCell(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

class CsvDocument {
  public:
    CsvDocument() = default;
    // Cells point into the owned text, which a copy or move could relocate.
    CsvDocument(const CsvDocument&) = delete;
    CsvDocument& operator=(const CsvDocument&) = delete;

    // False, with the first error in `error`, for an unterminated quoted cell, text after a closing
    // quote, a quote inside an unquoted cell, a missing header or two columns of the same name.
    bool Parse(std::string text, CsvError& error);

    const std::vector<std::string_view>& header() const { return header_; }
    // The file line of the header (after any blank lines before it).
    int HeaderLine() const { return headerLine_; }
    // Position of the header cell named `name` (spaces around header cells do not count), -1 if none.
    int ColumnIndex(std::string_view name) const;

    // Data records, the header not counted.
    size_t RowCount() const { return rowLines_.size(); }
    // Cells the record actually has; it may have fewer or more than the header.
    size_t CellCount(size_t row) const { return rowStart_[row + 1] - rowStart_[row]; }
    // The cell's text; empty when the record is shorter than the column.
    std::string_view Cell(size_t row, size_t column) const {
        return column < CellCount(row) ? cells_[rowStart_[row] + column] : std::string_view{};
    }
    // The file line on which the record starts.
    int Line(size_t row) const { return rowLines_[row]; }

  private:
    std::string text_;
    std::vector<std::string_view> header_;
    std::vector<std::string_view> cells_;
    std::vector<uint32_t> rowStart_;  // RowCount() + 1 entries into cells_
    std::vector<int> rowLines_;
    int headerLine_ = 0;
};

}  // namespace engine
