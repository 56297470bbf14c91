// Line breaking by the rules of each language, on characters one unit wide (a space too), so each
// case reads as "this text in a box this many characters wide gives these lines".
#include "platform/ui/line_break.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u32string FromUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra ? c & (0x3F >> extra) : c;
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
        out += cp;
        i += std::size_t(extra) + 1;
    }
    return out;
}

std::string ToUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)),
                out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The lines joined with "/".
std::string Broken(const std::string& text, int width) {
    const std::u32string chars = FromUtf8(text);
    const std::vector<int> widths(chars.size(), 1);
    std::string out;
    for (const ui::LineSpan& l : ui::BreakLines(chars, widths, width)) {
        if (!out.empty()) out += "/";
        out += ToUtf8(chars.substr(l.begin, l.end - l.begin));
    }
    return out;
}

struct Case {
    const char* text;
    int width;
    const char* lines;
};

class LineBreaking : public testing::TestWithParam<Case> {};

TEST_P(LineBreaking, GivesTheLinesTheLanguageAllows) {
    const Case c = GetParam();
    EXPECT_EQ(Broken(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreaking,
    testing::Values(
        // Latin script: at spaces, which do not stay at the line's end; a word too long is cut.
        Case{"Keluar tanpa menyimpan", 14, "Keluar tanpa/menyimpan"},
        Case{"Keluar tanpa menyimpan", 40, "Keluar tanpa menyimpan"}, Case{"xxxxxxxxxx", 4, "xxxx/xxxx/xx"},
        Case{"xx\nxx xx", 10, "xx/xx xx"}, Case{"one   two", 4, "one/two"},
        Case{"well-known", 7, "well-/known"},
        // A katakana word stays whole: not "アイテ/ム".
        Case{"新しいアイテム！", 6, "新しい/アイテム！"},
        // A verb and its endings stay whole: not "あり/ません".
        Case{"広告の準備ができていません。", 12, "広告の/準備ができていません。"},
        // The question mark stays with its phrase: not "か/？" nor "？" alone.
        Case{"このコーデを保存しますか？", 7, "このコーデを/保存しますか？"},
        Case{"このコーデを保存しますか？", 6, "このコーデを/保存します/か？"},
        // A phrase longer than the line is cut, never before a small kana, ー or 。.
        Case{"チョコレートケーキ", 4, "チョコ/レート/ケーキ"}, Case{"ショッピング", 3, "ショッ/ピング"},
        Case{"あいう。", 3, "あい/う。"},
        // No line ends with an opening bracket, nor starts with a closing one.
        Case{"「保存」して", 4, "「保存」/して"}, Case{"保存「ボタン」", 5, "保存/「ボタン」"},
        // Digits belong to the noun beside them.
        Case{"チケットを1枚使いました。", 8, "チケットを/1枚使いました。"},
        // An author's zero-width space allows a break inside a phrase.
        Case{"ヘア\u200Bアクセ", 3, "ヘア\u200B/アクセ"}, Case{"", 5, ""}));

TEST(LineBreakRules, SmallKanaTheLongMarkAndClosingMarksNeverStartALine) {
    for (const char* c : {"ゃ", "ッ", "ー", "。", "、", "？", "！", "」", "』", "）", "々"})
        EXPECT_TRUE(ui::IsLineStartForbidden(FromUtf8(c)[0])) << c;
    for (const char* c : {"「", "『", "（", "("}) EXPECT_TRUE(ui::IsLineEndForbidden(FromUtf8(c)[0])) << c;
    for (const char* c : {"ア", "あ", "字", "a"}) {
        EXPECT_FALSE(ui::IsLineStartForbidden(FromUtf8(c)[0])) << c;
        EXPECT_FALSE(ui::IsLineEndForbidden(FromUtf8(c)[0])) << c;
    }
}

}  // namespace
