#include "platform/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/device/localization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/resources.h"
#include "platform/render/texture_file.h"

namespace ui {

namespace {
int Column(TextAnchor a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return int(a) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

const std::string& Text::shownText() {
    if (!localization || localizationKey.empty()) return text;
    if (shownRevision_ != localization->revision() || shownKey_ != localizationKey) {
        shownRevision_ = localization->revision();
        shownKey_ = localizationKey;
        shown_ = localization->Get(localizationKey);
    }
    return shown_;
}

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
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (i + std::size_t(extra) >= s.size()) extra = 0;
    char32_t cp = extra ? c & (0x3F >> extra) : c;
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (b(i + std::size_t(k)) & 0x3F);
    i += std::size_t(extra) + 1;
    return cp;
}
}  // namespace

std::string WrapText(TTF_Font* font, std::string_view s, int width, int maxLines, int* lineCount) {
    const std::string text(s);  // NextCodePoint reads a std::string
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 1);
    int lines = 0;
    const auto endLine = [&](std::size_t from, std::size_t to) {
        ++lines;
        if (maxLines > 0 && lines > maxLines) return;
        if (lines > 1) out += '\n';
        out.append(text, from, to - from);
    };
    // ASCII advances looked up once per call: most of any text, and a long word repeats them.
    int ascii[128];
    for (int& a : ascii) a = -1;
    const auto advance = [&](char32_t cp) {
        if (cp < 128 && ascii[cp] >= 0) return ascii[cp];
        int adv = 0;
        if (TTF_GlyphMetrics32(font, Uint32(cp), nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
        if (cp < 128) ascii[cp] = adv;
        return adv;
    };
    std::size_t lineStart = 0, lastSpace = std::string::npos;
    long lineWidth = 0, widthThroughSpace = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t cp = NextCodePoint(text, i);
        if (cp == '\n') {
            endLine(lineStart, at);
            lineStart = i;
            lineWidth = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const int adv = advance(cp);
        while (width > 0 && lineWidth > 0 && lineWidth + adv > width) {
            if (lastSpace != std::string::npos) {
                // Back to the last space: it goes, the word after it starts the next line.
                endLine(lineStart, lastSpace);
                lineStart = lastSpace + 1;
                lineWidth -= widthThroughSpace;
                lastSpace = std::string::npos;
            } else {
                // One word wider than the box: it breaks where the box ends.
                endLine(lineStart, at);
                lineStart = at;
                lineWidth = 0;
            }
        }
        lineWidth += adv;
        if (cp == ' ') {
            lastSpace = at;
            widthThroughSpace = lineWidth;
        }
    }
    endLine(lineStart, text.size());
    if (lineCount) *lineCount = lines;
    return out;
}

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

engine::Vec2 Text::PreferredSize() {
    const std::string& s = shownText();
    auto f = FontFor(fontSize);
    if (!f || s.empty()) return {0, 0};
    f = FontCovering(f, s, fontSize);
    int widest = 0, lines = 0;
    std::size_t start = 0;
    std::string line;
    for (;;) {
        const std::size_t nl = s.find('\n', start);
        line.assign(s, start, nl == std::string::npos ? std::string::npos : nl - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f->ttf, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return {float(widest), float(lines * TTF_FontLineSkip(f->ttf))};
}

bool Text::Render(render::Graphics& g) {
    glyphs_.texture.reset();
    if (built_.text.empty()) return true;
    auto f = FontFor(built_.pixelSize);
    if (!f) return false;
    f = FontCovering(f, built_.text, built_.pixelSize);
    static constexpr int kAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                      TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(f->ttf, kAlign[Column(built_.alignment)]);
    // The lines are broken here, in one pass (SDL_ttf's own wrapping measures every growing prefix of
    // a line again, which freezes the game on a long word), and only as many as a glyph picture can
    // hold; SDL_ttf then breaks at the newlines alone.
    const int maxLines = std::max(1, kMaxTextPixels / std::max(1, TTF_FontLineSkip(f->ttf)));
    const std::string lines = WrapText(f->ttf, built_.text, built_.wrapPixels, maxLines);
    if (lines.empty()) return true;
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended_Wrapped(f->ttf, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!glyphs) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return false;
    render::TexImage img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(std::size_t(img.width) * img.height * 4);
    SDL_LockSurface(rgba);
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
    // Glyphs are rendered at the screen's pixel size so that they stay sharp at any canvas scale.
    const int px = int(std::lround(float(fontSize) * ctx.scale));
    const int wrapPx = wrap ? std::max(1, int(std::lround(rect.width * ctx.scale))) : 0;
    if (built_.text != s || built_.pixelSize != px || built_.wrapPixels != wrapPx ||
        built_.alignment != alignment || built_.font != font || built_.fallback != fallbackFont) {
        built_.text = s;
        built_.pixelSize = px;
        built_.wrapPixels = wrapPx;
        built_.alignment = alignment;
        built_.font = font;
        built_.fallback = fallbackFont;
        Render(ctx.graphics);
    }
    if (!glyphs_.texture) return;
    const float w = glyphs_.rect.w / ctx.scale, h = glyphs_.rect.h / ctx.scale;
    const int col = Column(alignment), row = Row(alignment);
    Rect r{rect.x + (rect.width - w) * 0.5f * float(col), 0, w, h};
    r.y = row == 0 ? rect.yMax() - h : row == 1 ? rect.y + (rect.height - h) * 0.5f : rect.y;
    Rect screen = ctx.ToScreen(r);
    // Whole pixels: glyph texels land on frame pixels, no filtering blur.
    screen.x = std::round(screen.x);
    screen.y = std::round(screen.y);
    screen.width = glyphs_.rect.w;
    screen.height = glyphs_.rect.h;
    DrawSpriteInRect(ctx.graphics, glyphs_, screen, drawColor());
}

}  // namespace ui
