// dressup-archive PACK: packs every .tex file of a content pack into <PACK>/textures.pak, in place
// (the loose .tex files it packed are deleted; PNGs and every other file stay as they are). Run on
// a pack that already has an archive, it adds the loose .tex files to it, replacing entries of the
// same name. Exits 1 when a .tex could not be packed (it is left loose and named), 2 on bad usage.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/sprite_archive.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dressup-archive PACK\n");
        return 2;
    }
    const std::filesystem::path pack = argv[1];
    std::error_code ec;
    if (!std::filesystem::is_directory(pack, ec)) {
        std::fprintf(stderr, "dressup-archive: %s is not a folder\n", pack.c_str());
        return 2;
    }
    std::vector<std::string> problems;
    size_t archived = 0;
    const bool written = render::ArchivePackTextures(pack, problems, &archived);
    for (const std::string& p : problems) std::fprintf(stderr, "dressup-archive: %s\n", p.c_str());
    if (!written) return 1;
    std::printf("dressup-archive: %zu textures in %s\n", archived, (pack / render::kPackArchiveName).c_str());
    return problems.empty() ? 0 : 1;
}
