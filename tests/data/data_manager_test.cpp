/*
 * Checks how DataManager sets itself up from the catalogue and the preference store, and how its
 * state behaves across scene changes. Scenes are registered as callbacks that create objects;
 * loading "Splash" brings up the component, which publishes itself as DataManager::instance, and
 * the tests read results through that pointer. Preference keys meant to affect the item lists have
 * to be stored before that load. A second fixture keeps its store in a temporary directory, so
 * settings written by one simulated run can be read by the next. The catalogue is loaded once and
 * shared, and the component under test gets its own copies of the tables.
 */
#include "data/data_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scene_registry.h"
#include "data/catalogue_loader.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "support/case_name.h"

namespace {

namespace fs = std::filesystem;
using data::DataManager;

// Loaded on first call and kept for the whole process. A load error is reported against whichever
// test calls first; later callers get the same object without a second report.
const data::Catalogue& Fixture() {
    static const data::Catalogue catalogue = [] {
        data::Catalogue c;
        std::vector<std::string> errors;
        if (!data::LoadCatalogue(fs::path(DRESSUP_TEST_DATA_DIR) / "catalogue", c, errors))
            ADD_FAILURE() << ::testing::PrintToString(errors);
        return c;
    }();
    return catalogue;
}

// The first scene's layout as the game builds it: a DataManager holding the catalogue.
DataManager* AddDataManager(engine::World& world, const std::string& name = "DataManager") {
    auto* dm = world.CreateObject(name)->AddComponent<DataManager>();
    // The tables are assigned after AddComponent has returned, inside the scene's setup callback.
    // The item lists are therefore built later than this, from whatever the callback leaves in the
    // tables, which is also what lets a test alter them first.
    dm->codeTable = Fixture().codeTable;
    dm->equipTable = Fixture().equipTable;
    return dm;
}

class DataManagerTest : public ::testing::Test {
  protected:
    // Called by each test itself and not from SetUp, so that a test can store preferences first.
    // It returns void because the ASSERT macros need that.
    void StartGame() {
        world.RegisterScene("Splash", [](engine::Scene& s) { AddDataManager(s.world()); });
        // The lambda outlives the loop, so it captures the pointer by value; the literals it
        // points at last for the whole program.
        for (const char* name : {"Title", "CharacterSelect", "MainGame"})
            world.RegisterScene(
                name, [name](engine::Scene& s) { s.world().CreateObject(std::string(name) + "Root"); });
        // LoadScene(int) is tested against this numbering: 0 is "Title", 1 is "CharacterSelect"
        // and 2 is "MainGame".
        world.NumberScenes(app::NumberedScenes());
        ASSERT_TRUE(world.LoadSceneNow("Splash"));
        dm = DataManager::instance;
        ASSERT_NE(dm, nullptr);
    }

