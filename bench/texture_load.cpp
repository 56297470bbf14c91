// Loading a whole outfit's sprites: our .tex files against the same pictures as PNG.
//
// The outfit is about 40 item sprites of the demo pack (build/assets/Sprites/*.tex, pets and
// full-screen backgrounds left out, topped up from Sprites/UI/ while the pack has fewer items).
// The PNGs are written once, from the decoded pixels, into a temporary folder. Both sides decode
// from bytes already in memory, so the figures compare the formats and not the disk.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/render/little_endian.h"
#include "platform/render/resources.h"
#include "platform/render/texture_file.h"
#if __has_include("platform/render/sprite_archive.h")
#include "platform/render/sprite_archive.h"
#define DRESSUP_BENCH_ARCHIVE 1
#endif

namespace fs = std::filesystem;

namespace {

constexpr size_t kOutfitSprites = 40;

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<fs::path> TexFilesIn(const fs::path& dir, bool itemsOnly) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != ".tex") continue;
        const std::string stem = e.path().stem().string();
        // Pets (22xxx) and backgrounds (23xxx) are not worn.
        if (itemsOnly && (stem.rfind("22", 0) == 0 || stem.rfind("23", 0) == 0) && stem.size() == 5) continue;
        out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

// Whether the decoded pixels are premultiplied (the pack's form has changed over time).
template <class Image>
bool Premultiplied(const Image& img) {
    if constexpr (requires { img.form; })
        return img.form & 1;
    else
        return true;
}

// PNG keeps straight alpha: undo any premultiplication before writing.
std::string ToPng(const render::TexImage& img) {
    std::vector<uint8_t> straight(img.rgba);
    for (size_t i = 0; Premultiplied(img) && i < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c)
            straight[i + size_t(c)] = uint8_t(std::min(255u, (straight[i + size_t(c)] * 255 + a / 2) / a));
    }
    std::string png;
    stbi_write_png_to_func(AppendBytes, &png, img.width, img.height, 4, straight.data(), img.width * 4);
    return png;
}

struct Outfit {
    std::vector<std::string> tex, png;
    std::vector<std::string> paths;  // "Sprites/X", as the game asks for them
    size_t pixels = 0;
    std::string error;

    static const Outfit& Get() {
        static const Outfit outfit = Load();
        return outfit;
    }

    // What a player wears: the first item of every worn category, each with all its parts.
    static const Outfit& Worn() {
        static const Outfit outfit = LoadWorn();
        return outfit;
    }

    static Outfit Load() {
        Outfit o;
#ifdef DRESSUP_BENCH_ARCHIVE
        // The built pack keeps its sprites in its archive: the same choice of names from there.
        if (fs::exists(fs::path(DRESSUP_ASSETS_DIR) / render::kPackArchiveName)) return FromArchive();
#endif
        const fs::path sprites = fs::path(DRESSUP_ASSETS_DIR) / "Sprites";
        std::vector<fs::path> files = TexFilesIn(sprites, true);
        if (files.size() < kOutfitSprites)
            for (const auto& p : TexFilesIn(sprites / "UI", false))
                if (files.size() < kOutfitSprites) files.push_back(p);
        files.resize(std::min(files.size(), kOutfitSprites));
        if (files.empty()) {
            o.error = "no .tex sprites under " + sprites.string() + " (build the assets target first)";
            return o;
        }
        const fs::path tmp = fs::temp_directory_path() / "dressup_bench_texture_load";
        fs::create_directories(tmp);
        for (const auto& f : files) {
            std::string bytes = ReadAll(f);
            render::TexImage img;
            if (!render::ReadTexFile(bytes.data(), bytes.size(), img, &o.error)) {
                o.error = f.string() + ": " + o.error;
                return o;
            }
            o.pixels += size_t(img.width) * size_t(img.height);
            const fs::path pngPath = tmp / (f.stem().string() + ".png");
            std::ofstream(pngPath, std::ios::binary) << ToPng(img);
            o.png.push_back(ReadAll(pngPath));
            o.tex.push_back(std::move(bytes));
            o.paths.push_back(fs::relative(f, fs::path(DRESSUP_ASSETS_DIR)).replace_extension().string());
        }
        return o;
    }

