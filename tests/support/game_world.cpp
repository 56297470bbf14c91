// The game world's start-up, out of line so that a test names the run's DataManager only when it
// reads it.
#include "support/game_world.h"

#include "data/data_manager.h"

namespace testing_support {

data::DataManager& GameWorld::dm() { return *data::DataManager::instance; }

void GameWorld::Boot() {
    prefs_ = std::make_unique<store::PrefStore>(dataDir_);
    resources_ = std::make_unique<render::Resources>(DRESSUP_ASSETS_DIR, graphics_.get());
    world_ = std::make_unique<engine::World>(engine::WorldServices{
        .resources = resources_.get(), .prefs = prefs_.get(), .presenter = nullptr, .clock = &clock_});
    if (options_.draw) {
        renderSystem_ = std::make_unique<render::RenderSystem>(*world_, graphics_.get());
        world_->SetPresenter(renderSystem_.get());
    }
    reachability_.SetOnline(options_.online);
    gallery_.settings().picturesFolder = dataDir_ / "Pictures";
    photo_.cacheFolder = dataDir_ / "cache";
    std::filesystem::create_directories(photo_.cacheFolder);
    device::DeviceScreen* screen = device::DeviceScreen::Create(*world_, options_.safeTop);
    if (options_.screenWidth > 0)
        screen->width = options_.screenWidth, screen->height = options_.screenHeight;
    updates_ = std::make_unique<device::DesktopUpdateStore>(*world_, options_.store);
    servicesSdk_ = std::make_unique<device::DesktopServicesSdk>(*world_, options_.servicesDeps);
    // The network reports its adapters under the names the ad manager was built with, as in the game.
    ads::SimulatedAdSettings adSettings = options_.ads;
    const services::AdConfig config = services::AdConfig::FromBuild();
    adSettings.sdkAdapterName = config.sdkAdapterName;
    adSettings.firstMediationAdapter = config.firstMediationAdapter;
    adSettings.secondMediationAdapter = config.secondMediationAdapter;
    network_ = std::make_unique<ads::SimulatedAdNetwork>(*world_, adSettings);
    english_ = shell::LoadLocalization(*resources_);
    if (english_) english_->Select("en");
    // The game's own table, in English unless the player chose otherwise in an earlier run.
    shared_ = shell::LoadLocalization(*resources_);
    if (shared_) shared_->Select("en");
    world_->RegisterScene("Boot", [this](engine::Scene& s) {
        auto* dm = s.world().CreateObject("DataManager")->AddComponent<data::DataManager>();
        dm->codeTable = catalogue_.codeTable;
        dm->equipTable = catalogue_.equipTable;
        shell::BuildManagers(s.world(), Services());
    });
    // The game's screens as start-up registers them, on this world's devices.
    app::RegisterGameScenes(*world_, {.catalogue = &catalogue_,
                                      .services = Services(),
                                      .photo = &photo_,
                                      .links = {kShortVideoLink, kVideoLink},
                                      .stylist = {}});
    if (options_.scenes) options_.scenes(*world_);
    if (options_.splash) {
        EXPECT_TRUE(world_->LoadSceneNow("Splash"));
        return;
    }
    EXPECT_TRUE(world_->LoadSceneNow("Boot"));
    // The splash screen's rule: defaults stored on a first run, read back on a later one.
    if (prefs_->HasKey("gameVer"))
        dm().LoadGame();
    else
        dm().SaveGame();
    world_->Step();
    network_->WaitUntilInitialized();
    world_->Step();
}

}  // namespace testing_support
