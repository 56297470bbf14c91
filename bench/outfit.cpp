// Putting outfits on the demo character: cold and warm equips, a whole outfit, and the memory a long
// dressing session keeps.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "character/equip_character.h"
#include "character/equip_visual_component.h"
#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/store/prefs.h"

namespace {

using DM = data::DataManager;

// The demo pack on a software renderer, with the dress-up character built as its layout builds it.
struct Dresser {
    // Members are built in this order and destroyed in reverse: resources takes the graphics
    // pointer, and the world takes the addresses of resources and prefs, so all three must come
    // before the world and outlive it.
    std::unique_ptr<render::Graphics> graphics = render::Graphics::CreateSurface();
    render::Resources resources{DRESSUP_ASSETS_DIR, graphics.get()};
    store::PrefStore prefs;
    data::Catalogue catalogue;
    engine::World world{{.resources = &resources, .prefs = &prefs}};
    character::EquipCharacter* composer = nullptr;
    dressup::GameManager* game = nullptr;
    // Stays false when the catalogue fails to load or the character has no target after its first
    // frame. Each benchmark checks it before touching composer or game, which may still be null.
    bool ok = false;

    Dresser() {
        std::vector<std::string> errors;
        if (!data::LoadCatalogue(std::string(DRESSUP_ASSETS_DIR) + "/Catalogue", catalogue, errors)) return;
        // The builder fills composer and game through the captured this, so neither can be used
        // until the scene has been loaded below.
        world.RegisterScene("Bench", [this](engine::Scene&) {
            auto* dm = world.CreateObject("DataManager")->AddComponent<DM>();
            dm->codeTable = catalogue.codeTable;
            dm->equipTable = catalogue.equipTable;
            game = world.CreateObject("GameManager")->AddComponent<dressup::GameManager>();
            engine::GameObject* bg = world.CreateObject("Background");
            bg->AddComponent<render::SpriteRenderer>();
            game->bgObject = bg;
            game->accessoryTransform = &world.CreateObject("Stickers")->transform();
            engine::GameObject* sticker = world.CreateObject("Sticker");
            sticker->AddComponent<render::SpriteRenderer>();
            // This object is handed to the game as its accessoryObject and is kept inactive, so it
            // takes no part in the scene itself.
            sticker->SetActive(false);
            game->accessoryObject = sticker;
            engine::GameObject* ch = world.CreateObject("Character");
            auto* view = ch->AddComponent<skeleton::SkeletonAnimation>();
            view->skeletonDataPath = "Skeletons/character";
            ch->AddComponent<character::EquipVisualComponent>()->templateSkinName = "template";
            composer = ch->AddComponent<character::EquipCharacter>();
            // The composer gets the same GameManager whose equipState Wear fills in, so both work
            // from one record of what is worn.
            composer->outfit = game;
        });
        world.LoadSceneNow("Bench");
        // One frame runs before target is read, so the components' first-frame steps come before
        // the check.
        world.Step();
        ok = composer && composer->target;
    }

    // Gives the item id at a row, clamped to the last one: with three items, row 5 gives index 2.
    // A category with one item therefore gives the same item for every row, and an empty one gives
    // -1, which Wear ignores.
    int Item(int c, int row) const {
        const auto& list = DM::instance->equipData[c];
        return list.empty() ? -1 : list[std::min<size_t>(row, list.size() - 1)].Id();
    }
    // Records the item's index in equipState first, then hands the id to the composer. Body, pet,
    // background and pose each have their own call; the remaining categories share EquipButton.
    void Wear(int c, int uid) {
        if (uid < 0) return;
        game->equipState[c].index = game->GetIndex(c, uid);
        if (c == DM::Body)
            composer->SetSkin(uid);
        else if (c == DM::Pet)
            composer->SetAccessory(uid);
        else if (c == DM::Background)
            composer->SetBackground(uid);
        else if (c == DM::Pose)
            composer->SetPose(uid);
        else
            composer->EquipButton(c, uid);
    }
    // Pants and skirt are never both put on in one call: even rows skip the pants and odd rows
    // skip the skirt, so row 1 wears pants and row 2 a skirt.
    void WearOutfit(int row) {
        for (int c = 1; c <= 24; ++c)
            if (!(row % 2 == 0 ? c == DM::Pants : c == DM::Skirt)) Wear(c, Item(c, row));
    }
    // Lets the release routines run, then drops everything nothing holds.
    void Release() {
        world.RunFrames(3);
        resources.UnloadUnusedAssets();
    }
};

// Built on the first call and then shared by the benchmarks here, so setup stays outside their
// timed loops. What one run leaves worn or cached is still there for the next.
Dresser& Shared() {
    static Dresser d;
    return d;
}

// The field name includes its colon. atol skips the blanks after it and stops at the unit, so
// "VmRSS:   51200 kB" gives 51200. A missing file or field gives -1.
long ReadStatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

void BM_LoadSixShirtTextures(benchmark::State& state) {
    Dresser& d = Shared();
    if (!d.ok) return state.SkipWithError("the demo pack has no character");
    const int shirt = d.Item(DM::Shirt, 1);
    for (auto _ : state) {
        for (int p = 1; p <= 6; ++p)
            benchmark::DoNotOptimize(
                d.resources.LoadSprite("Sprites/" + std::to_string(shirt) + "_" + std::to_string(p)));
        state.PauseTiming();
        // The returned handles are temporaries and no component was given the sprites, so they can
        // be unloaded without running frames first.
        d.resources.UnloadUnusedAssets();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSixShirtTextures)->Unit(benchmark::kMicrosecond);

void BM_EquipSixPartShirtCold(benchmark::State& state) {
    Dresser& d = Shared();
    if (!d.ok) return state.SkipWithError("the demo pack has no character");
    const int a = d.Item(DM::Shirt, 1), b = d.Item(DM::Shirt, 2);
    int n = 0;
    for (auto _ : state) {
        // The counter goes up before the test, so the first iteration puts on a, the second b, and
        // so on.
        d.composer->SetEquip(++n % 2 ? a : b);
        state.PauseTiming();
        d.composer->SetEquip(d.Item(DM::Shirt, 0));  // the other shirt is taken off...
        d.Release();                                 // ...and its sprites released: cold again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EquipSixPartShirtCold)->Unit(benchmark::kMicrosecond);

void BM_EquipWarm(benchmark::State& state) {
    Dresser& d = Shared();
    if (!d.ok) return state.SkipWithError("the demo pack has no character");
    const int a = d.Item(DM::Shirt, 1), b = d.Item(DM::Shirt, 2);
    // Hold every sprite of both shirts so each equip finds them loaded.
    std::vector<render::SpriteHandle> held;
    // These handles live until the function returns, so no sprite of either shirt can be unloaded
    // during the loop.
    for (int uid : {a, b})
        for (int p = 1; p <= 6; ++p)
            held.push_back(
                d.resources.LoadSprite("Sprites/" + std::to_string(uid) + "_" + std::to_string(p)));
    int n = 0;
    // Alternating the two shirts makes each equip a real change when the catalogue has both rows.
    for (auto _ : state) d.composer->SetEquip(++n % 2 ? a : b);
}
BENCHMARK(BM_EquipWarm)->Unit(benchmark::kMicrosecond);

void BM_WholeOutfitCold(benchmark::State& state) {
    Dresser& d = Shared();
    if (!d.ok) return state.SkipWithError("the demo pack has no character");
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.WearOutfit(0);  // something else, so every sprite of the measured outfit is cold
        d.Release();
        // The loop walks a copy of the child list, so destroying objects cannot disturb the
        // iteration.
        for (engine::Transform* t : std::vector(d.game->accessoryTransform->children()))
            d.world.Destroy(t->gameObject());
        // Goes 0, 1, 2, 1, 2, so the timed outfits alternate between pants and skirt and never
        // repeat row 0, which is worn in between.
        row = row == 1 ? 2 : 1;
        state.ResumeTiming();
        d.WearOutfit(row);
    }
    // Read after the last timed outfit with no release in between, so it counts that outfit's
    // sprites along with anything else still loaded.
    state.counters["sprites"] = double(d.resources.loadedSpriteCount());
}
BENCHMARK(BM_WholeOutfitCold)->Unit(benchmark::kMillisecond);

// Not a timing: equips every item of every category in turn, releasing after each, and reports the
// peak resident memory against the resident memory after the first full outfit.
void BM_DressingSessionMemory(benchmark::State& state) {
    Dresser& d = Shared();
    if (!d.ok) return state.SkipWithError("the demo pack has no character");
    for (auto _ : state) {
        d.WearOutfit(1);
        d.Release();
        const long afterFirst = ReadStatusKb("VmRSS:");
        // The temporary stream is flushed and closed at the end of this statement, so the reset is
        // done before the first item is worn.
        std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak (VmHWM) to now
        for (int c = 1; c <= 24; ++c) {
            for (const auto& item : DM::instance->equipData[c]) {
                d.Wear(c, item.Id());
                d.Release();
            }
            for (engine::Transform* t : std::vector(d.game->accessoryTransform->children()))
                d.world.Destroy(t->gameObject());
        }
        const long peak = ReadStatusKb("VmHWM:");
        state.counters["rss_after_first_outfit_kb"] = double(afterFirst);
        state.counters["peak_kb"] = double(peak);
        // A failed read gives -1, and the ratio is then reported as 0. A peak of 60000 over 50000
        // gives 1.2.
        state.counters["peak_ratio"] = afterFirst > 0 ? double(peak) / double(afterFirst) : 0;
    }
}
// One iteration already walks the whole catalogue, and another would overwrite the counters.
BENCHMARK(BM_DressingSessionMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
