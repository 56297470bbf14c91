#include "platform/engine/csv.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

bool IsRecordEnd(char c) { return c == '\n' || c == '\r'; }

CsvError SyntaxError(int line, std::string message) {
    return {.kind = CsvError::Syntax, .line = line, .message = std::move(message), .column = {}};
}

// Walks the text one cell at a time, counting lines. Quoted cells are unescaped in place: a cell
// only ever shrinks, so the write position never overtakes the reader.
struct CellReader {
    char* p;
    char* const end;
    int line = 1;

    // The quoted cell at p (p on its opening quote); false with the error when it is broken.
    bool Quoted(std::string_view& cell, CsvError& error) {
        const int cellLine = line;
        char* const start = ++p;
        char* out = start;
        for (;;) {
            if (p == end) {
                error = SyntaxError(cellLine, "a quoted cell is not closed (a \" is missing)");
                return false;
            }
            if (*p == '"') {
                if (p + 1 < end && p[1] == '"') {
                    *out++ = '"';
                    p += 2;
                    continue;
                }
                ++p;
                break;
            }
            if (*p == '\n') ++line;
            *out++ = *p++;
        }
        if (p < end && *p != ',' && !IsRecordEnd(*p)) {
            // A cell that ran over lines most likely lost its closing quote where it began.
            if (cellLine == line)
                error = SyntaxError(line,
                                    "expected a comma or the end of the line after the closing \" of a "
                                    "quoted cell (write \"\" for a quote)");
            else
                error = SyntaxError(cellLine, "the quoted cell starting here ends on line " +
                                                  std::to_string(line) +
                                                  " with text after its closing \" (is a \" missing?)");
            return false;
        }
        cell = {start, size_t(out - start)};
        return true;
    }

    // The unquoted cell at p; false when a quote stands inside it, which is a quoted cell gone wrong.
    bool Plain(std::string_view& cell, CsvError& error) {
        char* const start = p;
        while (p < end && *p != ',' && !IsRecordEnd(*p)) {
            if (*p == '"') {
                error = SyntaxError(line,
                                    "a quote inside an unquoted cell (put the whole cell in quotes and "
                                    "double the quote)");
                return false;
            }
            ++p;
        }
        cell = {start, size_t(p - start)};
        return true;
    }

    // Past the comma after a cell (true), or past the end of the record (false).
    bool NextCell() {
        if (p < end && *p == ',') {
            ++p;
            return true;
        }
        if (p < end && *p == '\r') ++p;
        if (p < end && *p == '\n') ++p;
        ++line;
        return false;
    }
};

}  // namespace

bool CsvDocument::Parse(std::string text, CsvError& error) {
    text_ = std::move(text);
    header_.clear();
    cells_.clear();
    rowStart_.clear();
    rowLines_.clear();
    headerLine_ = 0;

    CellReader in{.p = text_.data(), .end = text_.data() + text_.size()};
    if (text_.size() >= 3 && text_.compare(0, 3, "\xEF\xBB\xBF") == 0) in.p += 3;

    bool haveHeader = false;
    while (in.p < in.end) {
        const int recordLine = in.line;
        const size_t first = cells_.size();
        bool lastCellQuoted = false;
        do {
            std::string_view cell;
            lastCellQuoted = in.p < in.end && *in.p == '"';
            if (!(lastCellQuoted ? in.Quoted(cell, error) : in.Plain(cell, error))) return false;
            cells_.push_back(cell);
        } while (in.NextCell());

        if (cells_.size() - first == 1 && TrimCell(cells_[first]).empty() && !lastCellQuoted) {
            cells_.resize(first);  // a blank line is no record
            continue;
        }
        if (!haveHeader) {
            for (size_t i = first; i < cells_.size(); ++i) {
                const std::string_view name = TrimCell(cells_[i]);
                if (!name.empty() && std::find(header_.begin(), header_.end(), name) != header_.end()) {
                    error = {.kind = CsvError::RepeatedColumn,
                             .line = recordLine,
                             .message = "column \"" + std::string(name) + "\" appears twice in the header",
                             .column = std::string(name)};
                    return false;
                }
                header_.push_back(name);
            }
            cells_.resize(first);
            haveHeader = true;
            headerLine_ = recordLine;
            continue;
        }
        rowStart_.push_back(uint32_t(first));
        rowLines_.push_back(recordLine);
    }
    if (!haveHeader) {
        error = {.kind = CsvError::Empty,
                 .line = 1,
                 .message = "the table is empty: its first line must name the columns",
                 .column = {}};
        return false;
    }
    rowStart_.push_back(uint32_t(cells_.size()));
    return true;
}

int CsvDocument::ColumnIndex(std::string_view name) const {
    auto it = std::find(header_.begin(), header_.end(), name);
    return it == header_.end() ? -1 : int(it - header_.begin());
}

}  // namespace engine
