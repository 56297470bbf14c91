#include "platform/ui/text.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "ui_frame.h"

namespace ui {
namespace {

using engine::GameObject;

// A label 400 x 100 canvas units at (160, 600): on screen x 160..560, y 580..680.
class TextFrame : public test::UiFrame {
  protected:
    TextFrame() {
        GameObject* go = ui->Box("Label", 160, 600, 400, 100);
        text = go->AddComponent<Text>();
        text->text = "Hello";
        text->fontSize = 60;
        text->color = {0.1f, 0.1f, 0.1f, 1};
    }
    Text* text;
};

TEST_F(TextFrame, DrawsInkInsideItsRectangle) {
    Draw();
    const Box inside = Ink(160, 580, 560, 680);
    EXPECT_GT(inside.count, 300);
    EXPECT_EQ(Ink().count, inside.count) << "no ink outside the label";
    // Centred both ways; "Hello" at 60 units is well over 100 pixels wide and 40 high.
    EXPECT_NEAR((inside.x0 + inside.x1) / 2.0, 360, 6);
    EXPECT_NEAR((inside.y0 + inside.y1) / 2.0, 630, 8);
    EXPECT_GT(inside.width(), 100);
    EXPECT_GT(inside.height(), 40);
}

TEST_F(TextFrame, AlignmentPlacesTheBlock) {
    text->alignment = TextAnchor::MiddleLeft;
    Draw();
    EXPECT_LE(Ink().x0, 160 + 8);
    text->alignment = TextAnchor::LowerRight;
    Draw();
    EXPECT_GE(Ink().x1, 560 - 8);
    EXPECT_GE(Ink().y1, 680 - 20);  // descender room below the baseline
    text->alignment = TextAnchor::UpperCenter;
    Draw();
    EXPECT_LE(Ink().y0, 580 + 20);
}

TEST_F(TextFrame, TextureIsBuiltOnlyWhenTheGlyphsChange) {
    Draw();
    Draw();
    Draw();
    EXPECT_EQ(text->renderCount(), 1);

    text->color = {0.9f, 0.1f, 0.1f, 1};  // a tint, not new glyphs
    Draw();
    EXPECT_EQ(text->renderCount(), 1);
    const Box ink = Ink();
    int red = 0;
    for (int y = ink.y0; y <= ink.y1; ++y)
        for (int x = ink.x0; x <= ink.x1; ++x)
            if (const unsigned char* p = Px(x, y); p[0] > 180 && p[1] < 90 && p[2] < 90) ++red;
    EXPECT_GT(red, 100);

    text->text = "Hello!";
    Draw();
    EXPECT_EQ(text->renderCount(), 2);
    text->fontSize = 30;
    Draw();
    EXPECT_EQ(text->renderCount(), 3);
    EXPECT_LT(Ink(160, 580, 560, 680).height(), 35);
}

TEST_F(TextFrame, WrapBreaksAtTheRectangleWidth) {
    text->text = "Choose your favourite outfit";
    text->fontSize = 40;
    text->alignment = TextAnchor::UpperLeft;
    text->GetComponent<RectTransform>()->sizeDelta = {300, 300};  // y 380..680 on screen
    Draw();
    const Box wrapped = Ink();
    EXPECT_LE(wrapped.x1, 160 + 300);
    EXPECT_GT(wrapped.height(), 60) << "more than one line";

    text->wrap = false;
    Draw();
    const Box line = Ink();
    EXPECT_GT(line.x1, 160 + 300) << "one line, overflowing";
    EXPECT_LT(line.height(), 60);
}

TEST_F(TextFrame, FollowsTheLocale) {
    auto loc = std::make_shared<Localization>();
    ASSERT_TRUE(loc->LoadFromText("key,en,id\nSave,Save,Simpan Sekarang\n", "strings.csv"));
    text->localization = loc;
    text->localizationKey = "Save";
    Draw();
    EXPECT_EQ(text->shownText(), "Save");
    const int englishWidth = Ink().width();
    loc->Select("id");
    Draw();
    EXPECT_EQ(text->shownText(), "Simpan Sekarang");
    EXPECT_GT(Ink().width(), englishWidth + 100);
    EXPECT_EQ(text->renderCount(), 2);
}

TEST_F(TextFrame, MissingFontDrawsNothingAndIsNotRetried) {
    text->font = "Fonts/Missing.ttf";
    Draw();
    Draw();
    EXPECT_TRUE(Ink().empty());
    EXPECT_EQ(text->renderCount(), 0);
    EXPECT_EQ(text->PreferredSize().x, 0);
    text->font = std::string(kDefaultFont);
    Draw();
    EXPECT_FALSE(Ink().empty());
}

TEST_F(TextFrame, FallbackFontDrawsWhatTheMainFontLacks) {
    // The maths face has no Cyrillic; DejaVu Sans has. Drawn with the fallback, the string looks
    // exactly as if DejaVu Sans had been the font all along.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf",
                               pack / "Fonts" / "Math.ttf");
    text->text = "Привет";
    text->fallbackFont = std::string(kDefaultFont);
    Draw();
    const std::vector<unsigned char> direct = frame;
    text->font = "Fonts/Math.ttf";
    Draw();
    EXPECT_EQ(frame, direct);
    text->fallbackFont.clear();  // the main font's empty boxes instead
    Draw();
    EXPECT_NE(frame, direct);
    EXPECT_EQ(text->renderCount(), 3);
}

TEST_F(TextFrame, MixedStringTakesOnlyTheMissingCharactersFromTheFallback) {
    // The CJK face has no Latin digits: in "日本5" the digit must come from DejaVu Sans, not show as
    // the CJK face's empty box.
    std::filesystem::copy_file("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                               pack / "Fonts" / "Fallback.ttf");
    text->wrap = false;
    text->text = "5";
    const float five = text->PreferredSize().x;
    text->text = "日本";
    const float kanji = text->PreferredSize().x;
    text->text = "日本5";
    EXPECT_NEAR(text->PreferredSize().x, kanji + five, 1.5f);
    Draw();
    const Box mixed = Ink();
    text->text = "日本";
    Draw();
    EXPECT_GT(mixed.width(), Ink().width() + five * 0.4f);
    EXPECT_GT(mixed.count, Ink().count);
}

TEST_F(TextFrame, PreferredSizeMeasuresTheWidestLine) {
    text->text = "ab\nlonger line";
    const engine::Vec2 two = text->PreferredSize();
    text->text = "longer line";
    const engine::Vec2 one = text->PreferredSize();
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_NEAR(two.y, 2 * one.y, 1);
    EXPECT_GT(one.x, 200);
}

// Line breaking on the pack's font: a fixed-width run of "x" makes the widths easy to reason about.
class WrapTextTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!TTF_WasInit()) {
            ASSERT_EQ(TTF_Init(), 0);
        }
        font = TTF_OpenFont((std::string(DRESSUP_ASSETS_DIR) + "/" + std::string(kDefaultFont)).c_str(), 20);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        TTF_GlyphMetrics32(font, 'x', nullptr, nullptr, nullptr, nullptr, &x);
        ASSERT_GT(x, 0);
    }
    void TearDown() override {
        if (font) TTF_CloseFont(font);
    }
    TTF_Font* font = nullptr;
    int x = 0;
};

