#include "platform/ui/font.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "platform/engine/file_read.h"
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
TTF_Font* OpenFromBytes(const std::string& bytes, int pixelSize) {
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}
}  // namespace

bool ProbeFont(const std::string& bytes, std::string* error) {
    if (!EnsureTtf()) {
        if (error) *error = "the font renderer does not start";
        return false;
    }
    TTF_Font* f = OpenFromBytes(bytes, 16);
    if (!f) {
        if (error) *error = bytes.empty() ? "empty file" : TTF_GetError();
        return false;
    }
    TTF_CloseFont(f);
    return true;
}

std::shared_ptr<Font> LoadFont(render::Resources& res, std::string_view path, int pixelSize) {
    if (pixelSize <= 0 || !EnsureTtf()) return nullptr;
    std::string key = "ttf:";
    key.append(path).append("@").append(std::to_string(pixelSize));
    auto font = res.Cached<Font>(key, [&] {
        auto f = std::make_shared<Font>();
        f->pixelSize = pixelSize;
        // Streamed through SDL_RWops like every other pack file, so it reads from an APK as well;
        // a folder or an oversized file is refused by the same check as every other pack file.
        const std::string full = (res.root() / std::string(path)).string();
        std::string error;
        SDL_RWops* rw =
            engine::CheckFileBeforeRead(full, &error) ? SDL_RWFromFile(full.c_str(), "rb") : nullptr;
        if (rw)
            f->ttf = TTF_OpenFontRW(rw, 1, pixelSize);
        else if (error.empty())
            error = SDL_GetError();
        // A face that failed stays in the cache as a marker, so that every label asking for it
        // does not try the file again and say so again.
        if (!f->ttf)
            std::fprintf(stderr, "dressup: %s: cannot open the font: %s\n", full.c_str(),
                         rw ? TTF_GetError() : error.c_str());
        return f;
    });
    return font && font->ttf ? font : nullptr;
}

}  // namespace ui
