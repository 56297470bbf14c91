// The browser build's from_chars / to_chars for floats stand in for the standard library's there;
// here both are at hand, so every answer is held to the standard one. The outfit record and the
// catalogue read and write floats through them: a different text would change a stored record.
#include "platform/engine/web_compat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

template <class T>
std::string StdText(T v) {
    // Large enough for the shortest form of a float or double, so the error code is not looked at
    // here.
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
template <class T>
std::string CompatText(T v) {
    char buf[64];
    const auto r = dressup_web::ToChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc{});
    return std::string(buf, r.ptr);
}

TEST(WebCompat, ToCharsWritesTheShortestTextTheStandardWrites) {
    // Covers signed zero, values around the change from plain to exponent notation, the largest
    // finite float, the smallest subnormal (1e-45) and infinity.
    const float cases[] = {0.f,         -0.f,          1.f,        -1.f,
                           0.1f,        1.1131762f,    1.4418154f, 100.f,
                           1e7f,        1.5e7f,        1e-5f,      1e-7f,
                           123456789.f, 3.4028235e38f, 1e-45f,     0.35f,
                           2.5e-3f,     65536.f,       1.25e10f,   std::numeric_limits<float>::infinity()};
    for (float v : cases) EXPECT_EQ(CompatText(v), StdText(v)) << "float " << StdText(v);
    // A fixed seed repeats the same sequence on every run, so a failing bit pattern can be met
    // again.
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> bits;
    // Random bit patterns, unlike random values in a range, reach every exponent, subnormals
    // included.
    for (int i = 0; i < 20000; ++i) {
        uint32_t b = bits(random);
        float v;
        std::memcpy(&v, &b, sizeof v);
        // Skips NaN and infinity patterns; infinity is already in the list above.
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(CompatText(v), StdText(v)) << "float bits " << b;
    }
    for (double v : {0.1, 1.0 / 3, 1e21, 1e-300, 123.456}) EXPECT_EQ(CompatText(v), StdText(v));
}

TEST(WebCompat, ToCharsRefusesABufferTooShort) {
    // The text "1.2345" needs six characters and three are offered, so the call must report the
    // error.
    char buf[3];
    EXPECT_EQ(dressup_web::ToChars(buf, buf + sizeof buf, 1.2345f).ec, std::errc::value_too_large);
}

struct ParseCase {
    const char* name;
    const char* text;
    std::chars_format format;
};

class WebCompatParse : public testing::TestWithParam<ParseCase> {};

TEST_P(WebCompatParse, FromCharsReadsWhatTheStandardReads) {
    const ParseCase& c = GetParam();
    const std::string text = c.text;
    const char* first = text.data();
    const char* last = first + text.size();
    // Both start from the same value, which no text in the table spells.
    float mine = -7, theirs = -7;
    const auto a = dressup_web::FromChars(first, last, mine, c.format);
    const auto b = std::from_chars(first, last, theirs, c.format);
    EXPECT_EQ(a.ec, b.ec);
    // Compares how far each reader got: "12abc" stops at offset 2, and a refused text such as "+1"
    // at offset 0.
    EXPECT_EQ(a.ptr - first, b.ptr - first);
    // The values are compared only after success; on an error just the code and the stopping place
    // must agree.
    if (b.ec == std::errc{}) {
        EXPECT_EQ(mine, theirs);
    }
}

// In fixed format "1.5e3" reads as 1.5 and stops at offset 3, before the "e". "0x10" reads as 0
// and stops at offset 1, as a general format knows no hex prefix.
INSTANTIATE_TEST_SUITE_P(
    Texts, WebCompatParse,
    testing::Values(ParseCase{"Plain", "1.1131762", std::chars_format::general},
                    ParseCase{"Negative", "-0.25", std::chars_format::general},
                    ParseCase{"Exponent", "1.5e3", std::chars_format::general},
                    ParseCase{"ExponentInFixedStopsAtE", "1.5e3", std::chars_format::fixed},
                    ParseCase{"TrailingText", "12abc", std::chars_format::general},
                    ParseCase{"LeadingPlusRefused", "+1", std::chars_format::general},
                    ParseCase{"LeadingSpaceRefused", " 1", std::chars_format::general},
                    ParseCase{"Empty", "", std::chars_format::general},
                    ParseCase{"NotANumber", "abc", std::chars_format::general},
                    ParseCase{"OutOfRange", "1e60", std::chars_format::general},
                    ParseCase{"HexPrefixReadsTheZero", "0x10", std::chars_format::general},
                    ParseCase{"Infinity", "inf", std::chars_format::general}),
    [](const testing::TestParamInfo<ParseCase>& i) { return std::string(i.param.name); });

}  // namespace
