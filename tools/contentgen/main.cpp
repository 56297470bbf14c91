// contentgen --content <repo>/content --out <build>/assets [--preview DIR]
//
// Draws the demo content pack from code. The character side and the UI side run on their own
// threads; the output is the same on every run.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "pack_writer.h"

namespace fs = std::filesystem;

namespace contentgen {
// Lets the driver link before the character art exists; the character side's definition wins.
__attribute__((weak)) void DrawCharacterPack(PackWriter&) {}
}  // namespace contentgen

namespace {

struct Options {
    fs::path content, out, preview;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--content" && hasValue)
            o.content = argv[++i];
        else if (a == "--out" && hasValue)
            o.out = argv[++i];
        else if (a == "--preview" && hasValue)
            o.preview = argv[++i];
        else {
            std::fprintf(stderr, "contentgen: unknown or incomplete argument '%s'\n", a.c_str());
            return false;
        }
    }
    if (o.content.empty() || o.out.empty()) {
        std::fprintf(stderr, "usage: contentgen --content DIR --out DIR [--preview DIR]\n");
        return false;
    }
    return true;
}

// Copies every regular file under `from` to `to`, keeping sub-folders.
void CopyTree(const fs::path& from, const fs::path& to, const std::string& onlyExtension = {}) {
    if (!fs::is_directory(from)) throw std::runtime_error("missing content folder " + from.string());
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        if (!e.is_regular_file()) continue;
        if (!onlyExtension.empty() && e.path().extension() != onlyExtension) continue;
        const fs::path dst = to / fs::relative(e.path(), from);
        fs::create_directories(dst.parent_path());
        fs::copy_file(e.path(), dst, fs::copy_options::overwrite_existing);
    }
}

void CopySources(const Options& o) {
    CopyTree(o.content / "Catalogue", o.out / "Catalogue", ".csv");
    CopyTree(o.content / "Locales", o.out / "Locales");
    // Whole paths, so that the check that every system file comes from a package ./dev installs
    // sees each file. DejaVu has no Japanese; a label whose text it cannot draw whole is drawn with
    // the fallback instead, so that one must also have the Latin letters and digits mixed into
    // Japanese texts.
    struct Font {
        const char* system;
        const char* pack;
        const char* package;
    };
    static constexpr Font kFonts[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans.ttf", "fonts-dejavu-core"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
        {"/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf", "Fallback.ttf", "fonts-vlgothic"},
    };
    fs::create_directories(o.out / "Fonts");
    for (const Font& f : kFonts) {
        if (!fs::exists(f.system))
            throw std::runtime_error(std::string("missing font ") + f.system + " (package " + f.package +
                                     ")");
        fs::copy_file(f.system, o.out / "Fonts" / f.pack, fs::copy_options::overwrite_existing);
    }
}

// The generator owns its output folders and marks them, so that a mistyped --out can never wipe a
// folder that holds anything else.
constexpr const char* kMarker = ".contentgen";

void WipeGeneratedFolder(const fs::path& dir) {
    if (fs::exists(dir)) {
        const bool ours = fs::exists(dir / kMarker) || fs::is_empty(dir) ||
                          (fs::is_directory(dir / "Catalogue") && fs::is_directory(dir / "Sprites"));
        if (!ours)
            throw std::runtime_error(dir.string() +
                                     " exists and was not made by contentgen; refusing to wipe it");
        fs::remove_all(dir);
    }
    fs::create_directories(dir);
    std::ofstream(dir / kMarker) << "made by contentgen; wiped on every run\n";
}

// Runs one side of the pack, keeping its failure to report after both threads are done.
void RunSide(const char* name, void (*draw)(contentgen::PackWriter&), contentgen::PackWriter& w,
             std::string& failure) {
    try {
        draw(w);
    } catch (const std::exception& e) {
        failure = std::string(name) + ": " + e.what();
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) return 2;
    const auto start = std::chrono::steady_clock::now();
    try {
        // A stale file from an earlier run would hide a sprite the generator stopped drawing.
        WipeGeneratedFolder(o.out);
        if (!o.preview.empty()) WipeGeneratedFolder(o.preview);
        CopySources(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentgen: %s\n", e.what());
        return 1;
    }

    contentgen::PackWriter writer(o.content, o.out);
    if (!o.preview.empty()) writer.SetPreviewDir(o.preview);
    std::string characterFailure, uiFailure;
    std::thread character(RunSide, "character pack", &contentgen::DrawCharacterPack, std::ref(writer),
                          std::ref(characterFailure));
    RunSide("ui pack", &contentgen::DrawUiPack, writer, uiFailure);
    character.join();

    bool ok = true;
    for (const std::string* f : {&characterFailure, &uiFailure}) {
        if (f->empty()) continue;
        std::fprintf(stderr, "contentgen: %s\n", f->c_str());
        ok = false;
    }
    if (!ok) return 1;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("contentgen: %zu files into %s in %.0f ms\n", writer.filesWritten(), o.out.c_str(), ms);
    return 0;
}
