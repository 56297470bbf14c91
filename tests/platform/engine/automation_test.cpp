// The automation script reader on hostile scripts, the documented point forms, and the state dump on
// text that is not UTF-8.
#include "platform/engine/automation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/world.h"
#include "support/sprite_files.h"

namespace {

using engine::Automation;
using engine::World;

struct ScriptCase {
    const char* name;
    // A std::string, since one script holds a NUL, at which a plain C string would end.
    std::string text;
    bool loads;
    const char* said;  // a part of the message, for a script that does not load
};

class ScriptText : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptText, LoadsOrSaysWhatItRead) {
    const ScriptCase& c = GetParam();
    World world;
    Automation a(world, nullptr, "");
    std::string error;
    EXPECT_EQ(a.LoadScriptText(c.text, "t.script", &error), c.loads) << error;
    if (!c.loads) {
        // rfind from position 0 can match only at the start, so the message has to open with the
        // script's name.
        EXPECT_EQ(error.rfind("t.script:", 0), 0u) << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(error.find('\0'), std::string::npos) << "a NUL would cut the message";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptText,
    ::testing::Values(
        ScriptCase{"MoveToAnObject", "move SaveButton\n", true, ""},
        ScriptCase{"MoveToAPoint", "move 10 20\n", true, ""},
        ScriptCase{"DragBetweenObjects", "drag Item1 Item2\n", true, ""},
        ScriptCase{"DragPointToObjectWithFrames", "drag 1 2 Item2 30\n", true, ""},
        ScriptCase{"ByteOrderMark", "\xEF\xBB\xBFtap SaveButton\n", true, ""},
        ScriptCase{"WindowsLineEnds", "frames 2\r\ntap SaveButton\r\n", true, ""},
        ScriptCase{"DragWithHugeFrameCount", "drag 1 2 3 4 2147483647\n", false, "frame count"},
        ScriptCase{"FramesBeyondTheLimit", "frames 2147483647\n", false, "frames needs a whole number"},
        ScriptCase{"NegativeFrames", "frames -1\n", false, "not \"-1\""},
        ScriptCase{"SecondsNotANumber", "seconds soon\n", false, "not \"soon\""},
        ScriptCase{"DragWithOnePoint", "drag Item1\n", false, "needs 2 argument"},
        ScriptCase{"DragWithTooMuch", "drag 1 2 3 4 5 6\n", false, "not more"},
        ScriptCase{"PinchAtAPoint", "pinch 360 640 10 20 30\n", true, ""},
        ScriptCase{"PinchAtAnObjectWithoutFrames", "pinch DressupView 80 200\n", true, ""},
        ScriptCase{"PinchWithHugeFrameCount", "pinch 360 640 10 20 2147483647\n", false,
                   "pinch's frame count"},
        ScriptCase{"PinchFramesWithTrailingText", "pinch 360 640 10 20 12abc\n", false, "not \"12abc\""},
        ScriptCase{"PinchWithNoFrames", "pinch 360 640 10 20 0\n", false, "not \"0\""},
        ScriptCase{"PinchDistanceNotANumber", "pinch 360 640 near far\n", false, "distances FROM and TO"},
        ScriptCase{"PinchWithTooMuch", "pinch 360 640 10 20 30 40\n", false, "not more"},
        ScriptCase{"NulInACommand", std::string("ta\0p X\n", 7), false, "unknown command \"ta\\x00p\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptRun, RevealOfAnUnknownNameFailsTheScriptEvenAsItsLastLine) {
    World world;
    Automation a(world, nullptr, "");
    std::string error;
    ASSERT_TRUE(a.LoadScriptText("frames 1\nreveal NoSuchCell\n", "t.script", &error)) << error;
    for (int frame = 0; frame < 2000 && !a.finished(); ++frame) {
        a.BeforeFrame();
        world.Step();
        a.AfterFrame();
    }
    ASSERT_TRUE(a.finished());
    ASSERT_EQ(a.errors().size(), 1u);
    EXPECT_NE(a.errors()[0].find("t.script:2"), std::string::npos) << a.errors()[0];
    EXPECT_NE(a.errors()[0].find("no object \"NoSuchCell\""), std::string::npos) << a.errors()[0];
}

TEST(ScriptFile, FolderOrMissingFileIsAnErrorNotAnEmptyScript) {
    enginetest::ScratchDir dir;
    World world;
    Automation a(world, nullptr, "");
    std::string error;
    // On Linux a folder can be opened as a stream that then reads nothing, which would pass for an
    // empty script; so it needs an error of its own.
    EXPECT_FALSE(a.LoadScript(dir.path().string(), &error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_FALSE(a.LoadScript((dir.path() / "none.script").string(), &error));
    EXPECT_NE(error.find("cannot read the script"), std::string::npos) << error;
}

TEST(StateDump, BytesThatAreNotUtf8AreEscapedAndTheDumpCompletes) {
    World world;
    Automation a(world, nullptr, "");
    a.AddDumper([](World&, nlohmann::json& j) {
        j["prefs"]["bad\xff key"] = "caf\xe9";
        j["toast"] = "ok \xe2\x82";  // cut in the middle of a character
        j["fine"] = "日本語";
    });
    std::string text;
    // nlohmann's dump throws on strings that are not valid UTF-8, keys included, so both must be
    // escaped before this call.
    ASSERT_NO_THROW(text = a.Dump().dump(2));
    const nlohmann::json back = nlohmann::json::parse(text);
    // The literal holds a single backslash: the bad byte became four plain characters. JSON
    // doubles that backslash in the text and parse undoes it.
    EXPECT_EQ(back["prefs"]["bad\\xFF key"], "caf\\xE9");
    EXPECT_EQ(back["toast"], "ok \\xE2\\x82");
    EXPECT_EQ(back["fine"], "日本語");
}

TEST(StateDump, EscapeKeepsWellFormedUtf8AndMarksEveryOtherByte) {
    EXPECT_EQ(engine::EscapeInvalidUtf8("plain é 日"), "plain é 日");
    EXPECT_EQ(engine::EscapeInvalidUtf8("\xc0\xaf"), "\\xC0\\xAF");                    // overlong form
    EXPECT_EQ(engine::EscapeInvalidUtf8("\xed\xa0\x80"), "\\xED\\xA0\\x80");           // a surrogate
    EXPECT_EQ(engine::EscapeInvalidUtf8("\xf4\x90\x80\x80"), "\\xF4\\x90\\x80\\x80");  // past U+10FFFF
}

}  // namespace