    // Adds one sprite's .tex bytes, with its PNG twin.
    bool Add(const std::string& path, std::string bytes) {
        render::TexImage img;
        if (!render::ReadTexFile(bytes.data(), bytes.size(), img, &error)) {
            error = path + ": " + error;
            return false;
        }
        pixels += size_t(img.width) * size_t(img.height);
        png.push_back(ToPng(img));
        tex.push_back(std::move(bytes));
        paths.push_back(path);
        return true;
    }

#ifdef DRESSUP_BENCH_ARCHIVE
    // Item sprites are "Sprites/{id}" and "Sprites/{id}_{part}"; an item's category is its id
    // divided by 1000 (Sprites/8001_3 is part 3 of item 8001, category 8).
    static Outfit LoadWorn() {
        Outfit o;
        const auto archive =
            render::SpriteArchive::Open(fs::path(DRESSUP_ASSETS_DIR) / render::kPackArchiveName, &o.error);
        if (!archive) return o;
        std::map<int, int> firstItem;  // category -> lowest item id
        std::vector<std::pair<int, std::string>> sprites;
        for (const std::string& n : archive->names()) {
            if (n.rfind("Sprites/", 0) != 0 || n.find('/', 8) != std::string::npos) continue;
            const std::string stem =
                n.substr(8, n.find('_', 8) == std::string::npos ? std::string::npos : n.find('_', 8) - 8);
            if (stem.empty() || stem.find_first_not_of("0123456789") != std::string::npos || stem.size() > 6)
                continue;
            const int id = std::stoi(stem), category = id / 1000;
            if (category == 22 || category == 23) continue;  // pets and backgrounds are not worn
            auto [it, fresh] = firstItem.emplace(category, id);
            if (!fresh) it->second = std::min(it->second, id);
            sprites.emplace_back(id, n);
        }
        std::sort(sprites.begin(), sprites.end());
        std::vector<std::string> names;
        for (const auto& [id, n] : sprites)
            if (firstItem[id / 1000] == id) names.push_back(n);
        o.AddFromArchive(*archive, names);
        return o;
    }

    // The named entries' bytes, each with its PNG twin.
    void AddFromArchive(const render::SpriteArchive& archive, const std::vector<std::string>& names) {
        std::string scratch;
        for (const std::string& n : names) {
            std::string_view bytes;
            if (!archive.Bytes(*archive.Find(n), bytes, scratch, &error) || !Add(n, std::string(bytes)))
                return;
        }
        if (names.empty()) error = "no such sprites in " + archive.file().string();
    }
#else
    static Outfit LoadWorn() {
        Outfit o;
        o.error = "needs the sprite archive";
        return o;
    }
#endif

#ifdef DRESSUP_BENCH_ARCHIVE
    static Outfit FromArchive() {
        Outfit o;
        const auto archive =
            render::SpriteArchive::Open(fs::path(DRESSUP_ASSETS_DIR) / render::kPackArchiveName, &o.error);
        if (!archive) return o;
        auto inFolder = [&](const std::string& folder, bool itemsOnly) {
            std::vector<std::string> names;
            for (const std::string& n : archive->names()) {
                if (n.rfind(folder, 0) != 0 || n.find('/', folder.size()) != std::string::npos) continue;
                const std::string stem = n.substr(folder.size());
                if (itemsOnly && (stem.rfind("22", 0) == 0 || stem.rfind("23", 0) == 0) && stem.size() == 5)
                    continue;
                names.push_back(n);
            }
            std::sort(names.begin(), names.end());
            return names;
        };
        std::vector<std::string> names = inFolder("Sprites/", true);
        if (names.size() < kOutfitSprites)
            for (const std::string& n : inFolder("Sprites/UI/", false))
                if (names.size() < kOutfitSprites) names.push_back(n);
        names.resize(std::min(names.size(), kOutfitSprites));
        o.AddFromArchive(*archive, names);
        return o;
    }
#endif
};