    // Declared before the world, which holds a pointer to it: members are destroyed in reverse
    // order, so the store outlives its user.
    store::PrefStore prefs;
    engine::World world{{.prefs = &prefs}};
    DataManager* dm = nullptr;
};

TEST_F(DataManagerTest, ItemListsMirrorTheTables) {
    StartGame();
    ASSERT_EQ(dm->equipCode.size(), 25u);
    for (size_t k = 0; k < 25; ++k) EXPECT_EQ(dm->equipCode[k], Fixture().codeTable.dataArray[k].Id());

    ASSERT_EQ(dm->equipData.size(), 25u);
    // Entry 0 is reserved. Category numbers start at 1, which is why the loop below does too.
    EXPECT_THAT(dm->equipData[0], ::testing::IsEmpty());
    for (size_t k = 1; k < 25; ++k) {
        const auto& rows = Fixture().equipTable[k].dataArray;
        ASSERT_EQ(dm->equipData[k].size(), rows.size()) << data::kCategoryNames[k];
        for (size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(dm->equipData[k][r].Id(), rows[r].Id()) << data::kCategoryNames[k] << " row " << r;
            EXPECT_EQ(dm->equipData[k][r].Adtype(), rows[r].Adtype())
                << data::kCategoryNames[k] << " row " << r;
        }
    }
    // Rows are neither sorted nor filtered: the fixture's shirts are 10001, 10005, 10002.
    EXPECT_EQ(dm->equipData[DataManager::Shirt][1].Id(), 10005);
    EXPECT_EQ(dm->equipData[DataManager::Pants][1].Adtype(), 7);
}

TEST_F(DataManagerTest, TheCodeRowsBoundTheLists) {
    // Uses a scene of its own instead of StartGame, because the tables have to be changed inside
    // the setup callback, before the lists are built. The 25 code rows decide how many lists there
    // are, however few tables come with them.
    world.RegisterScene("Short", [](engine::Scene& s) {
        auto* dm = AddDataManager(s.world());
        dm->equipTable.resize(3);  // a layout that gave fewer tables than categories
        dm->equipTable[0].dataArray = {data::ItemRow(999, 1)};  // and a table at the reserved entry
    });
    ASSERT_TRUE(world.LoadSceneNow("Short"));
    dm = DataManager::instance;
    ASSERT_EQ(dm->equipData.size(), 25u);
    EXPECT_THAT(dm->equipData[0], ::testing::IsEmpty());
    // Table 2 is the last one left by resize(3), so its rows still arrive in full, while category
    // 3 and up have no table and get empty lists.
    EXPECT_EQ(dm->equipData[2].size(), Fixture().equipTable[2].dataArray.size());
    EXPECT_THAT(dm->equipData[3], ::testing::IsEmpty());
}

// An item is freed when the key "item_" plus its uid exists, which turns its ad type to 0 in
// equipData. Items without such a key keep the shipped type: 23002 stays at 2 and 11001 at 1.
TEST_F(DataManagerTest, StoredUnlocksFreeTheirItems) {
    prefs.SetString("item_3002", "");  // any value counts, of either kind
    prefs.SetInt("item_1003", 0);
    prefs.SetInt("item_07002", 1);  // not the decimal form of 7002
    prefs.SetInt("item_6001", 1);
    StartGame();

    auto adtypeOf = [&](int category, int uid) {
        for (const auto& item : dm->equipData[size_t(category)])
            if (item.Id() == uid) return item.Adtype();
        ADD_FAILURE() << "no item " << uid;
        // Not an ad type that the expectations below use, so a missing item fails the comparison
        // as well.
        return -99;
    };
    EXPECT_EQ(adtypeOf(DataManager::Eye, 3002), 0);
    EXPECT_EQ(adtypeOf(DataManager::Body, 1003), 0);
    EXPECT_EQ(adtypeOf(DataManager::Faceacc2, 6001), 0);
    EXPECT_EQ(adtypeOf(DataManager::Banghair, 7002), 2);
    EXPECT_EQ(adtypeOf(DataManager::Background, 23002), 2);
    EXPECT_EQ(adtypeOf(DataManager::Outer, 11001), 1);
    // The tables keep what was shipped.
    EXPECT_EQ(dm->equipTable[DataManager::Eye].dataArray[1].Adtype(), 2);
}

TEST_F(DataManagerTest, StartUpState) {
    StartGame();
    ASSERT_EQ(dm->layerState.size(), 20u);
    // One row for each of the 20 character slots, one column for each category number. Column 10
    // is the shirt, the one switch that starts on.
    for (const auto& row : dm->layerState) {
        ASSERT_EQ(row.size(), 25u);
        for (size_t k = 0; k < row.size(); ++k) EXPECT_EQ(row[k], k == 10 ? 1 : 0) << "column " << k;
    }
    EXPECT_EQ(dm->characterSlot, 0);
    EXPECT_EQ(dm->characterSlotLimit, 20);
    EXPECT_EQ(dm->characterSlotMax, 2);
    EXPECT_EQ(dm->gameVer, "1.0.5");
    EXPECT_EQ(dm->musicOn, 1);
    EXPECT_EQ(dm->soundOn, 1);
    EXPECT_FALSE(dm->isPopup);
    EXPECT_EQ(dm->rewardType, DataManager::GetItem);
    EXPECT_EQ(dm->gameState, DataManager::Splash);
    // The creation step reads the store but never writes it.
    int keys = 0;
    // Counts keys of both kinds, so a single stray write of any type during start-up fails the
    // test.
    prefs.ForEach([&](std::string_view, bool, int32_t, std::string_view) { ++keys; });
    EXPECT_EQ(keys, 0);
}

TEST_F(DataManagerTest, ItemsFindTheirCategory) {
    StartGame();
    for (int k = 1; k < 25; ++k) {
        // A category owns the thousand numbers from its code upwards. For code 1000 that is 1000
        // to 1999, so code + 999 is the last uid still inside it.
        const int32_t code = dm->equipCode[size_t(k)];
        EXPECT_EQ(dm->CategoryOf(code + 12), k);
        EXPECT_EQ(dm->CategoryOf(code + 999), k);
        EXPECT_EQ(dm->CategoryOf(code), k);  // the bare look of the category
    }
    // No code row covers the 99000 range, and -1 reports that.
    EXPECT_EQ(dm->CategoryOf(99001), -1);
    // The skin colour of item code + 3 is the third Body row's, as the composer reads it.
    const int32_t uid = dm->equipCode[DataManager::Body] + 3;
    // Uids count from 1 and rows from 0: 1003 % 1000 - 1 gives row 2, the third one.
    EXPECT_EQ(dm->equipTable[DataManager::Body].dataArray[size_t(uid % 1000 - 1)].Color(), "#A9745A");
}

// One question to IsDefaultEquip and the expected answer. A uid of -1 stands for nothing worn.
struct DefaultCase {
    int menu, uid, hairColor;
    bool isDefault;
};
// What the case is, in listings and in its name.
void PrintTo(const DefaultCase& c, std::ostream* os) {
    // Numbers outside the categories are cases too; they print as numbers.
    if (c.menu >= 1 && c.menu < data::kCategoryCount)
        *os << data::kCategoryNames[size_t(c.menu)];
    else
        *os << "menu" << (c.menu < 0 ? "Minus" : "") << std::abs(c.menu);
    *os << " " << (c.uid < 0 ? "minus" : "") << std::abs(c.uid) << " colour " << c.hairColor;
}

class IsDefaultEquip : public ::testing::TestWithParam<DefaultCase> {};

// Calls the static function directly, so no world or catalogue is needed for these cases.
TEST_P(IsDefaultEquip, MatchesWhatAFreshCharacterWears) {
    const DefaultCase& c = GetParam();
    EXPECT_EQ(DataManager::IsDefaultEquip(c.menu, c.uid, c.hairColor), c.isDefault)
        << "menu " << c.menu << " uid " << c.uid << " colour " << c.hairColor;
}

// Colour matters for the fringe and side hair, where 7001 is the default in colour 3 but not in
// colour 2; Body accepts 1001 even with colour 0. Categories without a default item, such as back
// hair, outerwear and pets, count as default at -1 only, and so do menu numbers outside the
// categories.
INSTANTIATE_TEST_SUITE_P(
    Choices, IsDefaultEquip,
    ::testing::Values(
        DefaultCase{DataManager::Banghair, 7001, 3, true}, DefaultCase{DataManager::Banghair, 7001, 2, false},
        DefaultCase{DataManager::Sidehair, 9001, 3, true}, DefaultCase{DataManager::Sidehair, 9002, 3, false},
        DefaultCase{DataManager::Backhair, 8001, 3, false}, DefaultCase{DataManager::Backhair, -1, 3, true},
        DefaultCase{DataManager::Body, -1, 3, false},  // -1 mod 1000 is -1
        DefaultCase{DataManager::Body, 1001, 0, true}, DefaultCase{DataManager::Body, 1002, 3, false},
        DefaultCase{DataManager::Body, -1001, 3, false}, DefaultCase{DataManager::Brow, 2001, 1, true},
        DefaultCase{DataManager::Eye, 3001, 3, true}, DefaultCase{DataManager::Mouth, 4001, 3, true},
        DefaultCase{DataManager::Shirt, 10001, 3, true}, DefaultCase{DataManager::Pants, 13001, 3, true},
        DefaultCase{DataManager::Background, 23001, 3, true}, DefaultCase{DataManager::Pose, 24001, 3, true},
        DefaultCase{DataManager::Pose, 24000, 3, false}, DefaultCase{DataManager::Outer, -1, 3, true},
        DefaultCase{DataManager::Outer, 11001, 3, false}, DefaultCase{DataManager::Skirt, 12001, 3, false},
        DefaultCase{DataManager::Pet, -1, 3, true}, DefaultCase{0, -1, 3, true}, DefaultCase{0, 1, 3, false},
        DefaultCase{25, -1, 3, true}, DefaultCase{25, 25001, 3, false}, DefaultCase{-3, -1, 3, true}),
    testing_support::PrintedName());

TEST_F(DataManagerTest, LoadSceneSwitchesByNumberAndIgnoresOthers) {
    StartGame();
    // With three numbered scenes, 3 is the first number past the end. The step after each request
    // would carry out a scene change if one had been accepted.
    for (int bad : {3, -1, 99}) {
        dm->LoadScene(bad);
        world.Step();
        EXPECT_EQ(world.activeScene()->name(), "Splash") << bad;
    }
    const std::pair<int, const char*> scenes[] = {{0, "Title"}, {1, "CharacterSelect"}, {2, "MainGame"}};
    for (const auto& [num, name] : scenes) {
        dm->LoadScene(num);
        world.Step();
        EXPECT_EQ(world.activeScene()->name(), name);
        EXPECT_NE(world.Find(std::string(name) + "Root"), nullptr);
    }
}

TEST_F(DataManagerTest, StateCarriesOverScreenChanges) {
    StartGame();
    dm->LoadScene(1);
    world.Step();
    dm->characterSlot = 7;
    dm->layerState[7][DataManager::Shoes] = 1;
    // Row 1 of the eyes is 3002, which ships with ad type 2. Nothing is stored for it here, so a
    // list rebuilt during a scene change would bring back the 2 and fail the check below.
    dm->equipData[DataManager::Eye][1].SetAdtype(0);
    dm->LoadScene(2);
    world.Step();
    dm->LoadScene(1);  // home popup: back to character select
    world.Step();

    EXPECT_EQ(world.activeScene()->name(), "CharacterSelect");
    // The same object has to survive, not an equal one; the pointer taken in StartGame is still
    // used for the checks that follow.
    ASSERT_EQ(DataManager::instance, dm);
    EXPECT_EQ(dm->characterSlot, 7);
    EXPECT_EQ(dm->layerState[7][DataManager::Shoes], 1);
    EXPECT_EQ(dm->equipData[DataManager::Eye][1].Adtype(), 0);
    EXPECT_NE(world.Find("DataManager"), nullptr);
}

TEST_F(DataManagerTest, ALaterDuplicateDestroysItselfAndTheFirstStays) {
    world.RegisterScene("CharacterSelect", [](engine::Scene& s) {
        auto* copy = s.world().CreateObject("SecondDataManager")->AddComponent<DataManager>();
        copy->codeTable = {};  // a second layout's copy with nothing in it
    });
    StartGame();
    // Differs from the start-up value of 2, so running the start-up assignments again on this
    // object would show.
    dm->characterSlotMax = 5;
    dm->LoadScene(1);
    world.Step();
    world.Step();

    EXPECT_EQ(DataManager::instance, dm);
    EXPECT_EQ(world.Find("SecondDataManager"), nullptr);
    EXPECT_EQ(dm->equipData.size(), 25u);
    EXPECT_EQ(dm->characterSlotMax, 5);
}

// The static pointer has to be reset when its world goes, or the next test would start with a
// pointer to a destroyed component. The store is declared outside the inner block so that it
// outlives the world.
TEST(DataManager, InstanceIsClearedWithItsWorld) {
    store::PrefStore prefs;
    {
        engine::World world({.prefs = &prefs});
        world.RegisterScene("Splash", [](engine::Scene& s) { AddDataManager(s.world()); });
        world.LoadSceneNow("Splash");
        EXPECT_NE(DataManager::instance, nullptr);
    }
    EXPECT_EQ(DataManager::instance, nullptr);
}

// The splash screen's rule, run against a store file over two runs of the game.
class DataManagerSettings : public ::testing::Test {
  protected:
    DataManagerSettings() {
        std::string tmpl = (fs::temp_directory_path() / "settings_test_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and it
        // returns a pointer into that buffer. The assignment copies the path before tmpl goes out
        // of scope.
        dir = mkdtemp(tmpl.data());
    }
    ~DataManagerSettings() override { fs::remove_all(dir); }

    // One run up to the splash's first frame; returns the DataManager's settings.
    struct Seen {
        int32_t slotMax, musicOn, soundOn;
        std::string gameVer;
    };
    // Store and world are both local, so returning from here ends the run and closes the store,
    // and the next call starts from what is on disk.
    Seen RunToSplash() {
        store::PrefStore prefs(dir);
        EXPECT_TRUE(prefs.IsPersistent()) << prefs.LastError();
        engine::World world({.prefs = &prefs});
        world.RegisterScene("Splash", [](engine::Scene& s) { AddDataManager(s.world()); });
        world.LoadSceneNow("Splash");
        DataManager* dm = DataManager::instance;
        // The presence of "gameVer" tells a first run from a later one: without it the defaults
        // are written out, with it the stored settings replace the defaults.
        if (prefs.HasKey("gameVer"))
            dm->LoadGame();
        else
            dm->SaveGame();
        // Copied by value, since the DataManager is destroyed together with the world on return.
        return {dm->characterSlotMax, dm->musicOn, dm->soundOn, dm->gameVer};
    }
    // Joins the database and its write-ahead log, because SQLite may hold a change in either file.
    // A file that does not exist adds nothing.
    std::string FileBytes() const {
        std::string all;
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"}) {
            std::ifstream in(dir / name, std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            all += s.str();
        }
        return all;
    }

    fs::path dir;
};

TEST_F(DataManagerSettings, FirstRunStoresTheDefaults) {
    const Seen seen = RunToSplash();
    EXPECT_EQ(seen.slotMax, 2);
    store::PrefStore prefs(dir);
    EXPECT_EQ(prefs.GetInt("characterSlotMax", -1), 2);
    EXPECT_EQ(prefs.GetString("gameVer"), "1.0.5");
    EXPECT_EQ(prefs.GetInt("musicOn", -1), 1);
    EXPECT_EQ(prefs.GetInt("soundOn", -1), 1);
    EXPECT_EQ(prefs.GetInt("gameVer", -7), -7);  // stored as a string, not an int
}

TEST_F(DataManagerSettings, LaterRunReadsTheStoredSettingsAndWritesNothing) {
    RunToSplash();
    {
        store::PrefStore prefs(dir);
        prefs.SetInt("characterSlotMax", 5);
        prefs.SetInt("musicOn", 0);
        // Differs from the built-in "1.0.5", so the test can tell a version that was read from one
        // left at its default or written anew.
        prefs.SetString("gameVer", "1.0.4");  // the run that first wrote the settings
    }
    { store::PrefStore settle(dir); }  // let SQLite fold its log back so the bytes are stable
    const std::string before = FileBytes();

    const Seen seen = RunToSplash();
    EXPECT_EQ(seen.slotMax, 5);
    EXPECT_EQ(seen.musicOn, 0);
    EXPECT_EQ(seen.soundOn, 1);
    EXPECT_EQ(seen.gameVer, "1.0.4");
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(DataManagerSettings, MissingSettingKeysReadAsZero) {
    {
        store::PrefStore prefs(dir);
        // This key alone sends the run down the LoadGame path. The absent settings then replace
        // the start-up values with 0: the slot maximum goes from 2 to 0 and sound from 1 to 0.
        prefs.SetString("gameVer", "1.0.5");
        prefs.SetString("musicOn", "1");  // the wrong kind counts as missing
    }
    const Seen seen = RunToSplash();
    EXPECT_EQ(seen.slotMax, 0);
    EXPECT_EQ(seen.musicOn, 0);
    EXPECT_EQ(seen.soundOn, 0);
}

}  // namespace
