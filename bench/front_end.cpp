// The front end on the real engine with the demo pack:
//   - the switch from the splash to the title (the layout built, the first title frame's update),
//     and the same with that first frame drawn,
//   - character select opened on a full 24-category record (layout, first preview in one step),
//     undrawn and drawn,
//   - one frame of a delayed preview load (one category, its sprites not cached),
//   - the start control to the first dress-up frame for a full record (layout, outfit, drawn),
//   - peak memory while switching through 20 fully dressed slots, twice,
//   - a whole drawn frame of the splash, the title and character select.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_game.h"
#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "data/outfit_record.h"
#include "dressup/main_game_layout.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/store/prefs.h"
#include "select/character_select.h"
#include "select/character_select_layout.h"
#include "select/load_character.h"
#include "shell/managers_layout.h"
#include "shell/splash_layout.h"
#include "shell/title_layout.h"

namespace {

using DM = data::DataManager;

// The full record a save of a dressed character writes: item 2 of every category.
void PutFullRecord(store::PrefStore& prefs, int slot) {
    for (int c = 1; c <= 24; ++c) {
        const int uid = c * 1000 + 2;
        std::string v = std::to_string(uid);
        if (c >= 7 && c <= 9) v = data::record::HairValue(uid, 5);
        if (c == 12) v = "-1";
        if (c == 22) v = "22002,1.25,1.5";
        prefs.SetString(data::record::CategoryKey(slot, c * 1000), v);
    }
    for (int code : {10000, 15000, 17000}) prefs.SetString(data::record::LayerKey(slot, code), "1");
}

long PeakRssKiB() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

struct Game : bench::BenchGame {
    explicit Game(bool draw = false) : BenchGame("front_end", draw) {
        world->RegisterScene("Splash", [this](engine::Scene& s) { shell::BuildSplash(s, catalogue); });
        world->RegisterScene("Title", [](engine::Scene& s) { shell::BuildTitle(s, {}, {"a", "b"}); });
        world->RegisterScene("CharacterSelect",
                             [](engine::Scene& s) { charselect::BuildCharacterSelect(s, {}); });
        world->RegisterScene("MainGame", [](engine::Scene& s) { dressup::BuildMainGame(s); });
        world->LoadSceneNow("Splash");
        world->Step();
    }
    charselect::CharacterSelect& select() {
        return *world->Find("CharacterSelect")->GetComponent<charselect::CharacterSelect>();
    }
    // Lets go of every sprite nothing holds, as after a screen change.
    void Cold() {
        world->RunFrames(3);
        resources->UnloadUnusedAssets();
    }
};

// Warm: the title's skeleton and pictures are cached from an earlier switch. Cold: released first,
// as on the one switch a run makes.
void SplashToTitle(benchmark::State& state, bool cold, bool draw = false) {
    Game g(draw);
    g.world->RunFrames(30);  // the splash's frames are loaded, as when it ends
    for (auto _ : state) {
        g.world->LoadSceneNow("Title");
        g.world->Step();
        state.PauseTiming();
        if (!g.world->Find("TitleCharacter")) state.SkipWithError("no title built");
        g.world->LoadSceneNow("Splash");
        g.world->Step();
        if (cold) {
            g.world->RunFrames(3);
            g.resources->UnloadUnusedAssets();
        }
        state.ResumeTiming();
    }
}
void BM_SplashToTitleSwitch(benchmark::State& state) { SplashToTitle(state, false); }
BENCHMARK(BM_SplashToTitleSwitch)->Unit(benchmark::kMillisecond);
void BM_SplashToTitleSwitchCold(benchmark::State& state) { SplashToTitle(state, true); }
BENCHMARK(BM_SplashToTitleSwitchCold)->Unit(benchmark::kMillisecond);
// The same switch as a player sees it: the title's first frame drawn by the software renderer.
void BM_SplashToTitleFirstFrameDrawnCold(benchmark::State& state) { SplashToTitle(state, true, true); }
BENCHMARK(BM_SplashToTitleFirstFrameDrawnCold)->Unit(benchmark::kMillisecond);

void CharacterSelectOpen(benchmark::State& state, bool draw) {
    Game g(draw);
    PutFullRecord(*g.prefs, 0);
    for (auto _ : state) {
        state.PauseTiming();
        g.world->LoadSceneNow("Title");
        g.Cold();
        state.ResumeTiming();
        g.world->LoadSceneNow("CharacterSelect");
        g.world->Step();
    }
}
void BM_CharacterSelectOpenFullRecordCold(benchmark::State& state) { CharacterSelectOpen(state, false); }
BENCHMARK(BM_CharacterSelectOpenFullRecordCold)->Unit(benchmark::kMillisecond);
// Opened as a player sees it: its first frame (the slot list, the first preview) drawn.
void BM_CharacterSelectOpenFirstFrameDrawnCold(benchmark::State& state) { CharacterSelectOpen(state, true); }
BENCHMARK(BM_CharacterSelectOpenFirstFrameDrawnCold)->Unit(benchmark::kMillisecond);

// Each iteration is one frame of a delayed load of a full record on the hidden preview; between
// loads (untimed) the preview starts over and the pack's sprites are released, so every category
// reads its sprites from the pack.
void BM_PreviewDelayedLoadFrameCold(benchmark::State& state) {
    Game g;
    g.prefs->SetInt("characterSlotMax", 2);
    PutFullRecord(*g.prefs, 1);
    g.world->LoadSceneNow("CharacterSelect");
    g.world->Step();
    charselect::CharacterSelect& s = g.select();
    charselect::LoadCharacter* loader = s.characterObject[1]->GetComponent<charselect::LoadCharacter>();
    s.characterObject[1]->SetActive(true);
    DM::instance->characterSlot = 1;
    double worst = 0;
    for (auto _ : state) {
        if (!loader->loading()) {
            state.PauseTiming();
            loader->StartRoutine(loader->LoadCoordi(true));
            if (auto* view = s.characterObject[1]->GetComponent<skeleton::SkeletonAnimation>())
                view->ClearTextureCache();
            g.resources->UnloadUnusedAssets();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        g.world->Step();
        worst = std::max(
            worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_PreviewDelayedLoadFrameCold)->Unit(benchmark::kMicrosecond);

// From the start control's tap to the first dress-up frame: the switch at the end of the frame,
// then the screen's first frame (creation and first-frame steps, the outfit's load); with `draw`,
// that frame drawn by the software renderer.
void StartToDressUp(benchmark::State& state, bool draw) {
    Game g(draw);
    PutFullRecord(*g.prefs, 0);
    for (auto _ : state) {
        state.PauseTiming();
        g.world->LoadSceneNow("CharacterSelect");
        g.world->Step();
        g.Cold();
        charselect::CharacterSelect& select = g.select();
        state.ResumeTiming();
        select.StartDressUp();
        g.world->Step();
        g.world->Step();
    }
}
void BM_StartToFirstDressUpFrameCold(benchmark::State& state) { StartToDressUp(state, false); }
BENCHMARK(BM_StartToFirstDressUpFrameCold)->Unit(benchmark::kMillisecond);
void BM_StartToFirstDrawnDressUpFrameCold(benchmark::State& state) { StartToDressUp(state, true); }
BENCHMARK(BM_StartToFirstDrawnDressUpFrameCold)->Unit(benchmark::kMillisecond);

// A whole drawn frame of each front-end screen, steady (the splash mid-animation, the title in its
// idle loop, character select with a full record on its preview), by the software renderer.
void SteadyFrame(benchmark::State& state, const char* scene, int settle) {
    Game g(true);
    PutFullRecord(*g.prefs, 0);
    if (std::string(scene) != "Splash") g.world->LoadSceneNow(scene);
    g.world->RunFrames(settle);
    for (auto _ : state) g.world->Step();
}
void BM_SplashFrameDrawn(benchmark::State& state) { SteadyFrame(state, "Splash", 40); }
BENCHMARK(BM_SplashFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(100);
void BM_TitleFrameDrawn(benchmark::State& state) { SteadyFrame(state, "Title", 30); }
BENCHMARK(BM_TitleFrameDrawn)->Unit(benchmark::kMillisecond);
void BM_CharacterSelectFrameDrawn(benchmark::State& state) { SteadyFrame(state, "CharacterSelect", 30); }
BENCHMARK(BM_CharacterSelectFrameDrawn)->Unit(benchmark::kMillisecond);

// Peak memory over two passes through 20 fully dressed slots, against the peak after the first.
void BM_TwentySlotsTwicePeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        Game g;
        g.prefs->SetInt("characterSlotMax", 20);
        DM::instance->characterSlotMax = 20;
        for (int slot = 0; slot < 20; ++slot) PutFullRecord(*g.prefs, slot);
        g.world->LoadSceneNow("CharacterSelect");
        g.world->Step();
        charselect::CharacterSelect& s = g.select();
        auto pass = [&](bool forward) {
            for (int i = 0; i < 19; ++i) {
                forward ? s.NextButton() : s.PrevButton();
                while (s.isCharacterLoading) g.world->Step();
                g.world->RunFrames(3);  // the clean-up after each load
            }
        };
        pass(true);
        const long first = PeakRssKiB();
        pass(false);
        pass(true);
        const long second = PeakRssKiB();
        state.counters["peak_after_first_pass_MiB"] = double(first) / 1024;
        state.counters["peak_after_two_passes_MiB"] = double(second) / 1024;
        state.counters["ratio"] = double(second) / double(first);
    }
}
BENCHMARK(BM_TwentySlotsTwicePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
