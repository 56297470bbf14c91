#pragma once
// A label: a UTF-8 string drawn with a TrueType font from the content pack.
//
// The string is rendered once into a texture (white glyphs) and that texture is drawn tinted with
// the colour, so a colour change costs nothing and the texture is built again only when what the
// glyphs look like changes: the string, the font, the size, the alignment, or (with wrap on) the
// wrap width. Fonts come from the world's resources (render::Resources), one face per size.
//
// With a localization and a key, the string shown is the table's text for that key in the current
// locale, and it follows a change of locale on the next frame; `text` is then not used. "{0}",
// "{1}" ... in the table's text are replaced by localizationArgs (a count, a slot number).
//
// A string with characters the font lacks takes each of those from fallbackFont, when the pack has
// it, and keeps the main font for the rest (DejaVu Sans has no Japanese and the CJK face has no
// Latin digits; a pack that offers "ja" ships a CJK face as Fonts/Fallback.ttf).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"

namespace ui {

class Localization;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// `pattern` with "{0}", "{1}" ... replaced by args; a placeholder without an argument stays as it is.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

// Greedy line breaking in one pass over the text, each code point measured once, by the rules of
// line_break.h (spaces, Japanese phrases, a word wider than the box cut); "\n" always breaks.
// Gives the text with a "\n" at every break, at most `maxLines` lines of it (0: all), and the number
// of lines the whole text needs in `lineCount`.
std::string WrapText(TTF_Font* font, std::string_view text, int widthPixels, int maxLines = 0,
                     int* lineCount = nullptr);

// No box on screen is larger than the 720 x 1280 frame and no label uses a type smaller than this,
// so a text that, wrapped to the frame's width at this size, is taller than the frame is never shown
// whole anywhere. The pack checker refuses such texts.
inline constexpr int kSmallestFontSize = 20;
inline constexpr int kFrameWidth = 720, kFrameHeight = 1280;
// The tallest glyph picture a label renders; lines past it are not drawn (they could not show).
inline constexpr int kMaxTextPixels = 4096;

class Text : public engine::Cloneable<Text, Graphic> {
  public:
    std::string text;
    int fontSize = 40;  // em height in canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // On: lines break at the rectangle's width. Off: lines break only at "\n" and may overflow.
    bool wrap = true;
    std::string font{kDefaultFont};
    // Used for the characters `font` lacks; empty: none.
    std::string fallbackFont{kFallbackFont};
    std::shared_ptr<const Localization> localization;
    std::string localizationKey;
    std::vector<std::string> localizationArgs;
    // > 0: a text too wide for its rectangle on one line is set smaller, a size at a time down to
    // this one, before it wraps (a button's label in a long language).
    int minFontSize = 0;

    // Labels sit on buttons and cells; they let the pointer through to them unless asked not to.
    Text() { raycastTarget = false; }

    // The string that is drawn: the localised text when a key is set, else `text`.
    const std::string& shownText();
    // Size of the unwrapped string in canvas units (widest line, all lines), 0 without a font.
    engine::Vec2 PreferredSize();
    // Size of the string as it is drawn in a rectangle `width` units wide (wrapped there when wrap
    // is on), at one pixel per unit; 0 without a font. What a fit check compares with the rectangle.
    engine::Vec2 LaidOutSize(float width);
    // The lines as they are drawn in a rectangle `width` units wide, at one pixel per unit.
    struct Lines {
        std::vector<std::string> lines;
        int widest = 0, lineHeight = 0;  // pixels
    };
    Lines LayOutLines(float width);
    // The size the text is set in, in a rectangle `width` units wide: fontSize, or smaller down to
    // minFontSize while the text is wider than the rectangle on one line.
    int FittedFontSize(float width);
    // Characters of the shown string that the font drawing it lacks (they would show as boxes);
    // -1 without a font.
    int MissingGlyphs();
    // Times the glyph texture was built; for tests and the benchmark.
    int renderCount() const { return renderCount_; }
    // The glyph picture's size in pixels as last built (0 before); for tests.
    engine::Vec2 glyphPixels() const { return {glyphs_.rect.w, glyphs_.rect.h}; }

    void DrawUI(const UiDrawContext& ctx, const Rect& rect) override;
    const char* TypeName() const override { return "Text"; }

  private:
    struct Look {
        std::string text, font, fallback;
        int pixelSize = 0, wrapPixels = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool operator==(const Look&) const = default;
    };
    std::shared_ptr<Font> FontFor(int pixelSize);
    std::shared_ptr<Font> FontCovering(const std::shared_ptr<Font>& main, const std::string& s,
                                       int pixelSize);
    bool Render(render::Graphics& g);

    Look built_;  // what the texture shows
    render::Sprite glyphs_;
    std::shared_ptr<Font> font_;
    std::string fontPath_;  // what font_ was opened from
    std::shared_ptr<Font> fallback_;
    std::string shown_;
    int shownRevision_ = -1;
    std::string shownKey_;
    std::vector<std::string> shownArgs_;
    int renderCount_ = 0;
    struct Fitted {
        std::string text;
        float width = -1;
        int fontSize = 0, minFontSize = 0, fitted = 0;
    } fitted_;
};

}  // namespace ui
