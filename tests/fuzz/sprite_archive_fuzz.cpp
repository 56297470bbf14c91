// libFuzzer target for the sprite archive's index reader: any bytes as a pack's textures.pak.
// Whatever is refused says why; whatever is read names each entry once, well formed, inside the
// file after the index and aligned, and writes back to an archive that reads the same entries with
// the same bytes. Built by `./dev fuzz sprite_archive`.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/sprite_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::vector<render::ArchiveEntry> entries;
    std::string error;
    if (!render::ReadArchiveIndex(bytes, size, size, entries, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::set<std::string> names;
    std::vector<std::pair<std::string, std::string>> copy;
    for (const render::ArchiveEntry& e : entries) {
        if (!names.insert(e.name).second) std::abort();
        if (e.name.empty() || e.name.front() == '/' || e.name.back() == '/' ||
            e.name.size() > render::kArchiveMaxName)
            std::abort();
        if (e.size == 0 || e.offset % render::kArchiveAlign != 0 || e.offset < render::kArchiveHeaderSize ||
            e.offset > size || e.size > size - e.offset)
            std::abort();
        copy.emplace_back(e.name, std::string(reinterpret_cast<const char*>(bytes) + e.offset, e.size));
    }
    const std::string again = render::EncodeArchive(copy);
    std::vector<render::ArchiveEntry> reread;
    if (!render::ReadArchiveIndex(again.data(), again.size(), again.size(), reread, &error)) std::abort();
    if (reread.size() != entries.size()) std::abort();
    for (size_t i = 0; i < reread.size(); ++i)
        if (reread[i].name != entries[i].name ||
            again.substr(size_t(reread[i].offset), reread[i].size) != copy[i].second)
            std::abort();
    return 0;
}
