// The game as a player starts it: the real binary, headless, from exec to the end of its first
// drawn frame on the dress-up screen, with the peak resident memory of the process (the figure
// includes the exit too). `--scene MainGame` asks for the screen after the splash's first frame;
// the switch comes at the end of the second, so the third frame is the dress-up screen's first,
// drawn. Each iteration is a fresh process with a fresh data folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path GameBinary() { return fs::path(DRESSUP_ASSETS_DIR).parent_path() / "dressup"; }

void BM_StartupToFirstFrame(benchmark::State& state) {
    const fs::path game = GameBinary();
    if (!fs::exists(game)) return state.SkipWithError(("no game binary at " + game.string()).c_str());
    const fs::path data = fs::temp_directory_path() / ("dressup_bench_startup_" + std::to_string(::getpid()));
    double peakMiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        std::vector<std::string> args = {game.string(), "--headless", "--scene",    "MainGame",
                                         "--frames",    "3",          "--data-dir", data.string()};
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        state.ResumeTiming();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            return state.SkipWithError("cannot start the game");
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        state.PauseTiming();
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the game failed");
        peakMiB = std::max(peakMiB, double(usage.ru_maxrss) / 1024);
        state.ResumeTiming();
    }
    fs::remove_all(data);
    state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
