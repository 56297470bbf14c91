/*
 * Measures, wraps and draws a label's string. DrawUI compares the look wanted now with built_ and
 * calls Render only when they differ; otherwise it draws the texture it kept. Measuring and
 * drawing both take the string from shownText and the face from FontFor, then ask FontCovering,
 * which hands back another face when a character is missing. That difference chooses between the
 * one-face path (WrapText) and the mixed path (SplitGlyphs, LayOut, RenderMixed); both break lines
 * through BreakLines. Measuring works at one pixel per canvas unit, drawing at device pixels.
 */
#include "platform/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/device/localization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/resources.h"
#include "platform/render/texture_file.h"
#include "platform/ui/line_break.h"

namespace ui {

namespace {
// Column and Row rely on the declaration order of TextAnchor, three columns to a row: MiddleRight
// is 5, so column 2 and row 1. Reordering the enum would break both.
int Column(TextAnchor a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return int(a) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // "{N}" with one digit: the tables never need ten arguments.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const std::size_t n = std::size_t(pattern[i + 1] - '0');
            // An index past the arguments falls through and its brace is copied like any other
            // character, so "{3}" with two arguments stays in the text.
            if (n < args.size()) {
                out += args[n];
                // Together with the loop's own step this passes all three characters of the
                // placeholder. The inserted argument is not scanned again, so a "{1}" inside it
                // stays as written.
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

// Returns a reference to a member, either text or shown_. It holds only until that string is next
// changed, so callers read it within one call and copy what they need to keep.
const std::string& Text::shownText() {
    if (!localization || localizationKey.empty()) return text;
    // The table lookup and the formatting run only when the revision, the key or the arguments
    // differ from those shown_ was made from. The starting revision of -1 stands for nothing made
    // yet.
    if (shownRevision_ != localization->revision() || shownKey_ != localizationKey ||
        shownArgs_ != localizationArgs) {
        shownRevision_ = localization->revision();
        shownKey_ = localizationKey;
        shownArgs_ = localizationArgs;
        shown_ = FormatText(localization->Get(localizationKey), localizationArgs);
    }
    return shown_;
}

// Keeps a single face, for the last size and path asked for. Measuring at canvas size and drawing
// at pixel size can therefore replace each other's face in font_; the returned shared_ptr keeps a
// caller's face alive meanwhile. Gives null without a game object or resources, and a failed load
// is tried again on the next call.
std::shared_ptr<Font> Text::FontFor(int pixelSize) {
    if (font_ && font_->pixelSize == pixelSize && fontPath_ == font) return font_;
    font_.reset();
    fontPath_ = font;
    if (!gameObject() || !world().hasResources()) return nullptr;
    font_ = LoadFont(world().resources(), font, pixelSize);
    return font_;
}

namespace {
// Next code point of UTF-8 text; malformed bytes read as themselves, so they never stop the scan.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The lead byte tells how many continuation bytes follow: 0xC3 has one, 0xE3 two, 0xF0 three.
    // ASCII and stray continuation bytes have none.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the string is read as a single byte, which keeps the reads
    // below inside the string.
    if (i + std::size_t(extra) >= s.size()) extra = 0;
    // The shifted mask strips the length bits of the lead byte. For 0xC3 0xA9: 0xC3 & 0x1F is 3,
    // then (3 << 6) | 0x29 gives 0xE9.
    char32_t cp = extra ? c & (0x3F >> extra) : c;
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (b(i + std::size_t(k)) & 0x3F);
    // Moves on by at least one byte, which is what ends the loops that scan with this function.
    i += std::size_t(extra) + 1;
    return cp;
}
}  // namespace

std::string WrapText(TTF_Font* font, std::string_view s, int width, int maxLines, int* lineCount) {
    const std::string text(s);  // NextCodePoint reads a std::string
    // ASCII advances looked up once per call: most of any text, and a long word repeats them.
    int ascii[128];
    // -1 marks an advance not looked up yet; 0 is a valid result, also stored when the font cannot
    // give metrics.
    for (int& a : ascii) a = -1;
    const auto advance = [&](char32_t cp) {
        if (cp < 128 && ascii[cp] >= 0) return ascii[cp];
        int adv = 0;
        if (TTF_GlyphMetrics32(font, Uint32(cp), nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
        if (cp < 128) ascii[cp] = adv;
        return adv;
    };
    std::vector<char32_t> chars;
    std::vector<int> widths;
    std::vector<std::size_t> offsets;  // byte offset of each character, and the end
    chars.reserve(text.size());
    widths.reserve(text.size());
    offsets.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        offsets.push_back(i);
        const char32_t cp = NextCodePoint(text, i);
        chars.push_back(cp);
        widths.push_back(cp == '\n' ? 0 : advance(cp));
    }
    // One entry more than there are characters, so a span that ends after the last character still
    // finds its end offset below.
    offsets.push_back(text.size());
    const std::vector<LineSpan> lines = BreakLines(chars, widths, width);
    std::string out;
    out.reserve(text.size() + lines.size());
    const std::size_t shown = maxLines > 0 ? std::min(lines.size(), std::size_t(maxLines)) : lines.size();
    for (std::size_t l = 0; l < shown; ++l) {
        if (l > 0) out += '\n';
        out.append(text, offsets[lines[l].begin], offsets[lines[l].end] - offsets[lines[l].begin]);
    }
    // Counts the lines of the whole text, including those maxLines left out of the result.
    if (lineCount) *lineCount = int(lines.size());
    return out;
}

// Gives main when it has every printable character or no fallback can be loaded, else the fallback
// at the same size. Callers compare the result with main to learn whether two faces are in play.
// The first missing character decides; whether the fallback has it is checked per glyph in
// SplitGlyphs. Call it only with a face from FontFor, since main is dereferenced.
std::shared_ptr<Font> Text::FontCovering(const std::shared_ptr<Font>& main, const std::string& s,
                                         int pixelSize) {
    if (fallbackFont.empty()) return main;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = NextCodePoint(s, i);
        if (cp < 0x20 || TTF_GlyphIsProvided32(main->ttf, Uint32(cp))) continue;
        fallback_ = LoadFont(world().resources(), fallbackFont, pixelSize);
        return fallback_ ? fallback_ : main;
    }
    return main;
}

namespace {

// One character of a string set in two faces: each takes the main face when it has the glyph and
// the fallback when only that one has it, so a Japanese sentence keeps DejaVu's digits.
struct MixedGlyph {
    std::string utf8;
    TTF_Font* face;
    int width;
    char32_t cp;
};

std::vector<MixedGlyph> SplitGlyphs(const std::string& s, TTF_Font* main, TTF_Font* fallback) {
    std::vector<MixedGlyph> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        const char32_t cp = NextCodePoint(s, i);
        TTF_Font* face = main;
        // A character that neither face has stays with the main face. Control characters do too,
        // so a newline never asks for the fallback.
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(main, Uint32(cp)) &&
            TTF_GlyphIsProvided32(fallback, Uint32(cp)))
            face = fallback;
        MixedGlyph g{s.substr(at, i - at), face, 0, cp};
        // Each character is measured alone, and LineWidth sums these widths. A newline keeps width
        // 0.
        if (cp != '\n') TTF_SizeUTF8(face, g.utf8.c_str(), &g.width, nullptr);
        out.push_back(std::move(g));
    }
    return out;
}

// Lines of glyphs, broken at "\n" and, when wrapPixels > 0, where the line would grow wider,
// by the same rules as WrapText.
std::vector<std::vector<MixedGlyph>> LayOut(const std::vector<MixedGlyph>& glyphs, int wrapPixels) {
    std::vector<char32_t> chars;
    std::vector<int> widths;
    chars.reserve(glyphs.size());
    widths.reserve(glyphs.size());
    for (const MixedGlyph& g : glyphs) {
        chars.push_back(g.cp);
        widths.push_back(g.width);
    }
    std::vector<std::vector<MixedGlyph>> lines;
    for (const LineSpan& span : BreakLines(chars, widths, wrapPixels))
        lines.emplace_back(glyphs.begin() + std::ptrdiff_t(span.begin),
                           glyphs.begin() + std::ptrdiff_t(span.end));
    return lines;
}

int LineWidth(const std::vector<MixedGlyph>& line) {
    int w = 0;
    for (const MixedGlyph& g : line) w += g.width;
    return w;
}

// Renders the lines white on transparent, runs of one face at a time on a shared baseline.
SDL_Surface* RenderMixed(const std::vector<std::vector<MixedGlyph>>& lines, TTF_Font* main,
                         TTF_Font* fallback, int column, int wrapPixels) {
    // The larger ascent and line skip of the two faces serve every line, so neither face is cut
    // off and the lines stay evenly spaced.
    const int ascent = std::max(TTF_FontAscent(main), TTF_FontAscent(fallback));
    const int skip = std::max(TTF_FontLineSkip(main), TTF_FontLineSkip(fallback));
    // With wrapping on, the picture is at least as wide as the box, so the alignment below works
    // against the box; with it off (0), against the widest line. The caller owns the returned
    // surface and must free it.
    int width = wrapPixels;
    for (const auto& line : lines) width = std::max(width, LineWidth(line));
    if (width <= 0 || lines.empty()) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, skip * int(lines.size()), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto& line = lines[l];
        int x = column == 0 ? 0 : column == 1 ? (width - LineWidth(line)) / 2 : width - LineWidth(line);
        for (std::size_t i = 0; i < line.size();) {
            std::string run;
            int runWidth = 0;
            TTF_Font* face = line[i].face;
            for (; i < line.size() && line[i].face == face; ++i) {
                run += line[i].utf8;
                runWidth += line[i].width;
            }
            if (SDL_Surface* part =
                    TTF_RenderUTF8_Blended(face, run.c_str(), SDL_Color{255, 255, 255, 255})) {
                SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);  // straight copy: runs do not overlap
                // Shifts each run down by what its ascent falls short of the larger one. With
                // ascents of 38 and 44, the run of the first face starts 6 pixels lower and both
                // share a baseline.
                SDL_Rect dst{x, int(l) * skip + ascent - TTF_FontAscent(face), part->w, part->h};
                SDL_BlitSurface(part, nullptr, out, &dst);
                SDL_FreeSurface(part);
            }
            // Advances by the measured width and not by part->w, so the runs add up to the
            // LineWidth used to place the line, even when a run fails to render.
            x += runWidth;
        }
    }
    return out;
}

}  // namespace

