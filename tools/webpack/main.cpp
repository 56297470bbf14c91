// dressup-webpack PACK OUT: the content pack as the browser build preloads it. A phone downloads
// the whole pack before the first frame, so every sprite is written again with LZ4's strongest
// level (the same file format and decoder, only smaller); everything else is copied as it is.
// Prints what it saved.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/render/texture_file.h"

namespace fs = std::filesystem;

namespace {

bool ReadAll(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), {});
    return bool(in) || in.eof();
}

bool WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dressup-webpack PACK OUT\n");
        return 2;
    }
    const fs::path pack = argv[1], out = argv[2];
    std::error_code ec;
    if (!fs::is_directory(pack, ec)) {
        std::fprintf(stderr, "dressup-webpack: %s is not a folder\n", pack.c_str());
        return 2;
    }
    fs::remove_all(out, ec);
    std::uintmax_t before = 0, after = 0;
    int failed = 0;
    for (auto it = fs::recursive_directory_iterator(pack, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), pack);
        const fs::path dst = out / rel;
        if (it->is_directory()) {
            fs::create_directories(dst, ec);
            continue;
        }
        fs::create_directories(dst.parent_path(), ec);
        std::string bytes;
        if (!ReadAll(it->path(), bytes)) {
            std::fprintf(stderr, "dressup-webpack: cannot read %s\n", it->path().c_str());
            ++failed;
            continue;
        }
        before += bytes.size();
        if (it->path().extension() == ".tex") {
            render::TexImage img;
            std::string error;
            // A sprite the game could not read either is copied unchanged: the pack checker names it.
            if (render::ReadTexFile(bytes.data(), bytes.size(), img, &error)) {
                std::string smaller = render::EncodeTexFile(img, 12);
                if (smaller.size() < bytes.size()) bytes = std::move(smaller);
            }
        }
        after += bytes.size();
        if (!WriteAll(dst, bytes)) {
            std::fprintf(stderr, "dressup-webpack: cannot write %s\n", dst.c_str());
            ++failed;
        }
    }
    if (ec) {
        std::fprintf(stderr, "dressup-webpack: cannot walk %s: %s\n", pack.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("dressup-webpack: %.2f MB -> %.2f MB\n", before / 1e6, after / 1e6);
    return failed ? 1 : 0;
}
