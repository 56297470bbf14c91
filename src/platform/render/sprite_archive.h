#pragma once
// The sprite archive: every .tex file of a content pack in one file, "textures.pak" at the pack's
// root, so that a cold sprite load is a hash lookup and the decode, with no file opened per sprite.
//
//   offset size field
//        0    4 magic "DPAK"
//        4    2 version (1), little endian like every field below
//        6    2 flags, 0 (no other value is defined)
//        8    4 entry count (at most kArchiveMaxEntries)
//       12    4 index size: bytes of the entries that follow (at most kArchiveMaxIndexBytes)
//       16      index, one entry after another:
//                 8 offset of the entry's bytes from the start of the file, a multiple of 16
//                 4 size of the entry's bytes, at least 1
//                 2 name length, 1..kArchiveMaxName
//                 n name: the resource path without extension ("Sprites/Icon/icon_1001"), '/'
//                   between folders, no empty, "." or ".." part, no '\' and no NUL
//        then   the entries' bytes, each a whole .tex file, back to back from the first multiple
//               of 16 after the index, each starting at a multiple of 16 (zero bytes in between)
//
// The index is checked whole before anything is looked up: the entries exactly fill the stated
// index size, every name is well formed and unique, and every entry lies inside the file, after
// the index. A broken archive is refused whole, with what was wrong; an entry's own bytes are
// checked as any .tex file when it is loaded.
//
// Which wins: a loose file in the pack (<pack>/<name>.tex, else <name>.png, whatever stands there)
// beats the archive's entry of the same name, so an author can drop a picture in to replace a
// built one. Which archived names a loose file stands in front of is decided once, when the
// archive is opened, by listing each folder the archive names; a load never asks the file system.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace render {

inline constexpr char kArchiveMagic[4] = {'D', 'P', 'A', 'K'};
inline constexpr uint16_t kArchiveVersion = 1;
inline constexpr size_t kArchiveHeaderSize = 16;
inline constexpr size_t kArchiveAlign = 16;
inline constexpr uint32_t kArchiveMaxEntries = 1u << 20;
inline constexpr uint32_t kArchiveMaxIndexBytes = 64u << 20;
inline constexpr size_t kArchiveMaxName = 1024;
// The pack's archive, at the pack root.
inline constexpr const char* kPackArchiveName = "textures.pak";

struct ArchiveEntry {
    std::string name;
    uint64_t offset = 0;
    uint32_t size = 0;
};

// Why `name` cannot be a resource path inside the pack ("has a \"..\" part", "is an absolute
// path", ...), or empty when it can: '/' between folders, no empty, "." or ".." part, no '\', no NUL.
// What names a file of the pack (an archive entry, a skeleton's attachment path) must pass it, so
// that nothing read from the pack can point outside it.
std::string ResourcePathProblem(std::string_view name);

// The index size a header claims; false (with why) when `size` bytes cannot hold a header.
bool ReadArchiveHeader(const void* bytes, size_t size, uint32_t& indexSize, std::string* error);

// Parses and checks the header and index at the start of `bytes` (at least the header and the
// index), for an archive file of `fileSize` bytes. Entries come out in index order.
bool ReadArchiveIndex(const void* bytes, size_t size, uint64_t fileSize, std::vector<ArchiveEntry>& out,
                      std::string* error);

// An archive of the given (name, bytes) entries, in the order given.
std::string EncodeArchive(const std::vector<std::pair<std::string, std::string>>& entries);

// Packs every .tex file under `pack` into <pack>/textures.pak (joining what an archive there holds;
// a loose file replaces the archived one of its name) and deletes the loose .tex files it packed.
// A .tex whose header does not read is left loose and named in `problems`. Returns false when
// nothing could be written (and says why in `problems`).
bool ArchivePackTextures(const std::filesystem::path& pack, std::vector<std::string>& problems,
                         size_t* archived = nullptr);

// One reader's window onto an archive (a resource cache keeps one). Sprites stored side by side
// are often loaded one after another: an item's parts, a category's icons, a skeleton's pictures,
// the splash's frames. Once two reads follow each other in the file, the next also takes the bytes
// after its entry, twice as many each time up to kArchiveReadAhead, and the loads after it are
// served from those; a load anywhere else reads its entry alone.
inline constexpr size_t kArchiveReadAhead = size_t(128) << 10;
inline constexpr size_t kArchiveFirstReadAhead = size_t(16) << 10;

class ArchiveWindow {
  private:
    friend class SpriteArchive;
    std::string bytes_;
    uint64_t offset_ = 0;            // of bytes_[0] in the archive
    uint64_t lastEnd_ = UINT64_MAX;  // where the entry asked for last ended
    size_t ahead_ = 0;
};

class SpriteArchive {
  public:
    struct Entry {
        uint64_t offset = 0;
        uint32_t size = 0;
        bool shadowed = false;  // a loose file of this name stands in the pack and wins
    };

    // <pack>/textures.pak, with the loose files that stand in front of its entries. Null when
    // there is none (`absent` set) or it is broken (`error` says why).
    static std::shared_ptr<const SpriteArchive> OpenPack(const std::filesystem::path& pack,
                                                         std::string* error, bool* absent = nullptr);
    // An archive file alone, no loose files looked for.
    static std::shared_ptr<const SpriteArchive> Open(const std::filesystem::path& file, std::string* error,
                                                     bool* absent = nullptr);
    ~SpriteArchive();
    SpriteArchive(const SpriteArchive&) = delete;
    SpriteArchive& operator=(const SpriteArchive&) = delete;

    const std::filesystem::path& file() const { return file_; }
    size_t size() const { return entries_.size(); }
    uint64_t fileSize() const { return fileSize_; }

    const Entry* Find(std::string_view name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    // The entry's bytes, read into `scratch` (one pread; `out` views `scratch`). Not mapped: on
    // this kernel a touched mapping page brings its whole 2 MiB folio into the game's resident
    // memory (11 MiB more at start-up), and a mapped file that a rebuild truncates kills the game.
    bool Bytes(const Entry& e, std::string_view& out, std::string& scratch, std::string* error) const;
    // The same through a reader's window: `out` views the window, valid until its next read.
    bool Bytes(const Entry& e, std::string_view& out, ArchiveWindow& window, std::string* error) const;
    // Names in index order, for the pack checker and tools.
    const std::vector<std::string>& names() const { return order_; }

  private:
    SpriteArchive() = default;
    bool ReadAt(uint64_t offset, size_t n, std::string& out) const;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::filesystem::path file_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    std::vector<std::string> order_;
    uint64_t fileSize_ = 0;
    int fd_ = -1;
    void* file_handle_ = nullptr;  // where there is no POSIX file descriptor
};

}  // namespace render
