#pragma once
// The game's services for a benchmark, as the game builds them: a preference store in a folder of
// its own, the demo pack's catalogue and resources on a memory surface, the fixed 60 fps clock, the
// world and its software renderer. A benchmark registers its scenes on `world` and loads them.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "data/catalogue_loader.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/store/prefs.h"

namespace bench {

// The game's graphics as it runs headless: Graphics::Create with the offscreen video driver and the
// software renderer. A benchmark without them cannot measure anything, and ends.
inline std::unique_ptr<render::Graphics> HeadlessGraphics() {
    render::GraphicsOptions options;
    options.headless = true;
    std::string error;
    std::unique_ptr<render::Graphics> graphics = render::Graphics::Create(options, &error);
    if (!graphics) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        std::abort();
    }
    return graphics;
}

struct BenchGame {
    std::filesystem::path dataDir;
    std::unique_ptr<store::PrefStore> prefs;
    data::Catalogue catalogue;
    std::unique_ptr<render::Graphics> graphics;
    std::unique_ptr<render::Resources> resources;
    engine::FixedClock clock{1.0 / 60};
    std::unique_ptr<engine::World> world;
    std::unique_ptr<render::RenderSystem> renderer;

    // `name` keeps the data folders of benchmarks running side by side apart; `draw` presents every
    // frame through the software renderer.
    BenchGame(const std::string& name, bool draw) {
        dataDir = std::filesystem::temp_directory_path() /
                  ("dressup_bench_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        prefs = std::make_unique<store::PrefStore>(dataDir);
        std::vector<std::string> errors;
        if (!data::LoadCatalogue(std::filesystem::path(DRESSUP_ASSETS_DIR) / "Catalogue", catalogue,
                                 errors)) {
            std::fprintf(stderr, "bench: %s\n", errors.empty() ? "no catalogue" : errors.front().c_str());
            std::abort();
        }
        graphics = render::Graphics::CreateSurface();
        resources = std::make_unique<render::Resources>(DRESSUP_ASSETS_DIR, graphics.get());
        world = std::make_unique<engine::World>(engine::WorldServices{
            .resources = resources.get(), .prefs = prefs.get(), .presenter = nullptr, .clock = &clock});
        renderer = std::make_unique<render::RenderSystem>(*world, graphics.get());
        if (draw) world->SetPresenter(renderer.get());
    }
    ~BenchGame() {
        world->SetPresenter(nullptr);
        renderer.reset();
        world.reset();
        prefs.reset();
        std::filesystem::remove_all(dataDir);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
};

// Frames until a photo's file is written, each followed by the idle time of a paced game's frame:
// a worker that shares the frame loop's only core (taskset) runs in that time alone.
template <class File>
void PacedUntilWritten(engine::World& world, const File& file) {
    while (file && !file->done.load()) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
    }
}

}  // namespace bench
