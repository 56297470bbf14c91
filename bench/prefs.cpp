// The preference store on a real file: an outfit save (one batch of 27 string writes) and reads.
#include "platform/store/prefs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "bench_prefs_XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

// A store as a long-played device has it: settings, 20 slots of outfits, 5,000 unlocked items.
void Fill(store::PrefStore& prefs) {
    prefs.Batch([](store::PrefStore& p) {
        p.SetString("gameVer", "1.0.5");
        p.SetInt("characterSlotMax", 20);
        for (int slot = 0; slot < 20; ++slot)
            for (int c = 1; c <= 24; ++c)
                p.SetString(std::to_string(slot) + "_" + std::to_string(c * 1000), "1001|3");
        for (int i = 0; i < 5000; ++i) p.SetInt("item_" + std::to_string(1001 + i), 1);
    });
}

// 24 category values and 3 layer switches of one slot, as the save popup writes them.
void BM_SaveOutfitBatch(benchmark::State& state) {
    TempFolder dir;
    store::PrefStore prefs(dir.path);
    if (!prefs.IsPersistent()) state.SkipWithError(prefs.LastError().c_str());
    Fill(prefs);
    std::vector<std::string> keys;
    for (int c = 1; c <= 24; ++c) keys.push_back("3_" + std::to_string(c * 1000));
    for (int c : {10000, 15000, 17000}) keys.push_back("layer_3_" + std::to_string(c));
    int round = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(1001 + round++ % 900) + "|2";
        prefs.Batch([&](store::PrefStore& p) {
            for (const std::string& key : keys) p.SetString(key, value);
        });
    }
    state.counters["writes"] = double(keys.size());
}
BENCHMARK(BM_SaveOutfitBatch)->Unit(benchmark::kMicrosecond);

void BM_SetIntAlone(benchmark::State& state) {
    TempFolder dir;
    store::PrefStore prefs(dir.path);
    Fill(prefs);
    int n = 0;
    for (auto _ : state) prefs.SetInt("skipTicket", n++);
}
BENCHMARK(BM_SetIntAlone)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    TempFolder dir;
    store::PrefStore prefs(dir.path);
    Fill(prefs);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("item_3456"));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    TempFolder dir;
    store::PrefStore prefs(dir.path);
    Fill(prefs);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetString("7_10000"));
}
BENCHMARK(BM_GetString);

void BM_OpenStore(benchmark::State& state) {
    TempFolder dir;
    {
        store::PrefStore prefs(dir.path);
        Fill(prefs);
    }
    for (auto _ : state) {
        store::PrefStore prefs(dir.path);
        benchmark::DoNotOptimize(prefs.HasKey("gameVer"));
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

// A refused write on the frame that asked for it: another process holds the file's write lock, so
// the outfit batch is refused (and the refusal listener told) instead of waiting for the lock.
class HeldFile {
  public:
    explicit HeldFile(const fs::path& file) {
        sqlite3_open(file.string().c_str(), &db_);
        ok_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldFile() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }

  private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

void BM_RefusedOutfitSave(benchmark::State& state) {
    TempFolder dir;
    store::PrefStore prefs(dir.path);
    Fill(prefs);
    int told = 0;
    prefs.SetRefusalListener([&](const std::string&) { ++told; });
    HeldFile held(dir.path / "prefs.sqlite");
    if (!held.ok()) state.SkipWithError("could not hold the file");
    for (auto _ : state) {
        const bool stored = prefs.Batch([&](store::PrefStore& p) {
            for (int c = 1; c <= 24; ++c) p.SetString("3_" + std::to_string(c * 1000), "1001|2");
        });
        benchmark::DoNotOptimize(stored);
    }
    state.counters["told"] = double(told) / double(state.iterations());
}
BENCHMARK(BM_RefusedOutfitSave)->Unit(benchmark::kMicrosecond);

void BM_RefusedSetInt(benchmark::State& state) {
    TempFolder dir;
    store::PrefStore prefs(dir.path);
    Fill(prefs);
    prefs.SetRefusalListener([](const std::string&) {});
    HeldFile held(dir.path / "prefs.sqlite");
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(prefs.SetInt("skipTicket", i++));
}
BENCHMARK(BM_RefusedSetInt)->Unit(benchmark::kMicrosecond);

// The once-a-second retry of refused writes while the file is still held: what a frame pays then.
void BM_RetryWhileHeld(benchmark::State& state) {
    TempFolder dir;
    store::PrefStore prefs(dir.path);
    Fill(prefs);
    prefs.SetRefusalListener([](const std::string&) {});
    HeldFile held(dir.path / "prefs.sqlite");
    prefs.Batch([&](store::PrefStore& p) {
        for (int c = 1; c <= 24; ++c) p.SetString("3_" + std::to_string(c * 1000), "1001|2");
    });
    double now = 0;
    for (auto _ : state) benchmark::DoNotOptimize(prefs.RetryPending(now += 1.0));
    state.counters["pending"] = double(prefs.PendingWrites());
}
BENCHMARK(BM_RetryWhileHeld)->Unit(benchmark::kMicrosecond);

}  // namespace
