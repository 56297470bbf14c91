/*
 * Checks that TryParseHtmlColor takes '#' with 3, 4, 6 or 8 hex digits in either case and gives
 * each channel as its byte / 255. In the short forms a digit is doubled, so #F80 is FF 88 00, and
 * without alpha digits the colour is opaque. Refused texts must leave the caller's colour
 * untouched.
 */
#include "platform/engine/html_color.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

using engine::Color;
using engine::TryParseHtmlColor;

struct ColorCase {
    const char* text;
    int r, g, b, a;  // bytes 0 to 255
};
// What the case is, in listings and in its name.
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.text; }

class HtmlColorParses : public ::testing::TestWithParam<ColorCase> {};

TEST_P(HtmlColorParses, GivesTheChannels) {
    const ColorCase& c = GetParam();
    // Starts with alpha 0, so the opaque default has to be really written by the parser.
    Color out{0, 0, 0, 0};
    ASSERT_TRUE(TryParseHtmlColor(c.text, out)) << c.text;
    EXPECT_FLOAT_EQ(out.r, c.r / 255.f) << c.text;
    EXPECT_FLOAT_EQ(out.g, c.g / 255.f) << c.text;
    EXPECT_FLOAT_EQ(out.b, c.b / 255.f) << c.text;
    EXPECT_FLOAT_EQ(out.a, c.a / 255.f) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Forms, HtmlColorParses,
                         ::testing::Values(ColorCase{"#F5D3C0", 0xF5, 0xD3, 0xC0, 255},
                                           ColorCase{"#f5d3c0", 0xF5, 0xD3, 0xC0, 255},
                                           ColorCase{"#000000", 0, 0, 0, 255},
                                           ColorCase{"#FFFFFF", 255, 255, 255, 255},
                                           ColorCase{"#F80", 0xFF, 0x88, 0x00, 255},
                                           ColorCase{"#f80A", 0xFF, 0x88, 0x00, 0xAA},
                                           ColorCase{"#12345678", 0x12, 0x34, 0x56, 0x78},
                                           ColorCase{"#aBcDeF00", 0xAB, 0xCD, 0xEF, 0}),
                         testing_support::PrintedName());

TEST(HtmlColor, UnparsableTextLeavesTheColourAsItWas) {
    const Color before{0.25f, 0.5f, 0.75f, 1};
    // Several of these have an accepted length but a character that is no hex digit: the space in
    // "#12 456", or the signs in "#-12345" and "#+FF", which a general number reader may let
    // through.
    for (const char* text : {"", "#", "F5D3C0", "#F5D3C", "#F5D3C0F", "#F5D3C0FFA", "#GGGGGG", "#12 456",
                             " #F5D3C0", "#F5D3C0 ", "red", "#-12345", "#+FF", "0x123456", "##123"}) {
        Color out = before;
        EXPECT_FALSE(TryParseHtmlColor(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, before) << '"' << text << '"';
    }
}

}  // namespace
