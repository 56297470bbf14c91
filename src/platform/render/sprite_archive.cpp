/*
 * Builds, checks and reads the single-file sprite store. The parsing functions work on bytes in
 * memory, so the packer, which loads the whole file, and Open, which loads only its front, go
 * through the same checks. The packer merges loose textures into a map sorted by name, encodes
 * that and swaps the result in under the final name. On the reading side Open hands out an object
 * only once the index has passed, OpenPack then marks the entries that loose files stand in front
 * of, and both Bytes overloads fetch through ReadAt.
 */
#include "platform/render/sprite_archive.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

#include "platform/render/little_endian.h"
#include "platform/render/texture_file.h"

#if defined(__unix__) || defined(__APPLE__)
// Defined only where descriptors and pread exist; elsewhere the name stays undefined, which #if
// takes as 0, and the stdio branches are built.
#define DRESSUP_ARCHIVE_POSIX 1
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace render {
namespace {

using le::Get16;
using le::Get32;
using le::Get64;
using le::Put16;
using le::Put32;
using le::Put64;

// Adding 15 before the whole-number division rounds up: 37 gives 52 / 16 = 3, so 48, while 48
// itself gives 63 / 16 = 3 and stays 48.
uint64_t AlignUp(uint64_t v) { return (v + kArchiveAlign - 1) / kArchiveAlign * kArchiveAlign; }

// The result is false in every case, so a check can report and leave in one `return Fail(...)`; a
// null `error` just drops the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

std::string ResourcePathProblem(std::string_view name) {
    if (name.empty()) return "is empty";
    // The length 2 is needed because the literal starts with a NUL, which would otherwise end it.
    // The test for "./" is broader than the rule: "a./b" fails here, goes through the part-by-part
    // check below and still comes out well formed.
    if (name.find_first_of(std::string_view("\0\\", 2)) == std::string_view::npos && name.front() != '/' &&
        name.back() != '/' && name.find("//") == std::string_view::npos &&
        name.find("./") == std::string_view::npos && name != "." && name != ".." &&
        !(name.size() >= 2 && name.substr(name.size() - 2) == "/.") &&
        !(name.size() >= 3 && name.substr(name.size() - 3) == "/.."))
        return {};  // the fast answer for every well-formed name
    if (name.find('\0') != std::string_view::npos) return "holds a NUL byte";
    if (name.find('\\') != std::string_view::npos) return "holds a '\\' (folders are separated by '/')";
    if (name.front() == '/') return "is an absolute path";
    size_t start = 0;
    while (true) {
        // For the last part find gives npos, which min turns into the end of the name. A trailing
        // '/' is caught as an empty part: "a/" leaves start at 2, equal to the size, and substr
        // there is still valid.
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) return "has an empty folder or file name";
        if (part == "." || part == "..") return "has a \"" + std::string(part) + "\" part";
        if (end == name.size()) return {};
        start = end + 1;
    }
}

namespace {

// Printable form of a name for a message: control bytes shown as '?', cut at 80 characters.
std::string Shown(std::string_view name) {
    std::string s(name.substr(0, 80));
    for (char& c : s)
        if (uint8_t(c) < 0x20) c = '?';
    return "\"" + s + (name.size() > 80 ? "...\"" : "\"");
}

}  // namespace

bool ReadArchiveHeader(const void* bytes, size_t size, uint32_t& indexSize, std::string* error) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    if (!p || size < kArchiveHeaderSize)
        return Fail(error, "sprite archive truncated: " + std::to_string(size) +
                               " bytes, the header alone is " + std::to_string(kArchiveHeaderSize));
    // The length has been checked above, so this and the fixed-offset reads below stay inside the
    // 16 header bytes.
    if (std::memcmp(p, kArchiveMagic, 4) != 0)
        return Fail(error, "not a sprite archive: magic is not \"DPAK\"");
    const uint16_t version = Get16(p + 4);
    if (version != kArchiveVersion)
        return Fail(error, "sprite archive version " + std::to_string(version) +
                               " is not supported (expected " + std::to_string(kArchiveVersion) + ")");
    if (Get16(p + 6) != 0)
        return Fail(error, "sprite archive has unknown flags " + std::to_string(Get16(p + 6)));
    const uint32_t count = Get32(p + 8);
    if (count > kArchiveMaxEntries)
        return Fail(error, "sprite archive claims " + std::to_string(count) + " entries, more than the " +
                               std::to_string(kArchiveMaxEntries) + " it may hold");
    // The caller's value is written before the limit is checked, so it means something only when
    // the function returns true.
    indexSize = Get32(p + 12);
    if (indexSize > kArchiveMaxIndexBytes)
        return Fail(error, "sprite archive index of " + std::to_string(indexSize) +
                               " bytes is larger than the " + std::to_string(kArchiveMaxIndexBytes >> 20) +
                               " MB an index may take");
    return true;
}

