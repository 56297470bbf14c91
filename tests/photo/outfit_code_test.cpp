// The outfit code: what the writer writes reads back the same, and the reader takes nothing else.
#include "photo/outfit_code.h"

#include <gtest/gtest.h>

namespace photo {
namespace {

using data::record::OutfitValues;

OutfitValues Sample() {
    OutfitValues o;
    for (int c = 1; c <= 24; ++c) o.values[size_t(c)] = std::to_string(c * 1000 + 1);
    o.values[7] = "7002|5";
    o.values[8] = "-1";
    o.values[9] = "9001|3";
    o.values[11] = "-1";
    o.values[22] = "22001,1.25,1.5|22004,-0.75,2,1.75,1|22002,0.1,-3.3333333,0.5,0";
    o.layers[10] = 1;
    o.layers[15] = 0;
    o.layers[17] = 1;
    return o;
}

// Checks the round trip, and pins the first two lines literally so that a change made to both
// writer and reader at once still shows up.
TEST(OutfitCode, ReadsBackWhatItWrote) {
    const OutfitValues o = Sample();
    const std::string code = EncodeOutfitCode(o);
    EXPECT_EQ(code.rfind("dressup-outfit 1\n1 1001\n", 0), 0u);
    const CodeResult r = DecodeOutfitCode(code);
    ASSERT_EQ(r.error, CodeError::None) << r.detail;
    EXPECT_EQ(r.outfit.values, o.values);
    EXPECT_EQ(r.outfit.layers[10], 1);
    EXPECT_EQ(r.outfit.layers[15], 0);
    EXPECT_EQ(r.outfit.layers[17], 1);
}

// Replaces line `line` (from 1; the mark is line 1) of a good code.
std::string WithLine(int line, const std::string& text) {
    std::string code = EncodeOutfitCode(Sample());
    std::size_t at = 0;
    for (int i = 1; i < line; ++i) at = code.find('\n', at) + 1;
    const std::size_t end = code.find('\n', at);
    // The length stops short of the line feed, so the lines after the replaced one keep their
    // numbers.
    return code.replace(at, end - at, text);
}

struct BadCode {
    const char* name;
    std::string code;
    CodeError error;
};

// Each case spoils a good code in one way. Several spell a value the writer would spell otherwise,
// such as 1.50 for 1.5: accepting them would give one outfit two codes.
TEST(OutfitCode, RefusesAnythingNotInTheWritersForm) {
    const std::string good = EncodeOutfitCode(Sample());
    const BadCode cases[] = {
        {"Empty", "", CodeError::NotACode},
        {"SomeoneElsesText", "Created with GIMP", CodeError::NotACode},
        {"OtherVersion", WithLine(1, "dressup-outfit 2"), CodeError::OtherVersion},
        {"Truncated", good.substr(0, good.size() / 2), CodeError::Malformed},
        {"NoFinalLineFeed", good.substr(0, good.size() - 1), CodeError::Malformed},
        {"TextAfter", good + "extra\n", CodeError::Malformed},
        {"CategoryOutOfOrder", WithLine(3, "3 3001"), CodeError::Malformed},
        {"LeadingZero", WithLine(2, "1 01001"), CodeError::Malformed},
        {"PlusSign", WithLine(2, "1 +1001"), CodeError::Malformed},
        {"ZeroUid", WithLine(2, "1 0"), CodeError::Malformed},
        {"HairWithoutColour", WithLine(8, "7 7002"), CodeError::Malformed},
        {"HairColourOutOfRange", WithLine(8, "7 7002|100"), CodeError::OutOfRange},
        {"StickerNotANumber", WithLine(23, "22 22001,nan,1"), CodeError::Malformed},
        {"StickerLongForm", WithLine(23, "22 22001,1.50,1"), CodeError::Malformed},
        {"StickerOffStage", WithLine(23, "22 22001,1000,1"), CodeError::OutOfRange},
        {"StickerFourFields", WithLine(23, "22 22001,1,2,3"), CodeError::Malformed},
        {"StickerSixFields", WithLine(23, "22 22001,1,2,1.5,0,1"), CodeError::Malformed},
        {"StickerTooSmall", WithLine(23, "22 22001,1,2,0.25,0"), CodeError::Malformed},
        {"StickerTooBig", WithLine(23, "22 22001,1,2,2.5,1"), CodeError::Malformed},
        {"StickerScaleLongForm", WithLine(23, "22 22001,1,2,1.50,1"), CodeError::Malformed},
        {"StickerFlipNotASwitch", WithLine(23, "22 22001,1,2,1.5,2"), CodeError::Malformed},
        {"LayerNotASwitch", WithLine(26, "layer 10 2"), CodeError::OutOfRange},
        {"LayerOfAnotherCategory", WithLine(26, "layer 11 1"), CodeError::Malformed},
        {"TooLong", good + std::string(kMaxCodeBytes, '\n'), CodeError::OutOfRange},
    };
    for (const BadCode& c : cases) {
        SCOPED_TRACE(c.name);
        const CodeResult r = DecodeOutfitCode(c.code);
        EXPECT_EQ(r.error, c.error) << r.detail;
        EXPECT_TRUE(r.outfit.values[1].empty()) << "a refused code gives no outfit";
    }
}

TEST(OutfitCode, TooManyStickersAreRefused) {
    std::string many;
    // The bound is inclusive, which makes kMaxStickers + 1 stickers, one over the limit. Every
    // sticker is well formed, and the bar goes before all but the first.
    for (std::size_t i = 0; i <= kMaxStickers; ++i) many += (i ? "|" : "") + std::string("22001,1,1");
    EXPECT_EQ(DecodeOutfitCode(WithLine(23, "22 " + many)).error, CodeError::OutOfRange);
}

}  // namespace
}  // namespace photo