TEST_F(WrapTextTest, BreaksAtSpacesInsideLongWordsAndAtNewlines) {
    int lines = 0;
    EXPECT_EQ(WrapText(font, "xxx xxx xxx", x * 7, 0, &lines), "xxx xxx\nxxx");
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(WrapText(font, "xxxxxxxxxx", x * 4, 0, &lines), "xxxx\nxxxx\nxx");
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(WrapText(font, "xx\nxx xx", x * 10, 0, &lines), "xx\nxx xx");
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(WrapText(font, "xxxxxxxxxx", x * 4, 2, &lines), "xxxx\nxxxx");  // only what may be drawn
    EXPECT_EQ(lines, 3);                                                      // but every line counted
}

TEST_F(WrapTextTest, AWordOfAHundredThousandCharactersWrapsInOnePass) {
    // The locale table text that froze the game for a minute and a half.
    const std::string word(128 * 1024, 'x');
    int lines = 0;
    const std::string wrapped = WrapText(font, word, x * 32, 0, &lines);
    EXPECT_EQ(lines, 128 * 1024 / 32);
    EXPECT_EQ(wrapped.size(), word.size() + size_t(lines - 1));
}

TEST_F(TextFrame, HugeWordDrawsNoTallerThanAGlyphPictureMayBe) {
    text->text = std::string(128 * 1024, 'x');
    text->fontSize = 20;
    Draw();
    EXPECT_GT(Ink().count, 0);
}

}  // namespace
}  // namespace ui
