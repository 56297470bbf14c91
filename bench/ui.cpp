// Costs of the UI toolkit per frame: a recycling grid of 1,000 rows (6 cells each) scrolling,
// standing still, hit-testing and drawing; and what a label pays when its text changes.
// "allocs/frame" counts operator new calls inside the timed frames.
#include "platform/ui/ui.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "alloc_counter.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"

namespace {

using engine::GameObject;

// The dress-up grid: a 720 x 800 list of rows 120 high, each row six icon cells with a button,
// a selection mark and a label.
struct Grid {
    engine::FixedClock clock{1.0 / 60};
    std::unique_ptr<render::Graphics> graphics;
    std::unique_ptr<render::Resources> resources;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<render::RenderSystem> system;
    ui::ListView* list = nullptr;
    ui::Canvas* canvas = nullptr;
    std::filesystem::path pack;

    explicit Grid(bool draw) {
        pack = std::filesystem::temp_directory_path() / ("dressup_bench_ui_" + std::to_string(getpid()));
        std::filesystem::create_directories(pack / "Fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   pack / "Fonts/DejaVuSans.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        if (draw) graphics = render::Graphics::CreateSurface();
        resources = std::make_unique<render::Resources>(pack, graphics.get());
        world = std::make_unique<engine::World>(
            engine::WorldServices{.resources = resources.get(), .clock = &clock});
        if (draw) {
            system = std::make_unique<render::RenderSystem>(*world, graphics.get());
            world->SetPresenter(system.get());
        }
        GameObject* root = world->CreateObject("Canvas");
        canvas = root->AddComponent<ui::Canvas>();
        GameObject* view = world->CreateObject("Grid", &root->transform());
        auto* vrt = view->AddComponent<ui::RectTransform>();
        vrt->anchorMin = vrt->anchorMax = {0, 0};
        vrt->pivot = {0, 0};
        vrt->sizeDelta = {720, 800};
        view->AddComponent<ui::Image>()->color = {0.95f, 0.9f, 0.95f, 1};
        list = view->AddComponent<ui::ListView>();
        list->spacing = 8;

        GameObject* row = world->CreateObject("RowCell", &view->transform());
        row->SetActive(false);
        auto* rrt = row->AddComponent<ui::RectTransform>();
        rrt->anchorMin = {0, 1};
        rrt->anchorMax = {1, 1};
        rrt->sizeDelta = {0, 120};
        for (int k = 0; k < 6; ++k) {
            GameObject* cell = world->CreateObject("Item", &row->transform());
            auto* crt = cell->AddComponent<ui::RectTransform>();
            crt->anchorMin = crt->anchorMax = {0, 0.5f};
            crt->pivot = {0, 0.5f};
            crt->anchoredPosition = {8 + 118.f * float(k), 0};
            crt->sizeDelta = {110, 110};
            cell->AddComponent<ui::Image>()->color = {1, 1, 1, 1};
            cell->AddComponent<ui::Button>();
            GameObject* mark = world->CreateObject("On", &cell->transform());
            mark->AddComponent<ui::RectTransform>()->SetStretch(4, 4, 4, 4);
            mark->AddComponent<ui::Image>()->color = {1, 0.5f, 0.7f, 0.4f};
            GameObject* label = world->CreateObject("Label", &cell->transform());
            label->AddComponent<ui::RectTransform>()->SetStretch(0, 0, 0, 80);
            auto* text = label->AddComponent<ui::Text>();
            text->fontSize = 20;
            text->text = "Item";
        }
        list->AddTemplate(row);
        list->InitListView(1000, "RowCell", [](int index, GameObject& cell) {
            for (int k = 0; k < 6; ++k) cell.GetChild(k)->GetChild(0)->SetActive((index * 6 + k) % 7 == 0);
        });
        world->RunFrames(3);
    }
    ~Grid() {
        system.reset();
        world.reset();
        resources.reset();
        graphics.reset();
        std::error_code ec;
        std::filesystem::remove_all(pack, ec);
    }
};

void ReportAllocs(benchmark::State& state, long before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(double(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

// A steady scroll of 37 units a frame down the whole grid and back: cells leave and come in.
void BM_GridScrollFrame(benchmark::State& state) {
    Grid g(false);
    float pos = 0, step = float(state.range(0));
    const long before = g_allocations.load();
    for (auto _ : state) {
        pos += step;
        if (pos > g.list->maxScrollPosition() || pos < 0) step = -step, pos += 2 * step;
        g.list->SetScrollPosition(pos);
        g.world->Step();
    }
    ReportAllocs(state, before);
    state.counters["cells"] = g.list->createdCellCount();
}
// 37: rows come and go on different frames; 128 (the row pitch): one leaves as one comes in.
BENCHMARK(BM_GridScrollFrame)->Arg(37)->Arg(128);

// Nothing moves: what the UI costs a frame when the player only looks.
void BM_GridIdleFrame(benchmark::State& state) {
    Grid g(false);
    const long before = g_allocations.load();
    for (auto _ : state) g.world->Step();
    ReportAllocs(state, before);
}
BENCHMARK(BM_GridIdleFrame);

void BM_GridRaycast(benchmark::State& state) {
    Grid g(false);
    float y = 100;
    for (auto _ : state) {
        y = y > 1200 ? 100 : y + 13;
        benchmark::DoNotOptimize(g.canvas->Raycast({300, y}));
    }
}
BENCHMARK(BM_GridRaycast);

// The whole frame drawn by the software renderer into the 720 x 1280 frame (pixel fill included).
void BM_GridDrawFrame(benchmark::State& state) {
    Grid g(true);
    float pos = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        pos = pos > 5000 ? 0 : pos + 37;
        g.list->SetScrollPosition(pos);
        g.world->Step();
    }
    ReportAllocs(state, before);
}
BENCHMARK(BM_GridDrawFrame)->Unit(benchmark::kMillisecond);

void BM_GridDrawIdleFrame(benchmark::State& state) {
    Grid g(true);
    const long before = g_allocations.load();
    for (auto _ : state) g.world->Step();
    ReportAllocs(state, before);
}
BENCHMARK(BM_GridDrawIdleFrame)->Unit(benchmark::kMillisecond);

// A label whose string changes every frame: glyphs rendered and uploaded each time.
void BM_TextChangeEveryFrame(benchmark::State& state) {
    Grid g(true);
    GameObject* go = g.world->CreateObject("Score", &g.canvas->gameObject()->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->sizeDelta = {400, 80};
    auto* text = go->AddComponent<ui::Text>();
    text->fontSize = 48;
    int n = 0;
    for (auto _ : state) {
        text->text = "Score " + std::to_string(n++);
        g.world->Step();
    }
    state.counters["renders"] = text->renderCount();
}
BENCHMARK(BM_TextChangeEveryFrame)->Unit(benchmark::kMillisecond);

}  // namespace
