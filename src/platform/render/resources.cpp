#include "platform/render/resources.h"

#include <SDL.h>

#include <cstdio>

#include "platform/engine/file_read.h"
#if defined(__unix__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/render/graphics.h"

namespace render {

Resources::Resources(const std::filesystem::path& root, Graphics* graphics)
    : Resources(root, graphics, OpenArchive(root)) {}

Resources::Resources(std::filesystem::path root, Graphics* graphics,
                     std::shared_ptr<const SpriteArchive> archive)
    : root_(std::move(root)), graphics_(graphics), archive_(std::move(archive)) {}

std::shared_ptr<const SpriteArchive> Resources::OpenArchive(const std::filesystem::path& root) {
    std::string error;
    bool absent = false;
    auto archive = SpriteArchive::OpenPack(root, &error, &absent);
    // Like a broken .tex: named, and the game goes on with what the pack's loose files give.
    if (!archive && !absent)
        std::fprintf(stderr, "dressup: %s: %s\n", (root / kPackArchiveName).string().c_str(), error.c_str());
    return archive;
}

bool Resources::ReadFile(std::string_view relPath, std::string& out, bool* absent) const {
    const std::string full = (root_ / std::string(relPath)).string();
    if (absent) *absent = false;
#if defined(__unix__) && !defined(__ANDROID__)
    // A plain file on the desktop: one open, one stat, one read (a pack's sprites are read by the
    // dozen in one frame, and stdio's buffer and seeks cost as much as decoding a small one). Only
    // a regular file within the read limit takes this way.
    const int fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // a FIFO is not waited on
    if (fd < 0 && errno == ENOENT) {  // simply absent: the caller's to report
        if (absent) *absent = true;
        return false;
    }
    if (fd >= 0) {
        struct stat st {};
        bool ok =
            ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) <= engine::kMaxReadFileBytes;
        if (ok) {
            out.resize(size_t(st.st_size));
            size_t got = 0;
            while (ok && got < out.size()) {
                const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
                ok = n > 0;
                if (ok) got += size_t(n);
            }
        }
        ::close(fd);
        if (ok) return true;
        out.clear();
    }
#endif
    // Everywhere else, and for a file that is there but cannot be used, which is said here with why
    // (a .png after a missing .tex is normal, so absence is not).
    std::string error;
    if (engine::ReadWholeFile(full, out, &error)) return true;
    std::error_code ec;
    if (std::filesystem::exists(full, ec))
        std::fprintf(stderr, "dressup: %s: %s\n", full.c_str(), error.c_str());
    else if (absent)
        *absent = true;
    return false;
}

bool Resources::Exists(std::string_view relPath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / std::string(relPath), ec);
}

SpriteHandle Resources::FromArchive(const std::string& key, const SpriteArchive::Entry& entry) {
    std::string_view bytes;
    std::string error;
    if (!archive_->Bytes(entry, bytes, archiveWindow_, &error)) {
        std::fprintf(stderr, "dressup: %s: %s: %s\n", kPackArchiveName, key.c_str(), error.c_str());
        return nullptr;
    }
    return Decode(key, bytes, true, true);
}

SpriteHandle Resources::Read(const std::string& key) {
    if (!missing_.empty() && missing_.count(key)) return nullptr;
    const SpriteArchive::Entry* archived = archive_ ? archive_->Find(key) : nullptr;
    SpriteHandle s;
    if (archived && !archived->shadowed) {
        // The common case of a built pack: no file system call at all.
        s = FromArchive(key, *archived);
    } else {
        // Whatever stands at the .tex path wins, even when it cannot be read (the checker judges the
        // pack by the same rule), so a broken .tex is never hidden by an older .png beside it, nor
        // by the archive. A loose file that was there at start-up and is gone now leaves the
        // archive's entry to show.
        bool noTex = false, noPng = false;
        if (ReadFile(key + ".tex", fileScratch_, &noTex))
            s = Decode(key, fileScratch_, true, false);
        else if (noTex && ReadFile(key + ".png", fileScratch_, &noPng))
            s = Decode(key, fileScratch_, false, false);
        else if (noTex && noPng && archived)
            s = FromArchive(key, *archived);
    }
    if (!s) missing_.insert(key);
    return s;
}

