#include "platform/render/resources.h"

#include <SDL.h>

#include <cstdio>

#include "platform/engine/file_read.h"
#include "platform/render/graphics.h"

namespace render {

Resources::Resources(std::filesystem::path root, Graphics* graphics) : root_(std::move(root)), graphics_(graphics) {}

bool Resources::ReadFile(std::string_view relPath, std::string& out) const {
    const std::string full = (root_ / std::string(relPath)).string();
    std::string error;
    if (engine::ReadWholeFile(full, out, &error)) return true;
    // A file that is simply absent is the caller's to report (a .png after a missing .tex is normal);
    // one that is there but cannot be used is said here, with why.
    std::error_code ec;
    if (std::filesystem::exists(full, ec)) std::fprintf(stderr, "dressup: %s: %s\n", full.c_str(), error.c_str());
    return false;
}

bool Resources::Exists(std::string_view relPath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / std::string(relPath), ec);
}

SpriteHandle Resources::LoadSprite(std::string_view path) {
    std::string key(path);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    if (missing_.count(key)) return nullptr;
    SpriteHandle s;
    // Whatever stands at the .tex path wins, even when it cannot be read (the checker judges the
    // pack by the same rule), so a broken .tex is never hidden by an older .png beside it.
    std::error_code ec;
    if (ReadFile(key + ".tex", fileScratch_))
        s = Decode(path, fileScratch_, true);
    else if (!std::filesystem::exists(root_ / (key + ".tex"), ec) && ReadFile(key + ".png", fileScratch_))
        s = Decode(path, fileScratch_, false);
    if (!s) {
        missing_.insert(key);
        return nullptr;
    }
    sprites_.emplace(std::move(key), s);
    return s;
}

SpriteHandle Resources::Decode(std::string_view path, const std::string& bytes, bool tex) {
    std::string err;
    const bool ok = tex ? ReadTexFile(bytes.data(), bytes.size(), scratch_, &err)
                        : DecodePng(bytes.data(), bytes.size(), scratch_, &err);
    if (!ok) {
        // The pack is the author's: tell them which file is broken, and go on without it.
        std::fprintf(stderr, "dressup: %s.%s: %s\n", std::string(path).c_str(), tex ? "tex" : "png", err.c_str());
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, float(scratch_.width), float(scratch_.height)};
    s->pivot = {scratch_.pivotX, scratch_.pivotY};
    s->name = std::string(path);
    if (graphics_) {
        s->texture = graphics_->CreateTexture(scratch_);
        if (!s->texture) return nullptr;
    }
    return s;
}

bool Resources::IsSpriteLoaded(std::string_view path) const { return sprites_.count(std::string(path)) > 0; }

std::size_t Resources::UnloadUnusedAssets() {
    std::size_t n = 0;
    for (auto it = sprites_.begin(); it != sprites_.end();)
        if (it->second.use_count() == 1) {
            it = sprites_.erase(it);
            ++n;
        } else {
            ++it;
        }
    for (auto it = other_.begin(); it != other_.end();)
        if (it->second.use_count() == 1) {
            it = other_.erase(it);
            ++n;
        } else {
            ++it;
        }
    // A file an author has just dropped in gets its chance on the next load.
    missing_.clear();
    return n;
}

}  // namespace render