bool ReadArchiveIndex(const void* bytes, size_t size, uint64_t fileSize, std::vector<ArchiveEntry>& out,
                      std::string* error) {
    out.clear();
    uint32_t indexSize = 0;
    // The smaller of the two sizes is passed on, so the header must fit both the bytes in hand and
    // the file they come from.
    if (!ReadArchiveHeader(bytes, std::min<uint64_t>(size, fileSize), indexSize, error)) return false;
    const auto* p = static_cast<const uint8_t*>(bytes);
    const uint32_t count = Get32(p + 8);
    // Widened to 64 bits before the sum, so the end of the index cannot wrap. From here on each
    // read is held below this end, not merely below `size`.
    const uint64_t indexEnd = kArchiveHeaderSize + uint64_t(indexSize);
    if (indexEnd > fileSize || indexEnd > size)
        return Fail(error, "sprite archive index of " + std::to_string(indexSize) +
                               " bytes runs past the end of the file (" + std::to_string(fileSize) +
                               " bytes, truncated)");
    // Every entry takes at least 15 index bytes, so a count the index cannot hold is refused before
    // anything is reserved for it.
    if (uint64_t(count) * 15 > indexSize)
        return Fail(error, "sprite archive index of " + std::to_string(indexSize) + " bytes cannot hold " +
                               std::to_string(count) + " entries");
    const uint64_t dataStart = AlignUp(indexEnd);
    out.reserve(count);
    // The keys are views into `bytes`, not into the strings in `out`, so they stay valid while
    // entries are moved into the vector. The value is the entry's number counted from 1, for the
    // message about a duplicate.
    std::unordered_map<std::string_view, uint32_t> seen;
    seen.reserve(count);
    size_t at = kArchiveHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        // Messages are made only for the entry that fails: an index of thousands is read at start-up.
        auto which = [&] { return "sprite archive entry " + std::to_string(i + 1); };
        // 14 is the fixed part of an entry: 8 for the offset, 4 for the size and 2 for the name
        // length. It must fit before any of the three is read, and the name gets its own check
        // once its length is known.
        if (at + 14 > indexEnd) return Fail(error, which() + " runs past the end of the index");
        ArchiveEntry e;
        e.offset = Get64(p + at);
        e.size = Get32(p + at + 8);
        const size_t nameLength = Get16(p + at + 12);
        at += 14;
        if (nameLength < 1 || nameLength > kArchiveMaxName)
            return Fail(error, which() + " has a name of " + std::to_string(nameLength) + " bytes (1 to " +
                                   std::to_string(kArchiveMaxName) + ")");
        if (at + nameLength > indexEnd)
            return Fail(error, which() + "'s name runs past the end of the index");
        const std::string_view name(reinterpret_cast<const char*>(p + at), nameLength);
        at += nameLength;
        if (const std::string problem = ResourcePathProblem(name); !problem.empty())
            return Fail(error, which() + " name " + Shown(name) + " " + problem);
        auto named = [&] { return which() + " (" + std::string(name) + ")"; };
        if (e.size == 0) return Fail(error, named() + " is empty");
        if (e.offset % kArchiveAlign != 0)
            return Fail(error, named() + " starts at " + std::to_string(e.offset) + ", not a multiple of " +
                                   std::to_string(kArchiveAlign));
        if (e.offset < dataStart)
            return Fail(error, named() + " starts at " + std::to_string(e.offset) +
                                   ", inside the header or index (data start at " +
                                   std::to_string(dataStart) + ")");
        // The offset is compared first so that the subtraction cannot go below zero. Adding offset
        // and size instead could wrap for an offset near the 64-bit limit and let the entry
        // through.
        if (e.offset > fileSize || e.size > fileSize - e.offset)
            return Fail(error, named() + " at " + std::to_string(e.offset) + " + " + std::to_string(e.size) +
                                   " bytes ends past the end of the file (" + std::to_string(fileSize) +
                                   " bytes)");
        // When the name is already there emplace changes nothing and returns the earlier element,
        // so it->second is the number of the first entry with that name.
        if (auto [it, fresh] = seen.emplace(name, i + 1); !fresh)
            return Fail(error, "sprite archive names " + Shown(name) + " twice (entries " +
                                   std::to_string(it->second) + " and " + std::to_string(i + 1) + ")");
        e.name = std::string(name);
        // Entries go out as they pass, so after a later failure `out` still holds the ones before
        // it; a caller must not use it when the result is false.
        out.push_back(std::move(e));
    }
    if (at != indexEnd)
        return Fail(error, "sprite archive index has " + std::to_string(indexEnd - at) + " bytes after its " +
                               std::to_string(count) + " entries");
    return true;
}

