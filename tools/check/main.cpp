// dressup-check DIR [--handmade FOLDER]: checks a content pack against every rule the game trusts
// (check_pack.h), and the hand-made items' source folder against it.
// Prints one line per broken rule, then a one-line summary; exits 1 when any rule is broken.
#include <cstdio>
#include <filesystem>
#include <string>

#include "check_pack.h"

int main(int argc, char** argv) {
    const bool handmade = argc == 4 && std::string(argv[2]) == "--handmade";
    if ((argc != 2 && !handmade) || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::fprintf(stderr,
                     "usage: dressup-check DIR [--handmade FOLDER]\n  checks the content pack in DIR (e.g. "
                     "build/assets), and the hand-made items in FOLDER (e.g. content/Handmade) against it\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::fprintf(stderr, "dressup-check: %s: not a folder\n", argv[1]);
        return 2;
    }
    std::string summary;
    const check::Report report =
        check::CheckPack(root, &summary, handmade ? std::filesystem::path(argv[3]) : std::filesystem::path());
    for (const check::Finding& f : report.findings()) std::printf("%s\n", f.text.c_str());
    std::printf("%s\n", summary.c_str());
    return report.errors() == 0 ? 0 : 1;
}
