// The windowed game's renderer, measured side by side on this machine's display: the dress-up
// screen's frame (update, draw, present into a real window) with each renderer SDL offers here,
// chosen through SDL_RENDER_DRIVER, and with the game's own choice. Without a display it starts a
// private Xvfb, where OpenGL runs on Mesa's llvmpipe: the case the choice has to get right.
//
// Where a GPU driver exists the OpenGL renderers draw on it; this bench is then the place to see
// that they win there too.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "dressup/main_game_layout.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/store/prefs.h"

extern char** environ;

namespace {

using DM = data::DataManager;

pid_t g_xvfb = 0;

// A display for the whole run: the one we have, else a private Xvfb that ends with the program.
bool EnsureDisplay() {
    static const bool ok = [] {
        if (std::getenv("DISPLAY")) return true;
        int fds[2];
        if (::pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("Xvfb"),
                        const_cast<char*>("-displayfd"),
                        const_cast<char*>("3"),
                        const_cast<char*>("-screen"),
                        const_cast<char*>("0"),
                        const_cast<char*>("1024x1400x24"),
                        const_cast<char*>("-nolisten"),
                        const_cast<char*>("tcp"),
                        nullptr};
        const bool started = posix_spawnp(&g_xvfb, "Xvfb", &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        char buf[16] = {};
        const ssize_t n = started ? ::read(fds[0], buf, sizeof buf - 1) : -1;
        ::close(fds[0]);
        if (n <= 0) return false;
        std::string display(buf, size_t(n));
        while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
        setenv("DISPLAY", (":" + display).c_str(), 1);
        std::atexit([] {
            if (g_xvfb > 0) ::kill(g_xvfb, SIGTERM);
        });
        return true;
    }();
    return ok;
}

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void WindowedFrame(benchmark::State& state, const char* driver) {
    if (!EnsureDisplay()) return state.SkipWithError("no display and no Xvfb");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("dressup_bench_win_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    data::Catalogue catalogue;
    std::vector<std::string> errors;
    if (!data::LoadCatalogue(std::filesystem::path(DRESSUP_ASSETS_DIR) / "Catalogue", catalogue, errors))
        return state.SkipWithError("no catalogue");
    std::string error;
    render::GraphicsOptions options;
    options.vsync = false;
    options.windowWidth = 450;
    options.windowHeight = 800;
    {
        auto graphics = render::Graphics::Create(options, &error);
        if (!graphics) return state.SkipWithError(error.c_str());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(graphics->renderer(), &info);
        store::PrefStore prefs(dataDir);
        render::Resources resources(DRESSUP_ASSETS_DIR, graphics.get());
        engine::FixedClock clock(1.0 / 60);
        engine::World world(
            {.resources = &resources, .prefs = &prefs, .presenter = nullptr, .clock = &clock});
        render::RenderSystem system(world, graphics.get());
        world.SetPresenter(&system);
        world.RegisterScene("Boot", [&](engine::Scene& s) {
            auto* dm = s.world().CreateObject("DataManager")->AddComponent<DM>();
            dm->codeTable = catalogue.codeTable;
            dm->equipTable = catalogue.equipTable;
        });
        world.RegisterScene("MainGame", [](engine::Scene& s) { dressup::BuildMainGame(s); });
        world.LoadSceneNow("Boot");
        world.LoadSceneNow("MainGame");
        world.RunFrames(60);  // past the first frames' loads, and a freshly started Xvfb's own start
        const double cpu0 = ProcessCpuSeconds();
        for (auto _ : state) world.Step();
        // Every thread of the process: llvmpipe's workers draw beside the main thread.
        state.counters["cpu_ms/frame"] = (ProcessCpuSeconds() - cpu0) * 1e3 / double(state.iterations());
        // What drew: SDL's renderer name; "software" is the game's own frame surface path.
        state.SetLabel(std::string(info.name) +
                       (graphics->premultipliedBlend() ? ", premultiplied blend" : ""));
        world.SetPresenter(nullptr);
    }
    std::filesystem::remove_all(dataDir);
}

void BM_WindowedFrameGameChoice(benchmark::State& state) { WindowedFrame(state, ""); }
void BM_WindowedFrameSoftware(benchmark::State& state) { WindowedFrame(state, "software"); }
void BM_WindowedFrameOpenGL(benchmark::State& state) { WindowedFrame(state, "opengl"); }
void BM_WindowedFrameOpenGLES2(benchmark::State& state) { WindowedFrame(state, "opengles2"); }
BENCHMARK(BM_WindowedFrameGameChoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowedFrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowedFrameOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowedFrameOpenGLES2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