// Runs over the entries twice: first for the index, with offsets worked out ahead, then for the
// bytes. Both passes must use the same order and rounding or the offsets would miss their data.
// With a 5-byte name the index is 19 bytes and ends at 35, so the first data go to 48; if they are
// 20 bytes long they end at 68 and the next entry starts at 80.
std::string EncodeArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    uint64_t indexSize = 0;
    for (const auto& [name, bytes] : entries) indexSize += 14 + name.size();
    std::string out;
    out.append(kArchiveMagic, 4);
    Put16(out, kArchiveVersion);
    Put16(out, 0);
    Put32(out, uint32_t(entries.size()));
    Put32(out, uint32_t(indexSize));
    uint64_t offset = AlignUp(kArchiveHeaderSize + indexSize);
    for (const auto& [name, bytes] : entries) {
        Put64(out, offset);
        Put32(out, uint32_t(bytes.size()));
        Put16(out, uint16_t(name.size()));
        out += name;
        offset = AlignUp(offset + bytes.size());
    }
    for (const auto& [name, bytes] : entries) {
        // Pads up to the offset the index already states. The padding comes before each entry, so
        // none follows the last one.
        out.resize(size_t(AlignUp(out.size())), '\0');
        out += bytes;
    }
    return out;
}

namespace {

// An empty file counts as read, with an empty `out`; it is the header check after this call that
// turns it down.
bool ReadAll(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

}  // namespace

bool ArchivePackTextures(const std::filesystem::path& pack, std::vector<std::string>& problems,
                         size_t* archived) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file = pack / kPackArchiveName;
    // What an archive there holds already stays, unless a loose file replaces it.
    std::map<std::string, std::string> entries;
    // An existing archive that cannot be read or parsed stops the packing, because going on would
    // replace it with one that lacks its entries.
    if (fs::exists(file, ec)) {
        std::string bytes, error;
        std::vector<ArchiveEntry> index;
        if (!ReadAll(file, bytes) ||
            !ReadArchiveIndex(bytes.data(), bytes.size(), bytes.size(), index, &error)) {
            problems.push_back(file.string() + ": " + (error.empty() ? "cannot be read" : error));
            return false;
        }
        // Each entry is copied out of `bytes`, which ends with this block, while the map lives on
        // until the new archive is encoded.
        for (const ArchiveEntry& e : index) entries[e.name] = bytes.substr(size_t(e.offset), e.size);
    }
    std::vector<fs::path> packed;
    for (auto it = fs::recursive_directory_iterator(pack, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".tex") continue;
        const fs::path rel = fs::relative(it->path(), pack);
        std::string name = rel.generic_string();
        // Drops the 4 characters of ".tex", which the extension test above has shown to be there.
        name.resize(name.size() - 4);
        std::string bytes, error;
        TexHeader header;
        if (!ReadAll(it->path(), bytes) || !ReadTexHeader(bytes.data(), bytes.size(), header, &error) ||
            !ResourcePathProblem(name).empty()) {
            problems.push_back(rel.generic_string() + ": " + (error.empty() ? "cannot be archived" : error) +
                               "; left out of the archive");
            continue;
        }
        // Assigning through the key is what lets the loose file replace the archived bytes of that
        // name. Only paths that get this far are listed for deletion, so a skipped file stays on
        // disk.
        entries[name] = std::move(bytes);
        packed.push_back(it->path());
    }
    // A failed step also ends the loop, so without this test a walk cut short would pass for a
    // complete one.
    if (ec) {
        problems.push_back(pack.string() + ": cannot be walked: " + ec.message());
        return false;
    }
    // The map hands the entries over sorted by name, so names that share a folder prefix lie
    // together in the file, which suits the read-ahead in ArchiveWindow.
    std::vector<std::pair<std::string, std::string>> list(std::make_move_iterator(entries.begin()),
                                                          std::make_move_iterator(entries.end()));
    const std::string bytes = EncodeArchive(list);
    // Written beside the final file, so the rename stays within one folder and the old archive is
    // left as it is until then.
    const fs::path temp = file.string() + ".new";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            problems.push_back(temp.string() + ": cannot be written");
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        problems.push_back(file.string() + ": cannot be written: " + ec.message());
        return false;
    }
    // Deletion waits until the new archive has its final name, so the loose files remain after any
    // earlier return. An error here is passed over: a file left behind just stands in front of an
    // entry with the same bytes.
    for (const fs::path& p : packed) fs::remove(p, ec);
    // The folders stay, empty or not: they are where an author drops a picture in.
    if (archived) *archived = list.size();
    return true;
}

