// The shell behaviours on the real engine with the demo pack, drawn by the software renderer:
//   - switching the language with the settings panel open: the switch and the frame that draws
//     every label of the screen again in the new language;
//   - every label of a popup layer (all its panels shown at once) drawn again after a switch, against
//     the same frame without one;
//   - laying out again every keyed label of the dress-up screen, its hidden popup panels included;
//   - the touch effect's per-frame update (its component and its skeleton), with and without a
//     touch in the frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench_game.h"
#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "dressup/main_game_layout.h"
#include "platform/device/localization.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"
#include "shell/managers_layout.h"
#include "shell/popup.h"
#include "shell/popup_layout.h"
#include "shell/touch_effect.h"

namespace {

struct Game : bench::BenchGame {
    std::shared_ptr<ui::Localization> locales;

    Game() : BenchGame("shell", true) {
        locales = shell::LoadLocalization(*resources);
        locales->Select("en");
        world->RegisterScene("Boot", [this](engine::Scene& s) {
            auto* dm = s.world().CreateObject("DataManager")->AddComponent<data::DataManager>();
            dm->codeTable = catalogue.codeTable;
            dm->equipTable = catalogue.equipTable;
            shell::BuildManagers(s.world(), {.localization = locales});
        });
        world->RegisterScene("MainGame", [](engine::Scene& s) { dressup::BuildMainGame(s); });
        world->RegisterScene("Empty", [](engine::Scene& s) { s.world().CreateObject("Main Camera"); });
        world->LoadSceneNow("Boot");
        world->Step();
        world->LoadSceneNow("MainGame");
        world->RunFrames(10);
    }
};

void BM_LanguageSwitchWithSettingsOpen(benchmark::State& state) {
    Game g;
    g.world->FindObjectOfType<shell::Popup>(true)->SettingButton(0);
    g.world->RunFrames(3);
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % int(g.locales->locales().size());
        g.locales->SelectIndex(next);
        g.world->Step();
    }
    state.SetLabel("switch + the frame that draws it");
}
BENCHMARK(BM_LanguageSwitchWithSettingsOpen)->Unit(benchmark::kMillisecond);

// The same frame without a switch, to tell the switch's own share.
void BM_FrameWithSettingsOpen(benchmark::State& state) {
    Game g;
    g.world->FindObjectOfType<shell::Popup>(true)->SettingButton(0);
    g.world->RunFrames(3);
    for (auto _ : state) g.world->Step();
}
BENCHMARK(BM_FrameWithSettingsOpen)->Unit(benchmark::kMillisecond);

// Every panel of a popup layer shown at once over an otherwise empty screen, its pictures switched
// off, so a frame draws all of its labels and nothing else: with a switch of language in each frame
// every label builds its glyph texture again; without, the frame only draws them.
struct PopupLabels {
    Game g;
    int labels = 0;
    PopupLabels() {
        g.world->LoadSceneNow("Empty");
        const shell::PopupPanels panels = shell::BuildPopupLayer(*g.world);
        panels.root->SetActive(true);
        for (engine::GameObject* p : panels.panels) p->SetActive(true);
        g.world->RunFrames(3);
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& go) {
            if (auto* t = go.GetComponent<ui::Text>(); t && !t->localizationKey.empty()) ++labels;
            for (const auto& c : go.components())
                if (auto* img = dynamic_cast<ui::Image*>(c.get())) img->SetEnabled(false);
            for (engine::Transform* c : go.transform().children()) walk(*c->gameObject());
        };
        walk(*panels.root);
        g.world->RunFrames(2);
    }
};

void BM_PopupLabelsLanguageSwitch(benchmark::State& state) {
    PopupLabels p;
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % int(p.g.locales->locales().size());
        p.g.locales->SelectIndex(next);
        p.g.world->Step();
    }
    state.counters["labels"] = p.labels;
}
BENCHMARK(BM_PopupLabelsLanguageSwitch)->Unit(benchmark::kMillisecond);

void BM_PopupLabelsStill(benchmark::State& state) {
    PopupLabels p;
    for (auto _ : state) p.g.world->Step();
    state.counters["labels"] = p.labels;
}
BENCHMARK(BM_PopupLabelsStill)->Unit(benchmark::kMillisecond);

void BM_RelayoutEveryLabel(benchmark::State& state) {
    Game g;
    std::vector<std::pair<ui::Text*, float>> texts;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& go) {
        if (auto* t = go.GetComponent<ui::Text>(); t && !t->localizationKey.empty())
            texts.emplace_back(t, ui::RectOf(go).width);
        for (engine::Transform* c : go.transform().children()) walk(*c->gameObject());
    };
    g.world->ForEachRoot(walk);
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % int(g.locales->locales().size());
        g.locales->SelectIndex(next);
        for (auto [t, width] : texts) benchmark::DoNotOptimize(t->LaidOutSize(width));
    }
    state.counters["labels"] = double(texts.size());
}
BENCHMARK(BM_RelayoutEveryLabel)->Unit(benchmark::kMillisecond);

void TouchUpdate(benchmark::State& state, bool touched) {
    Game g;
    if (touched) g.world->QueueInput({engine::InputEvent::Type::PointerDown, {360, 640}});
    g.world->Step();  // leaves "went down this frame" as the frame saw it
    auto* touch = g.world->FindObjectOfType<shell::TouchEffect>();
    auto* view = touch->skeletonView.get();
    for (auto _ : state) {
        touch->Update();
        view->Update();
    }
}
void BM_TouchEffectUpdateWithTouch(benchmark::State& state) { TouchUpdate(state, true); }
void BM_TouchEffectUpdateIdle(benchmark::State& state) { TouchUpdate(state, false); }
BENCHMARK(BM_TouchEffectUpdateWithTouch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchEffectUpdateIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
