// The splash screen settles the settings before its first frame: defaults on a first run, the
// stored values (and no writes) on a later one.
#include "shell/splash.h"

#include <gtest/gtest.h>

#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "shell/splash_layout.h"

namespace {

struct SplashWorld {
    store::PrefStore prefs;  // in memory
    data::Catalogue catalogue;
    std::unique_ptr<engine::World> world;

    void Start() {
        std::vector<std::string> errors;
        ASSERT_TRUE(data::LoadCatalogue(DRESSUP_TEST_DATA_DIR "/catalogue", catalogue, errors));
        world = std::make_unique<engine::World>(engine::WorldServices{.prefs = &prefs});
        world->RegisterScene("Splash", [this](engine::Scene& s) { shell::BuildSplash(s, catalogue); });
        ASSERT_TRUE(world->LoadSceneNow("Splash"));
        world->Step();
    }
};

TEST(Splash, FirstRunStoresTheDefaults) {
    SplashWorld w;
    w.Start();
    EXPECT_EQ(w.prefs.GetString("gameVer"), "1.0.5");
    EXPECT_EQ(w.prefs.GetInt("characterSlotMax"), 2);
    EXPECT_EQ(w.prefs.GetInt("musicOn"), 1);
    EXPECT_EQ(w.prefs.GetInt("soundOn"), 1);
    ASSERT_NE(data::DataManager::instance, nullptr);
    EXPECT_EQ(data::DataManager::instance->gameState, data::DataManager::Splash);
}

TEST(Splash, LaterRunReadsTheStoredSettingsAndWritesNothing) {
    SplashWorld w;
    w.prefs.SetString("gameVer", "0.9");
    w.prefs.SetInt("characterSlotMax", 5);
    w.prefs.SetInt("musicOn", 0);
    w.prefs.SetInt("soundOn", 0);
    w.Start();
    data::DataManager* dm = data::DataManager::instance;
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->characterSlotMax, 5);
    EXPECT_EQ(dm->musicOn, 0);
    EXPECT_EQ(dm->soundOn, 0);
    EXPECT_EQ(dm->gameVer, "0.9");
    EXPECT_EQ(w.prefs.GetString("gameVer"), "0.9");
}

// A setting that is missing, or stored as the other kind (what a damaged row reads as), gets its
// default; the readable ones are kept as they are, "gameVer" included or not.
TEST(Splash, OnlyMissingOrUnreadableSettingsGetTheirDefaults) {
    SplashWorld w;
    w.prefs.SetInt("gameVer", 7);  // not a string: unreadable as the version
    w.prefs.SetInt("characterSlotMax", 7);
    w.prefs.SetString("musicOn", "0");  // not an int
    w.prefs.SetInt("soundOn", 0);
    w.Start();
    data::DataManager* dm = data::DataManager::instance;
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->characterSlotMax, 7);
    EXPECT_EQ(dm->soundOn, 0);
    EXPECT_EQ(dm->musicOn, 1);
    EXPECT_EQ(w.prefs.GetInt("characterSlotMax"), 7);
    EXPECT_EQ(w.prefs.GetInt("soundOn", -1), 0);
    EXPECT_EQ(w.prefs.GetInt("musicOn", -1), 1);
    EXPECT_EQ(w.prefs.GetString("gameVer"), "1.0.5");
}

// A pack without the logo frames (this world has no resources at all): each frame shows nothing
// for its moment, and the sequence still runs to its end and the fade.
TEST(Splash, MissingLogoFramesShowNothingAndTheSequenceGoesOn) {
    SplashWorld w;
    w.Start();
    auto* splash = w.world->FindObjectOfType<shell::Splash>();
    ASSERT_NE(splash, nullptr);
    int shown = 0;
    for (int i = 0; i < 400 && !splash->fading(); ++i) {
        w.world->Step();
        if (splash->seq() >= 0) {
            EXPECT_FALSE(splash->SplashImage->enabled()) << "frame " << splash->seq();
            shown = splash->seq();
        }
    }
    EXPECT_EQ(shown, shell::Splash::kFrameCount - 1);
    EXPECT_TRUE(splash->fading());
}

}  // namespace
