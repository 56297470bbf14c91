// The scene registry: every screen opens by its name and records its state; after the splash, each
// opens by the number DataManager::LoadScene gives it (the numbers stored data and scripts rely
// on); each adds its part to the automation dump while it is up; a name or number that names no
// screen opens nothing.
#include "app/scene_registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/data_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

std::string ActiveScene(GameWorld& g) { return g.world().activeScene()->name(); }

TEST(SceneRegistry, NumbersTheScreensAfterTheSplashAsLoadSceneTakesThem) {
    const std::vector<std::string> loadSceneTable = {"Title", "CharacterSelect", "MainGame"};
    EXPECT_EQ(app::NumberedScenes(), loadSceneTable);
    ASSERT_FALSE(app::GameScenes().empty());
    EXPECT_STREQ(app::GameScenes().front().name, "Splash");
}

TEST(SceneRegistry, EveryScreenOpensByItsNameRecordsItsStateAndDumpsItself) {
    struct Expected {
        const char* name;
        data::DataManager::GameState state;
        const char* dumpKey;
    };
    const Expected expected[] = {{"Splash", data::DataManager::Splash, "splash"},
                                 {"Title", data::DataManager::Title, "title"},
                                 {"CharacterSelect", data::DataManager::CharacterSelect, "characterSelect"},
                                 {"MainGame", data::DataManager::MainGame, "dressup"}};
    ASSERT_EQ(app::GameScenes().size(), std::size(expected));
    GameWorld g;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const app::SceneEntry* entry = app::FindGameScene(e.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->state, e.state);
        g.Open(e.name);
        EXPECT_EQ(ActiveScene(g), e.name);
        EXPECT_EQ(g.dm().gameState, e.state);
        nlohmann::json j;
        for (const app::SceneEntry& s : app::GameScenes()) s.dump(g.world(), j);
        EXPECT_TRUE(j.contains(e.dumpKey)) << j.dump();
    }
    // The dress-up screen comes with photo mode, attached by the registry.
    nlohmann::json j;
    app::FindGameScene("MainGame")->dump(g.world(), j);
    EXPECT_EQ(j["photo"]["state"], "off") << j.dump();
}

TEST(SceneRegistry, LoadSceneOpensEachNumberedScreenAndNothingForOtherNumbers) {
    GameWorld g;
    const std::vector<std::string> numbered = app::NumberedScenes();
    for (int32_t n = 0; n < int32_t(numbered.size()); ++n) {
        g.dm().LoadScene(n);
        g.Frames(1);
        EXPECT_EQ(ActiveScene(g), numbered[size_t(n)]) << n;
    }
    for (int32_t n : {-1, int32_t(numbered.size()), 99}) {
        g.dm().LoadScene(n);
        g.Frames(1);
        EXPECT_EQ(ActiveScene(g), numbered.back()) << n;
    }
}

TEST(SceneRegistry, ANameNoScreenHasOpensNothing) {
    GameWorld g;
    g.Open("Title");
    // Names are exact: stored data and scripts spell them so.
    for (const char* name : {"Nowhere", "maingame", "MainGame ", ""}) {
        EXPECT_EQ(app::FindGameScene(name), nullptr) << name;
        EXPECT_FALSE(g.world().LoadSceneNow(name)) << name;
        EXPECT_EQ(ActiveScene(g), "Title") << name;
    }
}

}  // namespace
