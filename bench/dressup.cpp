// The dress-up screen's hot paths on the real engine with the demo pack, drawn the way the game
// draws headless (render::Graphics::Create, the offscreen video driver and the software renderer,
// presented every frame):
//   - a category change to a category of 999 items that all have an icon, cold (no icon in
//     memory) and warm (the first screenful's icons loaded),
//   - browsing every category of a 24 x 999 catalogue to the end of its grid, drawn, in a process
//     of its own: time and peak memory,
//   - a tap on an item cell, measured over the frame in which it lands, the character redrawn,
//   - one frame's update with no drawing (input, first-frame steps, updates, routines), and the
//     whole drawn frame,
//   - SaveCoordi into a SQLite file, LoadCoordi of a full record with no sprite cached,
//   - a shuffle of every category (options all on, nothing locked), cold and warm, and one undo or
//     redo step, warm.
// The generated catalogues get their icons from a pack that mirrors the demo pack by symbolic
// links, with one link per item to a real icon file.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_game.h"
#include "character/equip_character.h"
#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "dressup/main_game_layout.h"
#include "dressup/stylist_tools.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/render/software_blit.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"

extern char** environ;

namespace {

using DM = data::DataManager;
using dressup::GameManager;

constexpr int kBigCategory = DM::Hairacc;

// The demo pack seen through links, with an icon for every item of `codes` x `count`.
std::filesystem::path IconPack(const std::vector<int>& codes, int count) {
    namespace fs = std::filesystem;
    const fs::path assets = DRESSUP_ASSETS_DIR;
    fs::path root = fs::temp_directory_path() / ("dressup_bench_icons_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Sprites/Icon");
    for (const auto& e : fs::directory_iterator(assets))
        if (e.path().filename() != "Sprites")
            fs::create_directory_symlink(e.path(), root / e.path().filename());
    for (const auto& e : fs::directory_iterator(assets / "Sprites"))
        if (e.path().filename() != "Icon")
            fs::create_symlink(e.path(), root / "Sprites" / e.path().filename());
    std::vector<fs::path> icons;
    // The icons to link to are loose files: the generator's output, before it is archived.
#ifdef DRESSUP_LOOSE_ASSETS_DIR
    const fs::path iconSource = fs::path(DRESSUP_LOOSE_ASSETS_DIR) / "Sprites/Icon";
#else
    const fs::path iconSource = assets / "Sprites/Icon";
#endif
    for (const auto& e : fs::directory_iterator(iconSource)) icons.push_back(e.path());
    std::sort(icons.begin(), icons.end());
    for (const auto& icon : icons) fs::create_symlink(icon, root / "Sprites/Icon" / icon.filename());
    for (int code : codes)
        for (int i = 1; i <= count; ++i) {
            const fs::path link = root / "Sprites/Icon" / ("icon_" + std::to_string(code + i) + ".tex");
            if (!fs::exists(link)) fs::create_symlink(icons[size_t(code + i) % icons.size()], link);
        }
    return root;
}

struct Screen {
    std::filesystem::path dataDir;
    std::filesystem::path pack = DRESSUP_ASSETS_DIR;
    std::unique_ptr<store::PrefStore> prefs;
    data::Catalogue catalogue;
    std::unique_ptr<render::Graphics> graphics;
    std::unique_ptr<render::Resources> resources;
    engine::FixedClock clock{1.0 / 60};
    std::unique_ptr<engine::World> world;
    std::unique_ptr<render::RenderSystem> renderer;