SpriteArchive::~SpriteArchive() {
#if DRESSUP_ARCHIVE_POSIX
    // -1 means never opened. Open relies on this destructor for its early returns, so a failed
    // check there needs no close of its own.
    if (fd_ >= 0) ::close(fd_);
#else
    if (file_handle_) std::fclose(static_cast<std::FILE*>(file_handle_));
#endif
}

// Succeeds only with all n bytes. On failure `out` still has length n but its content is not to be
// used.
bool SpriteArchive::ReadAt(uint64_t offset, size_t n, std::string& out) const {
    out.resize(n);
#if DRESSUP_ARCHIVE_POSIX
    size_t got = 0;
    while (got < n) {
        // pread may give fewer bytes than asked, hence the loop; 0 means the file ended early. It
        // takes its own offset and leaves the descriptor's position alone, so one read does not
        // disturb another.
        const ssize_t r = ::pread(fd_, out.data() + got, n - got, off_t(offset + got));
        if (r <= 0) return false;
        got += size_t(r);
    }
    return true;
#else
    auto* f = static_cast<std::FILE*>(file_handle_);
    return f && std::fseek(f, long(offset), SEEK_SET) == 0 && std::fread(out.data(), 1, n, f) == n;
#endif
}

std::shared_ptr<const SpriteArchive> SpriteArchive::Open(const std::filesystem::path& file,
                                                         std::string* error, bool* absent) {
    if (absent) *absent = false;
    // The constructor is private, which std::make_shared could not call.
    std::shared_ptr<SpriteArchive> a(new SpriteArchive);
    a->file_ = file;
#if DRESSUP_ARCHIVE_POSIX
#ifdef O_NOATIME
    // Every sprite is a read of this one file: its access time need not be written for each.
    // Only the file's owner may ask that, so anyone else opens it plainly.
    a->fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME);
    if (a->fd_ < 0 && errno == EPERM)
