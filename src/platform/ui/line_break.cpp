#include "platform/ui/line_break.h"

#include <string_view>

namespace ui {

namespace {

constexpr char32_t kZeroWidthSpace = 0x200B;

bool In(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// Punctuation that ends a phrase: a break may follow it.
constexpr std::u32string_view kClosing =
    U")]},.!?:;%\u2019\u201D\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301E\u301F"
    U"\u30FB\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF63\uFF64\u2025\u2026";
// Inside a word, but never first on a line: small kana, the long-vowel mark, iteration marks.
constexpr std::u32string_view kSmall =
    U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
    U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FC"
    U"\u3005\u309D\u309E\u30FD\u30FE\uFF70";
constexpr std::u32string_view kOpening =
    U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08\uFF3B\uFF5B\uFF5F\uFF62";

enum class Script { Space, Latin, Hiragana, Katakana, Ideograph, Other };

Script ScriptOf(char32_t c) {
    if (c == ' ' || c == '\t') return Script::Space;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
        (c >= 0xC0 && c <= 0x24F) || (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
        (c >= 0xFF41 && c <= 0xFF5A))
        return Script::Latin;
    if (c >= 0x3041 && c <= 0x309F) return Script::Hiragana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return Script::Katakana;
    if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF) ||
        c == 0x3005 || c == 0x3006)
        return Script::Ideograph;
    return Script::Other;
}

bool IsJapanese(Script s) { return s == Script::Hiragana || s == Script::Katakana || s == Script::Ideograph; }

}  // namespace

bool IsLineStartForbidden(char32_t c) { return In(kClosing, c) || In(kSmall, c); }
bool IsLineEndForbidden(char32_t c) { return In(kOpening, c); }

bool MayBreakBetween(char32_t before, char32_t after) {
    if (after == ' ' || after == '\t' || after == '\n') return false;  // spaces hang at the line's end
    if (before == ' ' || before == '\t' || before == kZeroWidthSpace) return true;
    if (IsLineStartForbidden(after) || IsLineEndForbidden(before)) return false;
    Script a = ScriptOf(before), b = ScriptOf(after);
    if (!IsJapanese(a) && !IsJapanese(b))
        return a == Script::Latin && b == Script::Latin
                   ? false
                   : before == '-' || before == '/' || In(kClosing, before);
    // Punctuation closes a phrase; an opening bracket starts one.
    if (In(kClosing, before) || IsLineEndForbidden(after)) return true;
    // Digits and Latin words beside Japanese belong to the noun they stand in ("1枚", "dressupの").
    if (a == Script::Latin || a == Script::Other) a = Script::Ideograph;
    if (b == Script::Latin || b == Script::Other) b = Script::Ideograph;
    // A phrase is a content word (kanji, katakana) with the kana that follow it: it ends where
    // kana give way to a new content word, or where kanji run into a katakana word.
    if (a == Script::Hiragana) return b != Script::Hiragana;
    return a == Script::Ideograph && b == Script::Katakana;
}

std::vector<LineSpan> BreakLines(std::span<const char32_t> chars, std::span<const int> widths, int width) {
    std::vector<LineSpan> lines;
    const std::size_t n = chars.size();
    const auto endLine = [&](std::size_t from, std::size_t to) {
        while (to > from && (chars[to - 1] == ' ' || chars[to - 1] == '\t')) --to;
        lines.push_back({from, to});
    };
    constexpr std::size_t kNone = std::size_t(-1);
    std::size_t start = 0, lastBreak = kNone;
    long lineWidth = 0, widthBeforeBreak = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = chars[i];
        if (c == '\n') {
            endLine(start, i);
            start = i + 1;
            lineWidth = 0;
            lastBreak = kNone;
            continue;
        }
        if (i > start && MayBreakBetween(chars[i - 1], c)) {
            lastBreak = i;
            widthBeforeBreak = lineWidth;
        }
        const bool hangs = c == ' ' || c == '\t';
        while (width > 0 && !hangs && i > start && lineWidth + widths[i] > width) {
            if (lastBreak != kNone && lastBreak > start) {
                endLine(start, lastBreak);
                start = lastBreak;
                lineWidth -= widthBeforeBreak;
            } else {
                // No place to break on this line: cut before this character, or a little earlier
                // so that the next line does not start with a small kana or "。".
                std::size_t cut = i;
                while (cut > start + 1 &&
                       (IsLineStartForbidden(chars[cut]) || IsLineEndForbidden(chars[cut - 1])))
                    --cut;
                endLine(start, cut);
                lineWidth = 0;
                for (std::size_t k = cut; k < i; ++k) lineWidth += widths[k];
                start = cut;
            }
            lastBreak = kNone;
        }
        lineWidth += widths[i];
    }
    endLine(start, n);
    return lines;
}

}  // namespace ui