// The LZ4 block of one .tex file into `out`, nothing else of the load.
bool DecodeLz4Only(const std::string& f, std::vector<char>& out) {
    const uint32_t raw = render::le::Get32(reinterpret_cast<const uint8_t*>(f.data()) + 24);
    out.resize(raw);
    return LZ4_decompress_safe(f.data() + render::kTexHeaderSize, out.data(),
                               int(f.size() - render::kTexHeaderSize), int(raw)) == int(raw);
}

// A fresh resource cache per round, over the pack's archive opened once (as the game opens it
// once at start-up; BM_PackArchiveOpen times that).
class ColdCaches {
  public:
    ColdCaches(const fs::path& root, render::Graphics* graphics) : root_(root), graphics_(graphics) {
#ifdef DRESSUP_BENCH_ARCHIVE
        archive_ = render::Resources::OpenArchive(root);
#endif
    }
    std::unique_ptr<render::Resources> Fresh() const {
#ifdef DRESSUP_BENCH_ARCHIVE
        return std::make_unique<render::Resources>(root_, graphics_, archive_);
#else
        return std::make_unique<render::Resources>(root_, graphics_);
#endif
    }

  private:
    fs::path root_;
    render::Graphics* graphics_;
#ifdef DRESSUP_BENCH_ARCHIVE
    std::shared_ptr<const render::SpriteArchive> archive_;
#endif
};

void Counters(benchmark::State& state, const Outfit& o, const std::vector<std::string>& files) {
    size_t bytes = 0;
    for (const auto& f : files) bytes += f.size();
    state.counters["sprites"] = double(files.size());
    state.counters["file_KiB"] = double(bytes) / 1024;
    state.counters["Mpixel"] = double(o.pixels) / 1e6;
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(files.size()));
}

// The loader's path: one TexImage reused for the whole batch.
void BM_OutfitFromTex(benchmark::State& state) {
    const Outfit& o = Outfit::Get();
    if (!o.error.empty()) return state.SkipWithError(o.error.c_str());
    render::TexImage img;
    std::string error;
    for (auto _ : state) {
        for (const auto& f : o.tex) {
            if (!render::ReadTexFile(f.data(), f.size(), img, &error))
                return state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(img.rgba.data());
        }
    }
    Counters(state, o, o.tex);
}
BENCHMARK(BM_OutfitFromTex)->Unit(benchmark::kMillisecond);

// The same with a fresh image per sprite, to show what the reused buffer saves.
void BM_OutfitFromTexFreshBuffers(benchmark::State& state) {
    const Outfit& o = Outfit::Get();
    if (!o.error.empty()) return state.SkipWithError(o.error.c_str());
    std::string error;
    for (auto _ : state) {
        for (const auto& f : o.tex) {
            render::TexImage img;
            if (!render::ReadTexFile(f.data(), f.size(), img, &error))
                return state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(img.rgba.data());
        }
    }
    Counters(state, o, o.tex);
}
BENCHMARK(BM_OutfitFromTexFreshBuffers)->Unit(benchmark::kMillisecond);

void BM_OutfitFromPng(benchmark::State& state) {
    const Outfit& o = Outfit::Get();
    if (!o.error.empty()) return state.SkipWithError(o.error.c_str());
    render::TexImage img;
    std::string error;
    for (auto _ : state) {
        for (const auto& f : o.png) {
            if (!render::DecodePng(f.data(), f.size(), img, &error))
                return state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(img.rgba.data());
        }
    }
    Counters(state, o, o.png);
}
BENCHMARK(BM_OutfitFromPng)->Unit(benchmark::kMillisecond);

// The graphics the game draws with headless.
std::unique_ptr<render::Graphics> HeadlessGraphics(benchmark::State& state) {
    std::string error;
    render::GraphicsOptions options;
    options.headless = true;
    auto graphics = render::Graphics::Create(options, &error);
    if (!graphics) state.SkipWithError(error.c_str());
    return graphics;
}

