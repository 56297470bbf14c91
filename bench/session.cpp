// A long session of play (bench/session.script: the front end, then rounds of dressing every
// category with the zoom, photos and stickers) in the real binary, headless, with every frame's
// World::Step timed by the game itself (--frame-stats): the median frame, the 99th percentile and
// the worst. Each iteration is a fresh process with a fresh data folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Figures {
    double frames = 0, p50 = 0, p99 = 0, max = 0;
    bool ok = false;
};

Figures PlaySession(const fs::path& game, const fs::path& work) {
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string command = "'" + game.string() + "' --headless --frame-stats --data-dir '" +
                                (work / "data").string() + "' --gallery-dir '" + (work / "gallery").string() +
                                "' --cache-dir '" + (work / "cache").string() +
                                "' --photo-time 20261224-183000 --script '" + DRESSUP_SESSION_SCRIPT +
                                "' --shot-dir '" + work.string() + "' 2>&1";
    Figures f;
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    if (!out) return f;
    char line[512];
    while (std::fgets(line, sizeof line, out.get())) {
        if (std::sscanf(line, "dressup: frame times over %lf frames: p50 %lf ms, p99 %lf ms, max %lf ms",
                        &f.frames, &f.p50, &f.p99, &f.max) == 4)
            f.ok = true;
        else if (std::string(line).find("dressup:") == 0 &&
                 std::string(line).find("frame update") == std::string::npos)
            std::fprintf(stderr, "%s", line);  // what the script met on the way
    }
    const int status = pclose(out.release());
    f.ok = f.ok && status == 0;
    return f;
}

void BM_LongSessionFrameTimes(benchmark::State& state) {
    const fs::path game = fs::path(DRESSUP_ASSETS_DIR).parent_path() / "dressup";
    if (!fs::exists(game)) return state.SkipWithError(("no game binary at " + game.string()).c_str());
    const fs::path work = fs::temp_directory_path() / ("dressup_bench_session_" + std::to_string(::getpid()));
    Figures worst;
    for (auto _ : state) {
        const Figures f = PlaySession(game, work);
        if (!f.ok) {
            fs::remove_all(work);
            return state.SkipWithError("the session did not play to its end");
        }
        worst.frames = f.frames;
        worst.p50 = std::max(worst.p50, f.p50);
        worst.p99 = std::max(worst.p99, f.p99);
        worst.max = std::max(worst.max, f.max);
    }
    fs::remove_all(work);
    // Over the iterations, the worst of each.
    state.counters["frames"] = worst.frames;
    state.counters["p50_ms"] = worst.p50;
    state.counters["p99_ms"] = worst.p99;
    state.counters["max_ms"] = worst.max;
}
BENCHMARK(BM_LongSessionFrameTimes)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace
