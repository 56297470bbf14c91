// The dress-up screen's hot paths on the real engine with the demo pack, drawn by the software
// renderer into a memory surface:
//   - a category change to a category of 999 items (a generated catalogue),
//   - a tap on an item cell, measured over the frame in which it lands, the character redrawn,
//   - one frame's update with no drawing (input, first-frame steps, updates, routines),
//   - SaveCoordi into a SQLite file, LoadCoordi of a full record with no sprite cached,
//   - a shuffle of every category (options all on, nothing locked), cold and warm, and one undo or
//     redo step, warm.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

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
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"

namespace {

using DM = data::DataManager;
using dressup::GameManager;

constexpr int kBigCategory = DM::Hairacc;

struct Screen {
    std::filesystem::path dataDir;
    std::unique_ptr<store::PrefStore> prefs;
    data::Catalogue catalogue;
    std::unique_ptr<render::Graphics> graphics;
    std::unique_ptr<render::Resources> resources;
    engine::FixedClock clock{1.0 / 60};
    std::unique_ptr<engine::World> world;
    std::unique_ptr<render::RenderSystem> renderer;

    explicit Screen(int bigCount = 0) {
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
            auto& rows = catalogue.equipTable[kBigCategory].dataArray;
            const int code = catalogue.codeTable.dataArray[kBigCategory].Id();
            rows.clear();
            for (int i = 1; i <= bigCount; ++i) rows.emplace_back(code + i, i % 7 == 0 ? 2 : 0);
        }
        graphics = render::Graphics::CreateSurface();
        resources = std::make_unique<render::Resources>(DRESSUP_ASSETS_DIR, graphics.get());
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
        std::filesystem::remove_all(dataDir);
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

void BM_ChangeMenuTo999Items(benchmark::State& state) {
    Screen s(999);
    s.Open(0);
    int rows = 0;
    for (auto _ : state) {
        s.gm().ChangeMenu(kBigCategory);
        state.PauseTiming();
        rows = s.gm().m_EquipView->itemCount();
        s.gm().ChangeMenu(DM::Body);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ChangeMenuTo999Items)->Unit(benchmark::kMicrosecond);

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

// The same frame drawn by the software renderer, for scale.
void BM_FrameWithSoftwareDrawing(benchmark::State& state) {
    Screen s;
    s.Open(0);
    for (auto _ : state) s.world->Step();
}
BENCHMARK(BM_FrameWithSoftwareDrawing)->Unit(benchmark::kMicrosecond);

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