// A cold sprite load as the game does it: read the file, decode, upload to the renderer the game
// uses headless (a fresh resource cache each time), against the LZ4 decode of the same files alone.
//
// Each round starts with a fresh resource cache over the pack's archive (ColdCaches), which reads
// the sprites' bytes as the game does: entries that follow each other share a read.
void ColdLoads(benchmark::State& state, const fs::path& root, const Outfit& o = Outfit::Get(),
               bool shuffled = false) {
    if (!o.error.empty()) return state.SkipWithError(o.error.c_str());
    auto graphics = HeadlessGraphics(state);
    if (!graphics) return;
    const ColdCaches caches(root, graphics.get());
    // Out of the archive's order, so that no read serves the next sprite.
    std::vector<std::string> order = o.paths;
    std::shuffle(order.begin(), order.end(), std::mt19937(12));
    for (auto _ : state) {
        auto cold = caches.Fresh();
        for (const auto& p : shuffled ? order : o.paths)
            if (!cold->LoadSprite(p)) return state.SkipWithError(("cannot load " + p).c_str());
        state.PauseTiming();
        cold.reset();
        state.ResumeTiming();
    }
    Counters(state, o, o.tex);
}

void BM_OutfitSpritesCold(benchmark::State& state) { ColdLoads(state, DRESSUP_ASSETS_DIR); }
BENCHMARK(BM_OutfitSpritesCold)->Unit(benchmark::kMillisecond);

// A cold load and the LZ4 decode of the same files, one after the other in every round, so that
// the machine's drift (which on a shared machine moves either figure by half from one run to the
// next) falls on both alike: x_lz4 is the ratio the figure is about, lz4_ms the decode's time.
void ColdAgainstLz4(benchmark::State& state, const Outfit& o) {
    if (!o.error.empty()) return state.SkipWithError(o.error.c_str());
    auto graphics = HeadlessGraphics(state);
    if (!graphics) return;
    const ColdCaches caches(DRESSUP_ASSETS_DIR, graphics.get());
    using Clock = std::chrono::steady_clock;
    std::vector<char> out;
    double cold = 0, lz4 = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto resources = caches.Fresh();
        for (const auto& p : o.paths)
            if (!resources->LoadSprite(p)) return state.SkipWithError(("cannot load " + p).c_str());
        const auto t1 = Clock::now();
        for (const auto& f : o.tex) {
            if (!DecodeLz4Only(f, out)) return state.SkipWithError("LZ4 stream does not decode");
            benchmark::DoNotOptimize(out.data());
        }
        const auto t2 = Clock::now();
        resources.reset();
        const double c = std::chrono::duration<double>(t1 - t0).count(),
                     l = std::chrono::duration<double>(t2 - t1).count();
        cold += c, lz4 += l;
        state.SetIterationTime(c);
    }
    Counters(state, o, o.tex);
    state.counters["lz4_ms"] = lz4 * 1e3 / double(std::max<int64_t>(1, int64_t(state.iterations())));
    state.counters["x_lz4"] = lz4 > 0 ? cold / lz4 : 0;
}

void BM_OutfitSpritesColdAgainstLz4(benchmark::State& state) { ColdAgainstLz4(state, Outfit::Get()); }
BENCHMARK(BM_OutfitSpritesColdAgainstLz4)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_WornOutfitSpritesColdAgainstLz4(benchmark::State& state) { ColdAgainstLz4(state, Outfit::Worn()); }
BENCHMARK(BM_WornOutfitSpritesColdAgainstLz4)->UseManualTime()->Unit(benchmark::kMillisecond);

#ifdef DRESSUP_LOOSE_ASSETS_DIR
// The same from the generator's loose files, one file read per sprite: what a pack without an
// archive (or with every sprite dropped in by hand) costs.
void BM_OutfitSpritesColdLoose(benchmark::State& state) { ColdLoads(state, DRESSUP_LOOSE_ASSETS_DIR); }
BENCHMARK(BM_OutfitSpritesColdLoose)->Unit(benchmark::kMillisecond);
#endif

