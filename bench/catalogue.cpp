// Start-up cost of the catalogue: reading the tables of a full catalogue (24 categories of 999 items)
// and building the run-time item lists with 5,000 unlocked items in the store.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"

namespace {

// Times the catalogue's path from CSV text to item lists, with the text generated in memory so
// that no catalogue file is read. One map of generated tables feeds the parser through a lookup
// callback; the parsed tables then go to the DataManager of a small world whose store already
// holds unlock keys. Parsing, the whole chain, and list building alone are timed separately, so
// the cost of each stage can be told apart. Item ids are category * 1000 + index, in both the
// tables and the unlock keys.
constexpr int kItemsPerCategory = 999;

// The texts of a catalogue with every UID of every category used.
std::map<std::string, std::string, std::less<>> FullCatalogue() {
    std::map<std::string, std::string, std::less<>> files;
    // The reserved row 0 puts category k on data row k, which is why the loop starts at 1.
    std::string code = "id,name,slot,numberofslots\n0,Reserved,,0\n";
    for (int k = 1; k < data::kCategoryCount; ++k) {
        const std::string name(data::kCategoryNames[size_t(k)]);
        code += std::to_string(k * 1000) + "," + name + "," + name + "_a|" + name + "_b,2\n";
        // The header must name the same columns that the row loop appends for categories 1 and 24.
        // With k = 24 and i = 31 the row is "24031,1,pose_3,1".
        std::string table = k == 1    ? "id,adtype,color\n"
                            : k == 24 ? "id,adtype,aniname,aniframe\n"
                                      : "id,adtype\n";
        for (int i = 1; i <= kItemsPerCategory; ++i) {
            table += std::to_string(k * 1000 + i) + "," + std::to_string(i % 3);
            if (k == 1) table += ",#F7DCC8";
            if (k == 24) table += ",pose_" + std::to_string(i % 7) + "," + std::to_string(i % 30);
            // Rows end in CRLF while the header ends in LF, so the parser meets both line endings
            // in one table.
            table += "\r\n";
        }
        files[name + ".csv"] = std::move(table);
    }
    files["Code.csv"] = std::move(code);
    return files;
}

// The callback keeps a reference to the map, so the map must outlive it. The map's transparent
// comparator lets find take the string_view without building a string.
data::CatalogueFiles Source(const std::map<std::string, std::string, std::less<>>& files) {
    return [&files](std::string_view name) -> std::optional<std::string> {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

// A world holding a DataManager and a store with 5,000 unlocked items, as a long-played device has.
struct Game {
    // Declared before the world, which keeps a pointer to it, so the store is destroyed after the
    // world.
    store::PrefStore prefs;
    engine::World world{{.prefs = &prefs}};
    data::DataManager* dm = nullptr;

    Game() {
        // Fills categories in order, 999 items each: i = 998 gives item_1999, i = 999 gives
        // item_2001 and the last, i = 4999, gives item_6005. The literal 999 has to match
        // kItemsPerCategory.
        for (int i = 0; i < 5000; ++i)
            prefs.SetInt("item_" + std::to_string(1001 + (i / 999) * 1000 + i % 999), 1);
        world.RegisterScene("Splash", [](engine::Scene& s) {
            s.world().CreateObject("DataManager")->AddComponent<data::DataManager>();
        });
        world.LoadSceneNow("Splash");
        dm = data::DataManager::instance;
    }
};

void BM_ParseCatalogue(benchmark::State& state) {
    const auto files = FullCatalogue();
    const auto source = Source(files);
    for (auto _ : state) {
        data::Catalogue cat;
        std::vector<std::string> errors;
        if (!data::ParseCatalogue(source, cat, errors)) state.SkipWithError(errors.front().c_str());
        benchmark::DoNotOptimize(cat);
    }
}
BENCHMARK(BM_ParseCatalogue)->Unit(benchmark::kMillisecond);

// Everything start-up does with the tables: parse, hand to the DataManager, build the lists, apply unlocks.
void BM_BuildCatalogue(benchmark::State& state) {
    const auto files = FullCatalogue();
    const auto source = Source(files);
    Game game;
    for (auto _ : state) {
        data::Catalogue cat;
        std::vector<std::string> errors;
        if (!data::ParseCatalogue(source, cat, errors)) state.SkipWithError(errors.front().c_str());
        // The catalogue is parsed afresh in each pass, so its tables can be moved out instead of
        // copied.
        game.dm->codeTable = std::move(cat.codeTable);
        game.dm->equipTable = std::move(cat.equipTable);
        // The DataManager outlives the pass; without the clear, the codes would pile up with each
        // iteration.
        game.dm->equipCode.clear();
        for (const auto& row : game.dm->codeTable.dataArray) game.dm->equipCode.push_back(row.Id());
        game.dm->InitEquipData();
        game.dm->InitAdItem();
        benchmark::DoNotOptimize(game.dm->equipData.data());
    }
    // Counted once after timing, on the lists of the last pass. Rows whose table adtype is already
    // 0 count too: every third index, 333 per category.
    int64_t unlocked = 0;
    for (const auto& items : game.dm->equipData)
        for (const auto& item : items) unlocked += item.Adtype() == 0;
    state.counters["free_items"] = double(unlocked);
}
BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMillisecond);

void BM_InitEquipDataAndAdItem(benchmark::State& state) {
    const auto files = FullCatalogue();
    Game game;
    data::Catalogue cat;
    std::vector<std::string> errors;
    data::ParseCatalogue(Source(files), cat, errors);
    // Copying the tables and filling the codes happens once, before the loop, so only the two Init
    // calls are timed.
    game.dm->codeTable = cat.codeTable;
    game.dm->equipTable = cat.equipTable;
    for (const auto& row : game.dm->codeTable.dataArray) game.dm->equipCode.push_back(row.Id());
    for (auto _ : state) {
        game.dm->InitEquipData();
        game.dm->InitAdItem();
        benchmark::DoNotOptimize(game.dm->equipData.data());
    }
}
BENCHMARK(BM_InitEquipDataAndAdItem)->Unit(benchmark::kMillisecond);

}  // namespace
