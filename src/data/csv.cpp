/*
 * Cuts the text into cells in one pass of a raw pointer, collecting views in a flat list where a
 * row is just a start offset. The header goes through the same list, then moves to its own vector
 * and leaves the list. A closing offset is added only on success, so rows may be read only after
 * Parse returned true.
 */
#include "data/csv.h"

#include <algorithm>
#include <string>

namespace data {
namespace {

bool IsRecordEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

bool CsvDocument::Parse(std::string text, CsvError& error) {
    // The old cells are views into the old text, so everything is cleared before the new text is
    // cut and a document can be parsed again.
    text_ = std::move(text);
    header_.clear();
    cells_.clear();
    rowStart_.clear();
    rowLines_.clear();

    char* p = text_.data();
    char* const end = p + text_.size();
    // Left in place, the byte-order mark would become part of the first column's name and a lookup
    // of that column would fail.
    if (text_.size() >= 3 && text_.compare(0, 3, "\xEF\xBB\xBF") == 0) p += 3;

    int line = 1;
    bool haveHeader = false;
    while (p < end) {
        const int recordLine = line;
        const size_t first = cells_.size();
        bool lastCellQuoted = false;
        for (;;) {
            lastCellQuoted = p < end && *p == '"';
            if (lastCellQuoted) {
                // Unescape in place: the cell only ever shrinks, so it never overtakes the reader.
                const int cellLine = line;
                char* const start = ++p;
                char* out = start;
                for (;;) {
                    if (p == end) {
                        error = {cellLine, "a quoted cell is not closed (a \" is missing)"};
                        return false;
                    }
                    if (*p == '"') {
                        // A doubled quote is tested before a closing one: "say ""hi""" yields say
                        // "hi", two characters shorter than its source between the outer quotes.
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
                        error = {line, "text after the closing \" of a quoted cell (write \"\" for a quote)"};
                    else
                        error = {cellLine, "the quoted cell starting here ends on line " +
                                               std::to_string(line) +
                                               " with text after its closing \" (is a \" missing?)"};
                    return false;
                }
                cells_.emplace_back(start, size_t(out - start));
            } else {
                char* const start = p;
                while (p < end && *p != ',' && !IsRecordEnd(*p)) ++p;
                cells_.emplace_back(start, size_t(p - start));
            }
            // A comma promises another cell even at the end of the text, so "a,b," gives three
            // cells, the last one empty.
            if (p < end && *p == ',') {
                ++p;
                continue;
            }
            // CR, LF and CRLF each end one record; taking CR first makes CRLF count as one line.
            if (p < end && *p == '\r') ++p;
            if (p < end && *p == '\n') ++p;
            ++line;
            break;
        }

        if (cells_.size() - first == 1 && cells_[first].empty() && !lastCellQuoted) {
            cells_.resize(first);  // an empty line is no record
            continue;
        }
        if (!haveHeader) {
            for (size_t i = first; i < cells_.size(); ++i) {
                const std::string_view name = TrimCell(cells_[i]);
                // Blank names may repeat, and they keep their place so that header positions match
                // cell positions in the rows.
                if (!name.empty() && std::find(header_.begin(), header_.end(), name) != header_.end()) {
                    error = {recordLine, "column \"" + std::string(name) + "\" appears twice in the header"};
                    return false;
                }
                header_.push_back(name);
            }
            cells_.resize(first);
            haveHeader = true;
            continue;
        }
        rowStart_.push_back(uint32_t(first));
        rowLines_.push_back(recordLine);
    }
    if (!haveHeader) {
        error = {1, "the file is empty: the first line must name the columns"};
        return false;
    }
    // CellCount subtracts neighbouring offsets, so the last row needs this one after it.
    rowStart_.push_back(uint32_t(cells_.size()));
    return true;
}

int CsvDocument::ColumnIndex(std::string_view name) const {
    auto it = std::find(header_.begin(), header_.end(), name);
    return it == header_.end() ? -1 : int(it - header_.begin());
}

}  // namespace data