#ifdef DRESSUP_BENCH_ARCHIVE
// What start-up pays once for the archive: open, map, check the index, list the pack's sprite
// folders for loose files.
void BM_PackArchiveOpen(benchmark::State& state) {
    size_t entries = 0;
    for (auto _ : state) {
        auto archive = render::Resources::OpenArchive(DRESSUP_ASSETS_DIR);
        if (!archive) return state.SkipWithError("the pack has no readable sprite archive");
        entries = archive->size();
        state.PauseTiming();
        archive.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_PackArchiveOpen)->Unit(benchmark::kMillisecond);
#endif

// The part of a cold load after the file is read: header, decode, texture, for the renderer the
// game uses headless. Compiled only where the loader decodes straight into textures.
#ifdef DRESSUP_BENCH_OWN_FILL
void BM_OutfitTexturesFromBytes(benchmark::State& state) {
    const Outfit& o = Outfit::Get();
    if (!o.error.empty()) return state.SkipWithError(o.error.c_str());
    auto graphics = HeadlessGraphics(state);
    if (!graphics) return;
    std::string error;
    std::vector<std::shared_ptr<render::Texture>> made;
    for (auto _ : state) {
        for (const auto& f : o.tex) {
            render::TexHeader h;
            if (!render::ReadTexHeader(f.data(), f.size(), h, &error))
                return state.SkipWithError(error.c_str());
            made.push_back(graphics->CreateTexture(f.data(), f.size(), h, &error));
            if (!made.back()) return state.SkipWithError(error.c_str());
        }
        state.PauseTiming();
        made.clear();
        state.ResumeTiming();
    }
    Counters(state, o, o.tex);
}
BENCHMARK(BM_OutfitTexturesFromBytes)->Unit(benchmark::kMillisecond);
#endif

void Lz4DecodeOnly(benchmark::State& state, const Outfit& o) {
    if (!o.error.empty()) return state.SkipWithError(o.error.c_str());
    std::vector<char> out;
    for (auto _ : state) {
        for (const auto& f : o.tex) {
            if (!DecodeLz4Only(f, out)) return state.SkipWithError("LZ4 stream does not decode");
            benchmark::DoNotOptimize(out.data());
        }
    }
    Counters(state, o, o.tex);
}

void BM_OutfitLz4DecodeOnly(benchmark::State& state) { Lz4DecodeOnly(state, Outfit::Get()); }
BENCHMARK(BM_OutfitLz4DecodeOnly)->Unit(benchmark::kMillisecond);

// A worn outfit, cold, against its decode alone: larger pictures than the first forty item
// sprites (the tops and skirts run to 388 x 522), one item from every category.
void BM_WornOutfitSpritesCold(benchmark::State& state) {
    ColdLoads(state, DRESSUP_ASSETS_DIR, Outfit::Worn());
}
BENCHMARK(BM_WornOutfitSpritesCold)->Unit(benchmark::kMillisecond);
// The same sprites in a shuffled order: every load reads its own bytes.
void BM_OutfitSpritesColdShuffled(benchmark::State& state) {
    ColdLoads(state, DRESSUP_ASSETS_DIR, Outfit::Get(), true);
}
BENCHMARK(BM_OutfitSpritesColdShuffled)->Unit(benchmark::kMillisecond);
void BM_WornOutfitSpritesColdShuffled(benchmark::State& state) {
    ColdLoads(state, DRESSUP_ASSETS_DIR, Outfit::Worn(), true);
}
BENCHMARK(BM_WornOutfitSpritesColdShuffled)->Unit(benchmark::kMillisecond);
void BM_WornOutfitLz4DecodeOnly(benchmark::State& state) { Lz4DecodeOnly(state, Outfit::Worn()); }
BENCHMARK(BM_WornOutfitLz4DecodeOnly)->Unit(benchmark::kMillisecond);

}  // namespace