engine::Vec2 Text::PreferredSize() {
    const std::string& s = shownText();
    auto f = FontFor(fontSize);
    if (!f || s.empty()) return {0, 0};
    // Kept because f may become the fallback next, and the mixed path needs both faces.
    const std::shared_ptr<Font> main = f;
    f = FontCovering(f, s, fontSize);
    if (f != main) {
        const auto lines = LayOut(SplitGlyphs(s, main->ttf, f->ttf), 0);
        int widest = 0;
        for (const auto& line : lines) widest = std::max(widest, LineWidth(line));
        const int skip = std::max(TTF_FontLineSkip(main->ttf), TTF_FontLineSkip(f->ttf));
        return {float(widest), float(int(lines.size()) * skip)};
    }
    int widest = 0, lines = 0;
    std::size_t start = 0;
    std::string line;
    for (;;) {
        const std::size_t nl = s.find('\n', start);
        line.assign(s, start, nl == std::string::npos ? std::string::npos : nl - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f->ttf, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        // Empty lines count towards the height: "a\n" is two lines. The last piece, with no
        // newline after it, is counted before the loop ends.
        ++lines;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return {float(widest), float(lines * TTF_FontLineSkip(f->ttf))};
}

Text::Lines Text::LayOutLines(float width) {
    Lines out;
    // The size is settled first, because fitting may load other sizes into font_; FontFor then
    // fetches the face for the chosen one.
    const int size = FittedFontSize(width);
    const std::string& s = shownText();
    auto f = FontFor(size);
    if (!f || s.empty()) return out;
    const std::shared_ptr<Font> main = f;
    f = FontCovering(f, s, size);
    // At least 1, because 0 means no wrapping and a very narrow rectangle must not switch wrapping
    // off.
    const int wrapPixels = wrap ? std::max(1, int(std::lround(width))) : 0;
    // The same choice of faces and the same breaks as Render, so a fit check sees what is drawn.
    if (f != main) {
        const std::vector<MixedGlyph> mixed = SplitGlyphs(s, main->ttf, f->ttf);
        out.lineHeight = std::max(TTF_FontLineSkip(main->ttf), TTF_FontLineSkip(f->ttf));
        for (const auto& line : LayOut(mixed, wrapPixels)) {
            std::string text;
            for (const MixedGlyph& g : line) text += g.utf8;
            out.lines.push_back(std::move(text));
            out.widest = std::max(out.widest, LineWidth(line));
        }
        return out;
    }
    out.lineHeight = TTF_FontLineSkip(f->ttf);
    const std::string wrapped = WrapText(f->ttf, s, wrapPixels);
    for (std::size_t start = 0;;) {
        const std::size_t nl = wrapped.find('\n', start);
        out.lines.push_back(wrapped.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        int w = 0;
        if (!out.lines.back().empty() && TTF_SizeUTF8(f->ttf, out.lines.back().c_str(), &w, nullptr) == 0)
            out.widest = std::max(out.widest, w);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

int Text::FittedFontSize(float width) {
    if (minFontSize <= 0 || minFontSize >= fontSize) return fontSize;
    const std::string& s = shownText();
    if (fitted_.text == s && fitted_.width == width && fitted_.fontSize == fontSize &&
        fitted_.minFontSize == minFontSize)
        return fitted_.fitted;
    const int asked = fontSize;
    int size = asked;
    // Tries each size from fontSize down and stops at the first that fits on one line. minFontSize
    // itself is returned untested: with 40 and 30, the sizes 40 to 31 are measured and 30 is the
    // last resort.
    for (; size > minFontSize; --size) {
        // PreferredSize reads the member, so the candidate size is put there for the measurement.
        // The asked size must be restored after the loop, or the label would stay shrunk.
        fontSize = size;
        if (PreferredSize().x <= width) break;
    }
    fontSize = asked;
    fitted_ = {s, width, asked, minFontSize, size};
    return size;
}

engine::Vec2 Text::LaidOutSize(float width) {
    if (!wrap) return PreferredSize();
    const Lines laid = LayOutLines(width);
    return {float(laid.widest), float(int(laid.lines.size()) * laid.lineHeight)};
}

int Text::MissingGlyphs() {
    const std::string& s = shownText();
    auto f = FontFor(fontSize);
    if (!f) return -1;
    f = FontCovering(f, s, fontSize);
    int missing = 0;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = NextCodePoint(s, i);
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(f->ttf, Uint32(cp))) ++missing;
    }
    return missing;
}

bool Text::Render(render::Graphics& g) {
    // Dropped before anything can fail, so an empty string or a failed build leaves no old picture
    // for DrawUI to draw.
    glyphs_.texture.reset();
    if (built_.text.empty()) return true;
    auto f = FontFor(built_.pixelSize);
    if (!f) return false;
    const std::shared_ptr<Font> main = f;
    f = FontCovering(f, built_.text, built_.pixelSize);
    SDL_Surface* glyphs = nullptr;
    std::vector<MixedGlyph> mixed;
    bool oneFace = true;  // every character from the fallback: set it in that face alone
    if (f != main) {
        mixed = SplitGlyphs(built_.text, main->ttf, f->ttf);
        // A newline draws nothing, so it does not count against setting the whole string in the
        // fallback.
        for (const MixedGlyph& g : mixed) oneFace &= g.face == f->ttf || g.utf8 == "\n";
    }
    if (f != main && !oneFace) {
        // Characters the main face lacks come from the fallback, the rest stay in the main face.
        // The layout measures each glyph once; only as many lines as a glyph picture can hold.
        auto lines = LayOut(mixed, built_.wrapPixels);
        const int skip = std::max(TTF_FontLineSkip(main->ttf), TTF_FontLineSkip(f->ttf));
        // Example: a line skip of 47 allows 4096 / 47 = 87 lines. The inner max guards the
        // division against a skip of 0, the outer one keeps at least one line.
        const std::size_t maxLines = std::size_t(std::max(1, kMaxTextPixels / std::max(1, skip)));
        if (lines.size() > maxLines) lines.resize(maxLines);
        glyphs = RenderMixed(lines, main->ttf, f->ttf, Column(built_.alignment), built_.wrapPixels);
    } else {
        static constexpr int kAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                          TTF_WRAPPED_ALIGN_RIGHT};
        // The alignment is a setting of the TTF_Font itself, not of the render call, so it is set
        // before each render.
        TTF_SetFontWrappedAlign(f->ttf, kAlign[Column(built_.alignment)]);
        // The lines are broken here, in one pass (SDL_ttf's own wrapping measures every growing
        // prefix of a line again, which freezes the game on a long word), and only as many as a
        // glyph picture can hold; SDL_ttf then breaks at the newlines alone.
        const int maxLines = std::max(1, kMaxTextPixels / std::max(1, TTF_FontLineSkip(f->ttf)));
        const std::string lines = WrapText(f->ttf, built_.text, built_.wrapPixels, maxLines);
        if (lines.empty()) return true;
        glyphs = TTF_RenderUTF8_Blended_Wrapped(f->ttf, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    }
    if (!glyphs) return false;
    // RGBA32 puts the bytes in the order R, G, B, A on any platform, as the byte copy below needs.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return false;
    render::TexImage img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(std::size_t(img.width) * img.height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while the image is
    // packed without gaps.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(img.rgba.data() + std::size_t(y) * img.width * 4,
                    static_cast<const unsigned char*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    render::PremultiplyRgba(img.rgba.data(), std::size_t(img.width) * img.height);
    glyphs_.texture = g.CreateTexture(img);
    glyphs_.rect = {0, 0, float(img.width), float(img.height)};
    ++renderCount_;
    return glyphs_.texture != nullptr;
}

void Text::DrawUI(const UiDrawContext& ctx, const Rect& rect) {
    const std::string& s = shownText();
    // Glyphs are rendered at the screen's pixel size so that they stay sharp at any canvas scale,
    // and at the device's where the frame is drawn larger than its logical size.
    const float device = ctx.graphics.frameScale();
    // Canvas units to device pixels. With a scale of 0.5 and a frame scale of 2 this is 1, so size
    // 40 is rendered at 40 pixels and a 300 unit box wraps at 300.
    const float pixelsPerUnit = ctx.scale * device;
    const int px = int(std::lround(float(FittedFontSize(rect.width)) * pixelsPerUnit));
    const int wrapPx = wrap ? std::max(1, int(std::lround(rect.width * pixelsPerUnit))) : 0;
    if (built_.text != s || built_.pixelSize != px || built_.wrapPixels != wrapPx ||
        built_.alignment != alignment || built_.font != font || built_.fallback != fallbackFont) {
        // The look is recorded before Render, which reads its input from built_. It stays recorded
        // if Render fails, so the next attempt comes when the look changes, not on every frame.
        built_.text = s;
        built_.pixelSize = px;
        built_.wrapPixels = wrapPx;
        built_.alignment = alignment;
        built_.font = font;
        built_.fallback = fallbackFont;
        Render(ctx.graphics);
    }
    if (!glyphs_.texture) return;
    // Back from device pixels to canvas units, since the label is placed inside a canvas
    // rectangle.
    const float w = glyphs_.rect.w / pixelsPerUnit, h = glyphs_.rect.h / pixelsPerUnit;
    const int col = Column(alignment), row = Row(alignment);
    // Columns 0, 1 and 2 take none, half or all of the spare width: with 100 to spare, 0, 50 or
    // 100. Text wider than the box makes this negative, so centred text overflows equally on both
    // sides.
    Rect r{rect.x + (rect.width - w) * 0.5f * float(col), 0, w, h};
    // y grows upward here, so the upper row hangs from yMax and the lower row stands on rect.y.
    r.y = row == 0 ? rect.yMax() - h : row == 1 ? rect.y + (rect.height - h) * 0.5f : rect.y;
    Rect screen = ctx.ToScreen(r);
    // Whole device pixels: glyph texels land on pixels of the screen, no filtering blur.
    screen.x = std::round(screen.x * device) / device;
    // Example at a frame scale of 2: 10.3 becomes round(20.6) / 2 = 10.5, a whole device pixel.
    screen.y = std::round(screen.y * device) / device;
    // The size comes from the picture and not from the converted rectangle, so one texel covers
    // exactly one device pixel.
    screen.width = glyphs_.rect.w / device;
    screen.height = glyphs_.rect.h / device;
    DrawSpriteInRect(ctx.graphics, glyphs_, screen, drawColor());
}

}  // namespace ui