#endif
        a->fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (a->fd_ < 0) {
        if (errno == ENOENT && absent) *absent = true;
        Fail(error, errno == ENOENT ? "missing" : std::string("cannot be opened: ") + std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    // Opening a folder read-only can succeed, so the kind of file is checked on the open
    // descriptor. `st` starts zeroed, so the message below can test its mode even when fstat
    // failed.
    if (::fstat(a->fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        Fail(error, S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file");
        return nullptr;
    }
    a->fileSize_ = uint64_t(st.st_size);
#else
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (!std::filesystem::exists(file, ec) && absent) *absent = true;
        Fail(error, std::filesystem::is_directory(file, ec) ? "is a folder, not a file" : "missing");
        return nullptr;
    }
    a->fileSize_ = std::filesystem::file_size(file, ec);
    a->file_handle_ = std::fopen(file.string().c_str(), "rb");
    if (ec || !a->file_handle_) {
        Fail(error, "cannot be opened");
        return nullptr;
    }
#endif
    // The header, then exactly the index it claims; the entries' bytes are read one by one as
    // sprites load.
    std::string head;
    uint32_t indexSize = 0;
    // Capped at the file's size so that a 5-byte file is read in full and reported as truncated by
    // the header check, not as unreadable.
    const size_t headBytes = size_t(std::min<uint64_t>(a->fileSize_, kArchiveHeaderSize));
    if (!a->ReadAt(0, headBytes, head)) {
        Fail(error, "cannot be read");
        return nullptr;
    }
    if (!ReadArchiveHeader(head.data(), head.size(), indexSize, error)) return nullptr;
    const size_t indexBytes =
        size_t(std::min<uint64_t>(a->fileSize_, kArchiveHeaderSize + uint64_t(indexSize)));
    // Reads from 0 again, header included, because ReadArchiveIndex expects the header at the
    // front of its bytes. It also gets the full file size, to check entries whose data are not
    // loaded here.
    if (!a->ReadAt(0, indexBytes, head)) {
        Fail(error, "cannot be read");
        return nullptr;
    }
    std::vector<ArchiveEntry> entries;
    if (!ReadArchiveIndex(head.data(), head.size(), a->fileSize_, entries, error)) return nullptr;
    a->entries_.reserve(entries.size());
    a->order_.reserve(entries.size());
    for (ArchiveEntry& e : entries) {
        // The name is copied here before the next line moves it into the map; the other order
        // would store an empty name.
        a->order_.push_back(e.name);
        a->entries_.emplace(std::move(e.name), Entry{e.offset, e.size, false});
    }
    return a;
}
std::shared_ptr<const SpriteArchive> SpriteArchive::OpenPack(const std::filesystem::path& pack,
                                                             std::string* error, bool* absent) {
    std::shared_ptr<const SpriteArchive> opened = Open(pack / kPackArchiveName, error, absent);
    if (!opened) return nullptr;
    // Open made the object non-const, so the cast is valid. The flags are set before the pointer
    // is returned, and nothing here changes the archive afterwards.
    auto a = std::const_pointer_cast<SpriteArchive>(opened);
    // One listing per folder the archive names: any .tex or .png standing there (even a folder by
    // that name, which the loose read then refuses by name) wins over the archived entry.
    std::set<std::string_view> folders;
    for (const std::string& name : a->order_) {
        const size_t slash = name.rfind('/');
        // "Sprites/Icon/icon_1001" gives "Sprites/Icon", and a name without '/' gives the empty
        // view, meaning the pack root. The views point into order_, which no longer changes.
        folders.insert(slash == std::string::npos ? std::string_view()
                                                  : std::string_view(name).substr(0, slash));
    }
    std::string key;
    for (std::string_view folder : folders) {
        std::error_code ec;
        // A folder that does not exist on disk sets `ec` and the loop is skipped, so its entries
        // stay unshadowed.
        for (auto it = std::filesystem::directory_iterator(pack / folder, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            const std::string file = it->path().filename().string();
            // A bare ".tex" or ".png" has no name left once the extension is cut.
            if (file.size() <= 4) continue;
            const std::string_view ext = std::string_view(file).substr(file.size() - 4);
            if (ext != ".tex" && ext != ".png") continue;
            key.assign(folder);
            if (!key.empty()) key += '/';
            key.append(file, 0, file.size() - 4);
            if (auto e = a->entries_.find(key); e != a->entries_.end()) e->second.shadowed = true;
        }
    }
    return opened;
}

// Neither overload looks at e.shadowed; choosing the loose file over the entry is up to the
// caller.
bool SpriteArchive::Bytes(const Entry& e, std::string_view& out, std::string& scratch,
                          std::string* error) const {
    if (!ReadAt(e.offset, e.size, scratch))
        return Fail(error, "cannot be read at " + std::to_string(e.offset) + " (" + std::to_string(e.size) +
                               " bytes)");
    out = scratch;
    return true;
}

bool SpriteArchive::Bytes(const Entry& e, std::string_view& out, ArchiveWindow& w, std::string* error) const {
    const uint64_t end = e.offset + e.size;
    // Entries start at the first multiple of kArchiveAlign after the one before.
    const bool follows =
        w.lastEnd_ != UINT64_MAX && e.offset >= w.lastEnd_ && e.offset - w.lastEnd_ < kArchiveAlign;
    // Updated before the window is tried, so entries served from memory also keep the run going.
    // Otherwise the first miss after them would look like a jump and set the read-ahead back to 0.
    w.lastEnd_ = end;
    if (e.offset >= w.offset_ && end <= w.offset_ + w.bytes_.size()) {
        out = std::string_view(w.bytes_).substr(size_t(e.offset - w.offset_), e.size);
        return true;
    }
    // In a run the misses ask for 16, 32, 64 and then 128 KiB extra, since clamp lifts the first 0
    // to the minimum; a jump starts over at 0.
    w.ahead_ = follows ? std::clamp(w.ahead_ * 2, kArchiveFirstReadAhead, kArchiveReadAhead) : 0;
    const size_t n =
        size_t(std::min<uint64_t>(fileSize_ - std::min(fileSize_, e.offset), uint64_t(e.size) + w.ahead_));
    // The bytes ahead are a guess: a file cut short since it was opened still gives what it holds.
    if (!(n > e.size && ReadAt(e.offset, n, w.bytes_)) && !ReadAt(e.offset, e.size, w.bytes_)) {
        // A failed read may leave partly filled bytes of full length. Emptying the window keeps a
        // later call from being served from them, as no entry of 1 byte or more fits an empty
        // window.
        w.bytes_.clear();
        return Fail(error, "cannot be read at " + std::to_string(e.offset) + " (" + std::to_string(e.size) +
                               " bytes)");
    }
    w.offset_ = e.offset;
    out = std::string_view(w.bytes_).substr(0, e.size);
    return true;
}

}  // namespace render
