#pragma once
// Resources by path from the content pack root. Handles are reference-counted; the cache keeps
// everything it loaded until UnloadUnusedAssets() drops what nothing else holds any more.
// Pictures that come and go with scrolling (item icons of a grid of thousands) go through
// LoadBoundedSprite instead: the cache keeps the most recently used of them up to a byte budget
// and lets the others go as soon as nothing shows them; one scrolled back into view is read again.
// A missing or unreadable resource gives a null handle, never an exception.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/sprite_archive.h"
#include "platform/render/texture.h"
#include "platform/render/texture_file.h"

namespace render {

class Graphics;

class Resources {
  public:
    // Without graphics, sprites still load (size, pivot) but carry no texture: enough for logic tests.
    // Opens the pack's sprite archive (<root>/textures.pak, sprite_archive.h) when there is one; a
    // broken one is named on stderr and the pack's loose files still load.
    Resources(const std::filesystem::path& root, Graphics* graphics);
    // With an archive already opened for this root (SpriteArchive::OpenPack), or none.
    Resources(std::filesystem::path root, Graphics* graphics, std::shared_ptr<const SpriteArchive> archive);
    // The archive as the constructor opens it: null when absent, or broken (then said on stderr).
    static std::shared_ptr<const SpriteArchive> OpenArchive(const std::filesystem::path& root);
    const SpriteArchive* archive() const { return archive_.get(); }

    const std::filesystem::path& root() const { return root_; }
    Graphics* graphics() const { return graphics_; }

    // "Sprites/1001" -> <root>/Sprites/1001.tex, else <root>/Sprites/1001.png, else the archive's
    // entry "Sprites/1001". A loose file wins over the archive (see sprite_archive.h).
    SpriteHandle LoadSprite(std::string_view path);
    bool IsSpriteLoaded(std::string_view path) const;
    std::size_t loadedSpriteCount() const { return sprites_.size() + bounded_.size(); }

    // Like LoadSprite, for the bounded set (see above). A path loaded both ways is one sprite.
    SpriteHandle LoadBoundedSprite(std::string_view path);
    // Pixel bytes the bounded set keeps, counting the shown ones, which are never dropped.
    // Lowering it drops at once.
    void SetBoundedBudget(std::size_t bytes);
    std::size_t boundedBudget() const { return boundedBudget_; }
    std::size_t boundedBytes() const { return boundedBytes_; }
    std::size_t boundedSpriteCount() const { return bounded_.size(); }
    static constexpr std::size_t kDefaultBoundedBudget = std::size_t(16) << 20;

    // Whole file by path relative to the root, through SDL_RWops (works inside an Android APK too).
    // `absent` (optional): set when false means there is no such file, not a file that cannot be used.
    bool ReadFile(std::string_view relPath, std::string& out, bool* absent = nullptr) const;
    bool Exists(std::string_view relPath) const;
    // A pack that arrives in parts (the browser's) says which files are still on their way: a
    // loader that may wait for its file until it is used (a sound clip) asks, instead of calling
    // the file missing. Without one, nothing is on its way.
    void SetArriving(std::function<bool(std::string_view relPath)> arriving) {
        arriving_ = std::move(arriving);
    }
    bool Arriving(std::string_view relPath) const { return arriving_ && arriving_(relPath); }

    // Any other kind of resource (skeleton data, audio clips) shares the same release rule.
    template <class T>
    std::shared_ptr<T> Cached(const std::string& key, const std::function<std::shared_ptr<T>()>& load) {
        auto it = other_.find(key);
        if (it != other_.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> v = load();
        if (v) other_.emplace(key, v);
        return v;
    }

    // Frees every cached resource that only the cache still holds. Returns how many went.
    std::size_t UnloadUnusedAssets();
    // Between two screens: the sprites only the cache still holds join the bounded set at its
    // least recently used end, so that no more of them stay than its budget allows while the next
    // screen loads, and those it loads again are found there. Returns how many moved.
    std::size_t ParkUnusedSprites();

  private:
    std::function<bool(std::string_view)> arriving_;
    struct BoundedEntry {
        SpriteHandle sprite;
        std::size_t bytes = 0;
        std::list<std::string>::iterator lru;  // position in lru_, most recent first
    };
    // `archived`: the bytes are the archive's entry, not a loose file (for the message of a broken one).
    SpriteHandle Decode(std::string_view path, std::string_view bytes, bool tex, bool archived);
    SpriteHandle FromArchive(const std::string& key, const SpriteArchive::Entry& entry);
    SpriteHandle Read(const std::string& key);
    // Into the bounded set, at its most or least recently used end (the budget not yet applied).
    void AddBounded(std::string key, SpriteHandle sprite, bool mostRecent);
    // Drops least recently used bounded sprites that nothing holds until the budget is met.
    void TrimBounded();

    std::filesystem::path root_;
    Graphics* graphics_;
    std::shared_ptr<const SpriteArchive> archive_;
    std::unordered_map<std::string, SpriteHandle> sprites_;
    std::unordered_set<std::string> missing_;
    std::unordered_map<std::string, std::shared_ptr<void>> other_;
    std::unordered_map<std::string, BoundedEntry> bounded_;
    std::list<std::string> lru_;
    std::size_t boundedBudget_ = kDefaultBoundedBudget;
    std::size_t boundedBytes_ = 0;
    TexImage scratch_;  // reused decode buffer: an outfit loads dozens of sprites in one frame
    mutable std::string fileScratch_;
    ArchiveWindow archiveWindow_;
};

}  // namespace render