    // bigCount > 0: kBigCategory (or, with everyCategory, every category) gets that many items,
    // each with its own icon.
    explicit Screen(int bigCount = 0, bool everyCategory = false) {
        dataDir = std::filesystem::temp_directory_path() / ("dressup_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        prefs = std::make_unique<store::PrefStore>(dataDir);
        std::vector<std::string> errors;
        if (!data::LoadCatalogue(std::filesystem::path(DRESSUP_ASSETS_DIR) / "Catalogue", catalogue,
                                 errors)) {
            std::fprintf(stderr, "bench: %s\n", errors.empty() ? "no catalogue" : errors.front().c_str());
            std::abort();
        }
        if (bigCount > 0) {
            std::vector<int> codes;
            for (int c = DM::Body; c <= DM::Pose; ++c) {
                if (!everyCategory && c != kBigCategory) continue;
                auto& rows = catalogue.equipTable[c].dataArray;
                const int code = catalogue.codeTable.dataArray[c].Id();
                codes.push_back(code);
                // Skin colours, poses and backgrounds keep the pack's items: they need its sprites.
                if (c == DM::Body || c == DM::Pose || c == DM::Background) continue;
                rows.clear();
                for (int i = 1; i <= bigCount; ++i) rows.emplace_back(code + i, i % 7 == 0 ? 2 : 0);
            }
            pack = IconPack(codes, bigCount);
        }
        graphics = bench::HeadlessGraphics();
        resources = std::make_unique<render::Resources>(pack, graphics.get());
        world = std::make_unique<engine::World>(engine::WorldServices{
            .resources = resources.get(), .prefs = prefs.get(), .presenter = nullptr, .clock = &clock});
        renderer = std::make_unique<render::RenderSystem>(*world, graphics.get());
        world->SetPresenter(renderer.get());
        world->RegisterScene("Boot", [this](engine::Scene& s) {
            auto* dm = s.world().CreateObject("DataManager")->AddComponent<DM>();
            dm->codeTable = catalogue.codeTable;
            dm->equipTable = catalogue.equipTable;
        });
        world->RegisterScene("MainGame", [](engine::Scene& s) { dressup::BuildMainGame(s); });
        world->LoadSceneNow("Boot");
    }
    ~Screen() {
        world->SetPresenter(nullptr);
        renderer.reset();
        world.reset();
        prefs.reset();
        resources.reset();
        graphics.reset();
        std::filesystem::remove_all(dataDir);
        if (pack != DRESSUP_ASSETS_DIR) std::filesystem::remove_all(pack);
    }
    void Open(int slot) {
        DM::instance->characterSlot = slot;
        world->LoadSceneNow("MainGame");
        world->Step();
    }
    GameManager& gm() { return *GameManager::instance; }
    engine::Vec2 PointOf(const std::string& name) {
        engine::GameObject* go = world->Find(name);
        const ui::Rect r = ui::RectOf(*go);
        return go->GetComponentInParent<ui::Canvas>()->CanvasToScreen(r.center());
    }
};

// Cold: every icon of the category is read from the pack (none in memory, as on the first visit).
void BM_ChangeMenuTo999ItemsCold(benchmark::State& state) {
    Screen s(999);
    s.Open(0);
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.gm().ChangeMenu(DM::Body);
        s.world->Step();
        s.resources->UnloadUnusedAssets();
        state.ResumeTiming();
        s.gm().ChangeMenu(kBigCategory);
        state.PauseTiming();
        rows = s.gm().m_EquipView->itemCount();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ChangeMenuTo999ItemsCold)->Unit(benchmark::kMicrosecond);

// Warm: back to a category just seen, its first screenful of icons still in memory.
void BM_ChangeMenuTo999ItemsWarm(benchmark::State& state) {
    Screen s(999);
    s.Open(0);
    s.gm().ChangeMenu(kBigCategory);
    s.world->Step();
    for (auto _ : state) {
        s.gm().ChangeMenu(kBigCategory);
        state.PauseTiming();
        s.gm().ChangeMenu(DM::Body);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeMenuTo999ItemsWarm)->Unit(benchmark::kMicrosecond);

// Every category of a 24 x 999 catalogue opened and its grid scrolled to the end, a screenful a
// frame, through the real item grid, every frame drawn. In a process of its own (this program run
// again for this case alone), so that its peak memory is the browse's and nothing that ran before
// it: the time of the browse, the peak resident memory of that whole process.
constexpr const char* kBrowseOut = "DRESSUP_BENCH_BROWSE_OUT";

void BrowseInThisProcess(benchmark::State& state, const char* out) {
    const int count = int(state.range(0));
    Screen s(count, true);
    s.Open(0);
    int frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int c = DM::Body; c <= DM::Pose; ++c) {
            s.gm().ChangeMenu(c);
            s.world->Step();
            ui::ListView& grid = *s.gm().m_EquipView;
            for (float pos = 0; pos < grid.maxScrollPosition(); pos += 300) {
                grid.SetScrollPosition(pos);
                s.world->Step();
                ++frames;
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    std::ofstream(out) << seconds << ' ' << frames << ' ' << s.resources->loadedSpriteCount() << '\n';
}

void BM_BrowseEveryCategory(benchmark::State& state) {
    if (const char* out = std::getenv(kBrowseOut)) return BrowseInThisProcess(state, out);
    const std::filesystem::path result =
        std::filesystem::temp_directory_path() / ("dressup_bench_browse_" + std::to_string(::getpid()));
    double peakMiB = 0, frames = 0, sprites = 0;
    for (auto _ : state) {
        std::filesystem::remove(result);
        const std::string filter =
            "--benchmark_filter=^BM_BrowseEveryCategory/" + std::to_string(state.range(0)) + "/";
        const std::string env = std::string(kBrowseOut) + "=" + result.string();
        std::vector<char*> argv{const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()),
                                nullptr};
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e) envp.push_back(*e);
        envp.push_back(const_cast<char*>(env.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return state.SkipWithError("cannot start the browse's own process");
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        double seconds = 0;
        std::ifstream in(result);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(in >> seconds >> frames >> sprites))
            return state.SkipWithError("the browse's own process failed");
        state.SetIterationTime(seconds);
        peakMiB = std::max(peakMiB, double(usage.ru_maxrss) / 1024);
    }
    std::filesystem::remove(result);
    state.counters["peak_MiB"] = peakMiB;
    state.counters["sprites_held"] = sprites;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BrowseEveryCategory)->Arg(999)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame in which the release of a tap on an item cell arrives: the choice, the composer's
// new attachments and, with `draw`, the frame drawn with them by the software renderer.
void TapItem(benchmark::State& state, bool draw) {
    Screen s;
    s.Open(0);
    s.gm().ChangeMenu(DM::Shirt);
    s.world->Step();
    if (!draw) s.world->SetPresenter(nullptr);
    const int code = DM::instance->equipCode[DM::Shirt];
    const engine::Vec2 a = s.PointOf("Item" + std::to_string(code + 2));
    const engine::Vec2 b = s.PointOf("Item" + std::to_string(code + 4));
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        const engine::Vec2 p = first ? a : b;
        first = !first;
        s.world->QueueInput({engine::InputEvent::Type::PointerDown, p});
        s.world->Step();
        s.world->QueueInput({engine::InputEvent::Type::PointerUp, p});
        state.ResumeTiming();
        s.world->Step();
    }
}
void BM_TapItemToRedrawnFrame(benchmark::State& state) { TapItem(state, true); }
BENCHMARK(BM_TapItemToRedrawnFrame)->Unit(benchmark::kMicrosecond);
void BM_TapItemFrameWithoutDrawing(benchmark::State& state) { TapItem(state, false); }
BENCHMARK(BM_TapItemFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

// A steady frame of the screen without its pixel fill: the skeleton's animation, the lists, the
// controls and the routines, with nothing drawn.
void BM_FrameUpdateWithoutDrawing(benchmark::State& state) {
    Screen s;
    s.Open(0);
    s.world->SetPresenter(nullptr);
    for (auto _ : state) s.world->Step();
}
BENCHMARK(BM_FrameUpdateWithoutDrawing)->Unit(benchmark::kMicrosecond);

// The whole frame as the game draws it headless: update, draw, present.
void BM_FrameWithSoftwareDrawing(benchmark::State& state) {
    Screen s;
    s.Open(0);
    const std::size_t made = render::ScaledCopies().made;
    for (auto _ : state) s.world->Step();
    // Pictures drawn at another size than their own come from kept copies: how many a frame had
    // to make, and what the kept ones hold.
    const render::ScaledCopyStats after = render::ScaledCopies();
    state.counters["copies_made"] =
        benchmark::Counter(double(after.made - made), benchmark::Counter::kAvgIterations);
    state.counters["copies_MiB"] = double(after.bytes) / (1 << 20);
}
BENCHMARK(BM_FrameWithSoftwareDrawing)->Unit(benchmark::kMicrosecond);

// [SECTION] the floor: the same frame's pixels as plain blits
//
// This program is linked with --wrap for SDL_RenderGeometry and SDL_RenderFillRectF, so one frame
// can be recorded: which texture each call filled, with which blend mode, over how many pixels of
// the frame. The floor replays that as 1:1 copies of the same textures with the same blending
// (or the same fills), over the same number of pixels: what the frame would cost if every pixel
// were blitted, the fastest fill SDL's software renderer has.

struct FillRecord {
    SDL_Texture* texture = nullptr;        // null: a colour fill, or `own`
    const render::Texture* own = nullptr;  // pixels of the game's, no SDL texture yet
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    double pixels = 0;
    SDL_FRect rect{};  // a fill's rectangle; for a texture, where on the frame it drew
    SDL_Color color{};
};
bool g_recording = false;
std::vector<FillRecord> g_records;

// Area of a triangle clipped to the 720 x 1280 frame (Sutherland-Hodgman, then the shoelace).
double ClippedArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    std::vector<SDL_FPoint> poly{a, b, c}, next;
    const float edges[4] = {0, 0, float(render::kLogicalWidth), float(render::kLogicalHeight)};
    for (int e = 0; e < 4; ++e) {
        next.clear();
        auto inside = [&](SDL_FPoint p) {
            return e == 0   ? p.x >= edges[0]
                   : e == 1 ? p.y >= edges[1]
                   : e == 2 ? p.x <= edges[2]
                            : p.y <= edges[3];
        };
        auto cut = [&](SDL_FPoint p, SDL_FPoint q) {
            const float t = e == 0   ? (edges[0] - p.x) / (q.x - p.x)
                            : e == 1 ? (edges[1] - p.y) / (q.y - p.y)
                            : e == 2 ? (edges[2] - p.x) / (q.x - p.x)
                                     : (edges[3] - p.y) / (q.y - p.y);
            return SDL_FPoint{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        };
        for (size_t i = 0; i < poly.size(); ++i) {
            const SDL_FPoint p = poly[i], q = poly[(i + 1) % poly.size()];
            if (inside(p)) next.push_back(p);
            if (inside(p) != inside(q)) next.push_back(cut(p, q));
        }
        poly.swap(next);
        if (poly.empty()) return 0;
    }
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const SDL_FPoint p = poly[i], q = poly[(i + 1) % poly.size()];
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::abs(area) / 2;
}

}  // namespace

namespace {
bool g_inside = false;  // a recorded call that reaches SDL_RenderGeometry is not counted twice

void RecordGeometry(SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni,
                    const render::Texture* own = nullptr, const SDL_BlendMode* blend = nullptr) {
    if (!g_recording || !(t || own) || g_inside) return;
    FillRecord rec;
    rec.texture = t;
    rec.own = t ? nullptr : own;
    if (blend)
        rec.blend = *blend;  // the draw's, not yet set on any texture
    else
        SDL_GetTextureBlendMode(t, &rec.blend);
    const int n = idx ? ni : nv;
    float x0 = float(render::kLogicalWidth), y0 = float(render::kLogicalHeight), x1 = 0, y1 = 0;
    for (int i = 0; i + 2 < n; i += 3) {
        auto at = [&](int k) { return v[idx ? idx[i + k] : i + k].position; };
        rec.pixels += ClippedArea(at(0), at(1), at(2));
        for (int k = 0; k < 3; ++k) {
            x0 = std::min(x0, at(k).x), y0 = std::min(y0, at(k).y);
            x1 = std::max(x1, at(k).x), y1 = std::max(y1, at(k).y);
        }
    }
    rec.rect = {std::max(0.f, x0), std::max(0.f, y0), std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    g_records.push_back(rec);
}
}  // namespace

extern "C" int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*,
                                         int);
extern "C" int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv,
                                         const int* idx, int ni) {
    RecordGeometry(t, v, nv, idx, ni);
    return __real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
}
#ifdef DRESSUP_BENCH_OWN_FILL
// The game's own triangle fill (platform/render/software_fill.h) in front of SDL's.
extern "C" int __real__ZN6render12DrawGeometryEP12SDL_RendererP11SDL_TexturePK10SDL_VertexiPKii(
    SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
namespace {
// The draw itself, with what it hands on (SDL's own geometry call) not recorded again.
template <class Draw>
int Inside(Draw draw) {
    const bool outer = !g_inside;
    g_inside = true;
    const int rc = draw();
    if (outer) g_inside = false;
    return rc;
}
}  // namespace

extern "C" int __wrap__ZN6render12DrawGeometryEP12SDL_RendererP11SDL_TexturePK10SDL_VertexiPKii(
    SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    RecordGeometry(t, v, nv, idx, ni);
    return Inside([&] {
        return __real__ZN6render12DrawGeometryEP12SDL_RendererP11SDL_TexturePK10SDL_VertexiPKii(r, t, v, nv,
                                                                                                idx, ni);
    });
}
// The same for the game's own pictures, drawn from their pixels.
extern "C" int __real__ZN6render12DrawGeometryEP12SDL_RendererRNS_7TextureE13SDL_BlendModePK10SDL_VertexiPKii(
    SDL_Renderer*, render::Texture&, SDL_BlendMode, const SDL_Vertex*, int, const int*, int);
extern "C" int __wrap__ZN6render12DrawGeometryEP12SDL_RendererRNS_7TextureE13SDL_BlendModePK10SDL_VertexiPKii(
    SDL_Renderer* r, render::Texture& t, SDL_BlendMode blend, const SDL_Vertex* v, int nv, const int* idx,
    int ni) {
    RecordGeometry(t.sdl, v, nv, idx, ni, &t, &blend);
    return Inside([&] {
        return __real__ZN6render12DrawGeometryEP12SDL_RendererRNS_7TextureE13SDL_BlendModePK10SDL_VertexiPKii(
            r, t, blend, v, nv, idx, ni);
    });
}
#endif
namespace {
void RecordFill(SDL_Renderer* r, const SDL_FRect* rect) {
    if (!g_recording || !rect || g_inside) return;
    FillRecord rec;
    rec.rect = *rect;
    SDL_GetRenderDrawColor(r, &rec.color.r, &rec.color.g, &rec.color.b, &rec.color.a);
    SDL_GetRenderDrawBlendMode(r, &rec.blend);
    rec.pixels = double(rect->w) * rect->h;
    g_records.push_back(rec);
}
}  // namespace

extern "C" int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
extern "C" int __wrap_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    RecordFill(r, rect);
    return __real_SDL_RenderFillRectF(r, rect);
}
#ifdef DRESSUP_BENCH_OWN_COLOUR_FILL
// The game's own colour fill in front of SDL's; the floor replays fills through it, the fastest
// there is.
extern "C" int __real__ZN6render8FillRectEP12SDL_RendererRK9SDL_FRect(SDL_Renderer*, const SDL_FRect&);
extern "C" int __wrap__ZN6render8FillRectEP12SDL_RendererRK9SDL_FRect(SDL_Renderer* r,
                                                                      const SDL_FRect& rect) {
    RecordFill(r, &rect);
    return Inside([&] { return __real__ZN6render8FillRectEP12SDL_RendererRK9SDL_FRect(r, rect); });
}
int FloorFill(SDL_Renderer* r, const SDL_FRect& rect) {
    return __real__ZN6render8FillRectEP12SDL_RendererRK9SDL_FRect(r, rect);
}
#else
int FloorFill(SDL_Renderer* r, const SDL_FRect& rect) { return __real_SDL_RenderFillRectF(r, &rect); }
#endif

namespace {

// Same pixels, as blits: one steady frame of the screen recorded, then replayed per iteration
// between the frame's own clear and present.
void BM_FrameBlitFloor(benchmark::State& state) {
    Screen s;
    s.Open(0);
    s.world->RunFrames(3);
    g_records.clear();
    g_recording = true;
    s.world->Step();
    g_recording = false;
    SDL_Renderer* r = s.graphics->renderer();
    double pixels = 0;
    for (const FillRecord& f : g_records) pixels += f.pixels;
    // The game's own pictures are blitted from SDL textures of the same pixels, made here so that
    // the game's own stay as they are.
    std::unordered_map<const render::Texture*, SDL_Texture*> copies;
    for (FillRecord& f : g_records) {
        if (!f.own) continue;
        SDL_Texture*& copy = copies[f.own];
        if (!copy) {
            copy = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, f.own->width,
                                     f.own->height);
            if (copy && f.own->pixels)
                SDL_UpdateTexture(copy, nullptr, f.own->pixels.get(), f.own->width * 4);
        }
        f.texture = copy;
    }
    for (auto _ : state) {
        s.graphics->BeginFrame({1, 1, 1, 1});
        for (const FillRecord& f : g_records) {
            if (!f.texture) {
                SDL_SetRenderDrawBlendMode(r, f.blend);
                SDL_SetRenderDrawColor(r, f.color.r, f.color.g, f.color.b, f.color.a);
                FloorFill(r, f.rect);
                continue;
            }
            int w = 0, h = 0;
            SDL_QueryTexture(f.texture, nullptr, nullptr, &w, &h);
            w = std::min(w, render::kLogicalWidth);
            h = std::min(h, render::kLogicalHeight);
            if (w <= 0 || h <= 0) continue;
            SDL_SetTextureBlendMode(f.texture, f.blend);
            SDL_SetTextureColorMod(f.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(f.texture, 255);
            // Where the frame drew it (so into the same memory, not one corner kept hot in the
            // cache), kept inside the frame.
            for (double left = f.pixels; left >= 1;) {
                const int rows = std::clamp(int(std::ceil(left / w)), 1, h);
                const SDL_Rect src{0, 0, w, rows};
                const SDL_Rect dst{std::min(int(f.rect.x), render::kLogicalWidth - w),
                                   std::min(int(f.rect.y), render::kLogicalHeight - rows), w, rows};
                SDL_RenderCopy(r, f.texture, &src, &dst);
                left -= double(w) * rows;
            }
        }
        s.graphics->EndFrame();
    }
    for (auto& [own, copy] : copies)
        if (copy) SDL_DestroyTexture(copy);
    state.counters["Mpixel"] = pixels / 1e6;
    state.counters["calls"] = double(g_records.size());
}
BENCHMARK(BM_FrameBlitFloor)->Unit(benchmark::kMicrosecond);

// A full outfit: a non-default item in every category that has one more, three stickers.
void DressFully(Screen& s) {
    GameManager& gm = s.gm();
    for (int c = DM::Body; c <= DM::Pose; ++c) {
        if (c == DM::Pet) continue;
        const auto& items = DM::instance->equipData[size_t(c)];
        if (items.size() < 2) continue;
        gm.ChangeMenu(c);
        gm.ChangeEquip(1);
    }
    gm.equipCharacter->ChangeHairColor(DM::Banghair, 5);
    gm.equipCharacter->ChangeHairColor(DM::Sidehair, 2);
    const int pet = DM::instance->equipCode[DM::Pet];
    gm.PlaceSticker(pet + 1, 1.25f, 1.5f);
    gm.PlaceSticker(pet + 2, -0.75f, 2.f);
    gm.PlaceSticker(pet + 3, 1.5f, 0.5f);
    gm.ChangeMenu(DM::Body);
}

void BM_SaveCoordi(benchmark::State& state) {
    Screen s;
    s.Open(0);
    DressFully(s);
    for (auto _ : state) s.gm().SaveCoordi();
}
BENCHMARK(BM_SaveCoordi)->Unit(benchmark::kMicrosecond);

// Cold: the screen is opened on an empty slot and every sprite that nothing holds is released, so
// the record's items are read from the pack as on a screen's start.
void BM_LoadCoordiFullRecordCold(benchmark::State& state) {
    Screen s;
    s.Open(1);
    DressFully(s);
    s.gm().SaveCoordi();
    for (auto _ : state) {
        state.PauseTiming();
        s.Open(0);
        s.world->RunFrames(3);
        s.resources->UnloadUnusedAssets();
        DM::instance->characterSlot = 1;
        const std::size_t before = s.resources->loadedSpriteCount();
        state.ResumeTiming();
        s.gm().LoadCoordi();
        state.PauseTiming();
        state.counters["sprites_loaded"] = double(s.resources->loadedSpriteCount() - before);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadCoordiFullRecordCold)->Unit(benchmark::kMillisecond);

// The screen with its tools, undrawn; the shuffle takes every category (pets, background, pose).
struct ToolsScreen {
    Screen s;
    dressup::StylistTools* tools = nullptr;
    ToolsScreen() {
        s.Open(0);
        s.world->SetPresenter(nullptr);
        tools = s.world->FindObjectOfType<dressup::StylistTools>();
        tools->Reseed(1);
        tools->options = {.pet = true, .background = true, .pose = true};
    }
    // Lets the frames run as in play, so the routines each change starts have ended.
    void Settle(benchmark::State& state) {
        state.PauseTiming();
        s.world->RunFrames(3);
        state.ResumeTiming();
    }
};

// Every picture an item can draw, held so that the releases between frames keep them cached.
std::vector<render::SpriteHandle> HoldItemSprites(Screen& s) {
    std::vector<render::SpriteHandle> held;
    auto hold = [&](int id, int parts) {
        for (int part = 0; part <= parts; ++part)
            if (auto sprite = s.resources->LoadSprite("Sprites/" + std::to_string(id) +
                                                      (part ? "_" + std::to_string(part) : "")))
                held.push_back(std::move(sprite));
    };
    for (const auto& items : DM::instance->equipData)
        for (const auto& row : items) hold(row.Id(), 8);
    for (int code : DM::instance->equipCode) hold(code, 6);
    return held;
}

// Cold: before each shuffle every sprite that the worn look does not hold is released, so whatever
// the shuffle picks anew is read from the pack.
void BM_ShuffleAllCategoriesCold(benchmark::State& state) {
    ToolsScreen t;
    double loaded = 0;
    for (auto _ : state) {
        t.Settle(state);
        state.PauseTiming();
        t.s.resources->UnloadUnusedAssets();
        const std::size_t before = t.s.resources->loadedSpriteCount();
        state.ResumeTiming();
        t.tools->Shuffle();
        state.PauseTiming();
        loaded += double(t.s.resources->loadedSpriteCount() - before);
        state.ResumeTiming();
    }
    state.counters["sprites_read"] = benchmark::Counter(loaded, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShuffleAllCategoriesCold)->Unit(benchmark::kMicrosecond);

// Warm: every picture is cached.
void BM_ShuffleAllCategoriesWarm(benchmark::State& state) {
    ToolsScreen t;
    const auto held = HoldItemSprites(t.s);
    for (auto _ : state) {
        t.tools->Shuffle();
        t.Settle(state);
    }
}
BENCHMARK(BM_ShuffleAllCategoriesWarm)->Unit(benchmark::kMicrosecond);

// One step back or forward over a shirt change, alternately, with its sprites cached.
void BM_UndoRedoStepWarm(benchmark::State& state) {
    ToolsScreen t;
    const auto held = HoldItemSprites(t.s);
    t.s.gm().ChangeMenu(DM::Shirt);
    t.s.gm().ChangeEquip(1);
    t.s.world->Step();
    bool back = true;
    for (auto _ : state) {
        if (back)
            t.tools->Undo();
        else
            t.tools->Redo();
        back = !back;
        t.Settle(state);
    }
}
BENCHMARK(BM_UndoRedoStepWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