SpriteHandle Resources::LoadSprite(std::string_view path) {
    std::string key(path);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    if (!bounded_.empty())
        if (auto it = bounded_.find(key); it != bounded_.end()) return it->second.sprite;
    SpriteHandle s = Read(key);
    if (s) sprites_.emplace(std::move(key), s);
    return s;
}

namespace {
std::size_t PixelBytes(const Sprite& s) {
    return s.texture ? std::size_t(s.texture->width) * std::size_t(s.texture->height) * 4
                     : std::size_t(s.rect.w * s.rect.h * 4);
}
}  // namespace

SpriteHandle Resources::LoadBoundedSprite(std::string_view path) {
    std::string key(path);
    if (auto it = bounded_.find(key); it != bounded_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.sprite;
    }
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    SpriteHandle s = Read(key);
    if (!s) return nullptr;
    AddBounded(std::move(key), s, true);
    TrimBounded();
    return s;
}

void Resources::AddBounded(std::string key, SpriteHandle sprite, bool mostRecent) {
    const auto at = mostRecent ? lru_.insert(lru_.begin(), key) : lru_.insert(lru_.end(), key);
    const std::size_t bytes = PixelBytes(*sprite);
    bounded_.emplace(std::move(key), BoundedEntry{std::move(sprite), bytes, at});
    boundedBytes_ += bytes;
}

void Resources::SetBoundedBudget(std::size_t bytes) {
    boundedBudget_ = bytes;
    TrimBounded();
}

void Resources::TrimBounded() {
    // From the least recently used end; a sprite still shown stays, whatever the budget.
    for (auto it = lru_.end(); boundedBytes_ > boundedBudget_ && it != lru_.begin();) {
        --it;
        auto entry = bounded_.find(*it);
        if (entry->second.sprite.use_count() > 1) continue;
        boundedBytes_ -= entry->second.bytes;
        bounded_.erase(entry);
        it = lru_.erase(it);
    }
}

SpriteHandle Resources::Decode(std::string_view path, std::string_view bytes, bool tex, bool archived) {
    std::string err;
    auto fail = [&] {
        // The pack is the author's: tell them which file is broken, and go on without it.
        if (archived)
            std::fprintf(stderr, "dressup: %s: %s: %s\n", kPackArchiveName, std::string(path).c_str(),
                         err.c_str());
        else
            std::fprintf(stderr, "dressup: %s.%s: %s\n", std::string(path).c_str(), tex ? "tex" : "png",
                         err.c_str());
        return nullptr;
    };
    auto s = std::make_shared<Sprite>();
    s->name = std::string(path);
    TexHeader header;
    if (tex && graphics_ && ReadTexHeader(bytes.data(), bytes.size(), header, &err) &&
        graphics_->TakesAsStored(header.flags)) {
        // Already in the renderer's form: decoded straight into the texture, no copy, no pass.
        s->texture = graphics_->CreateTexture(bytes.data(), bytes.size(), header, &err);
        if (!s->texture) return fail();
        s->rect = {0, 0, float(header.width), float(header.height)};
        s->pivot = {header.pivotX, header.pivotY};
        return s;
    }
    const bool ok = tex ? ReadTexFile(bytes.data(), bytes.size(), scratch_, &err)
                        : DecodePng(bytes.data(), bytes.size(), scratch_, &err);
    if (!ok) return fail();
    s->rect = {0, 0, float(scratch_.width), float(scratch_.height)};
    s->pivot = {scratch_.pivotX, scratch_.pivotY};
    if (graphics_) {
        s->texture = graphics_->CreateTexture(scratch_);
        if (!s->texture) return nullptr;
    }
    return s;
}

bool Resources::IsSpriteLoaded(std::string_view path) const {
    const std::string key(path);
    return sprites_.count(key) > 0 || bounded_.count(key) > 0;
}

std::size_t Resources::ParkUnusedSprites() {
    std::size_t n = 0;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.use_count() != 1) {
            ++it;
            continue;
        }
        AddBounded(it->first, std::move(it->second), false);
        it = sprites_.erase(it);
        ++n;
    }
    TrimBounded();
    return n;
}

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
    for (auto it = bounded_.begin(); it != bounded_.end();)
        if (it->second.sprite.use_count() == 1) {
            boundedBytes_ -= it->second.bytes;
            lru_.erase(it->second.lru);
            it = bounded_.erase(it);
            ++n;
        } else {
            ++it;
        }
    // A file an author has just dropped in gets its chance on the next load.
    missing_.clear();
    return n;
}

}  // namespace render
