#include "platform/ui/font.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "platform/render/resources.h"

namespace ui {

Font::~Font() {
    if (ttf) TTF_CloseFont(ttf);
}

namespace {
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    std::fprintf(stderr, "dressup: cannot start the font renderer: %s\n", TTF_GetError());
    return false;
}
}  // namespace

std::shared_ptr<Font> LoadFont(render::Resources& res, std::string_view path, int pixelSize) {
    if (pixelSize <= 0 || !EnsureTtf()) return nullptr;
    std::string key = "ttf:";
    key.append(path).append("@").append(std::to_string(pixelSize));
    auto font = res.Cached<Font>(key, [&] {
        auto f = std::make_shared<Font>();
        f->pixelSize = pixelSize;
        // Opened through SDL_RWops like every other pack file, so it reads from an APK as well.
        const std::string full = (res.root() / std::string(path)).string();
        SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
        f->ttf = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        // A face that failed stays in the cache as a marker, so that every label asking for it
        // does not try the file again and say so again.
        if (!f->ttf)
            std::fprintf(stderr, "dressup: %s: cannot open the font: %s\n", full.c_str(),
                         rw ? TTF_GetError() : SDL_GetError());
        return f;
    });
    return font && font->ttf ? font : nullptr;
}

}  // namespace ui
