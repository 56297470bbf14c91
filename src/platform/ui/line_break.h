#pragma once
// Where a line of text may end, for the languages the game ships: Latin-script lines break at
// spaces (and after a hyphen or a slash inside a word); Japanese, which has no spaces, breaks
// between phrases (a run of kanji, katakana or digits with the kana that follow it, such as
// "コーデを" or "保存しますか？") and after its punctuation, and never so that a line starts with a
// small kana, the long-vowel mark, a closing bracket or 。、？！, nor ends with an opening bracket.
// A zero-width space (U+200B) in a table's text marks a place an author wants a break allowed.
//
// A phrase (or word) wider than the whole line is cut where the line ends, moved back a character
// or two so that the cut still keeps those rules.
#include <cstddef>
#include <span>
#include <vector>

namespace ui {

// Neither may start a line: closing brackets and punctuation, small kana, ー and the iteration marks.
bool IsLineStartForbidden(char32_t c);
// May not end a line: opening brackets and quotation marks.
bool IsLineEndForbidden(char32_t c);
// True when a line may end between `before` and `after` (a space before a break stays on the
// line it ends and is not drawn).
bool MayBreakBetween(char32_t before, char32_t after);

// One line: the characters [begin, end) it draws (trailing spaces and the "\n" left out).
struct LineSpan {
    std::size_t begin, end;
    bool operator==(const LineSpan&) const = default;
};

// Greedy breaking in one pass: `chars[i]` is `widths[i]` pixels wide; every line is at most
// `width` pixels (0: no limit) unless a single character is wider; "\n" always ends a line.
std::vector<LineSpan> BreakLines(std::span<const char32_t> chars, std::span<const int> widths, int width);

}  // namespace ui
