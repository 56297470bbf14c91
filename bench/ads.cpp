// What the toast, the popup layer and the simulated ad overlay cost per frame on the dress-up screen:
// each case steps the whole world (posted events, input, Update, routines, end of frame) with the
// thing on screen, against the same screen with nothing open. The "Drawn" cases add drawing into the
// software surface, for scale; the budget is for the update.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "dressup/main_game_layout.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/device/reachability.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/store/prefs.h"
#include "services/ad_manager.h"
#include "shell/managers_layout.h"
#include "shell/popup.h"

namespace {

// The dress-up screen with the surviving managers and the simulated network, on the manual clock.
class Screen {
  public:
    explicit Screen(bool draw) {
        std::vector<std::string> errors;
        data::LoadCatalogue(std::filesystem::path(DRESSUP_ASSETS_DIR) / "Catalogue", catalogue_, errors);
        graphics_ = render::Graphics::CreateSurface(nullptr);
        resources_ = std::make_unique<render::Resources>(DRESSUP_ASSETS_DIR, graphics_.get());
        world_ = std::make_unique<engine::World>(engine::WorldServices{
            .resources = resources_.get(), .prefs = &prefs_, .presenter = nullptr, .clock = &clock_});
        if (draw) {
            renderSystem_ = std::make_unique<render::RenderSystem>(*world_, graphics_.get());
            world_->SetPresenter(renderSystem_.get());
        }
        ads::SimulatedAdSettings settings;
        settings.loadSeconds = 0;
        settings.rewardSeconds = 1e9f;  // the countdown runs for the whole benchmark
        network_ = std::make_unique<ads::SimulatedAdNetwork>(*world_, settings);
        world_->RegisterScene("Boot", [this](engine::Scene& s) {
            auto* dm = s.world().CreateObject("DataManager")->AddComponent<data::DataManager>();
            dm->codeTable = catalogue_.codeTable;
            dm->equipTable = catalogue_.equipTable;
            shell::BuildManagers(s.world(), {network_.get(), &reachability_, nullptr});
        });
        world_->RegisterScene("MainGame", [](engine::Scene& s) { dressup::BuildMainGame(s); });
        world_->LoadSceneNow("Boot");
        world_->RunFrames(2);
        world_->LoadSceneNow("MainGame");
        world_->RunFrames(30);  // first frames, banner and ads loaded
    }
    ~Screen() {
        network_.reset();
        world_->SetPresenter(nullptr);
        renderSystem_.reset();
        world_.reset();
    }
    engine::World& world() { return *world_; }
    ads::SimulatedAdNetwork& network() { return *network_; }

  private:
    data::Catalogue catalogue_;
    store::PrefStore prefs_;
    engine::FixedClock clock_{1.0 / 60};
    device::FixedReachability reachability_;
    std::unique_ptr<render::Graphics> graphics_;
    std::unique_ptr<render::Resources> resources_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<render::RenderSystem> renderSystem_;
    std::unique_ptr<ads::SimulatedAdNetwork> network_;
};

enum Case { Nothing, ToastShown, PopupOpening, AdOverlay };

void Run(benchmark::State& state, bool draw) {
    Screen screen(draw);
    services::AdManager& ads = *services::AdManager::instance;
    shell::Popup& popup = *dressup::GameManager::instance->popupScript;
    const Case c = Case(state.range(0));
    if (c == AdOverlay) {
        ads.showReward();
        screen.world().Step();
        if (!screen.network().showingFullScreen()) state.SkipWithError("the rewarded ad did not show");
    }
    int frame = 0;
    for (auto _ : state) {
        switch (c) {
            case ToastShown:
                // A new toast every 3 seconds, as the game allows; one is on screen in most frames.
                if (frame % 180 == 0) ads.ShowToast(data::DataManager::AdFailed);
                break;
            case PopupOpening:
                // Open the settings panel one frame, close it the next: every frame a popup changes.
                if (frame % 2 == 0)
                    popup.SettingButton(0);
                else
                    popup.SettingButton(3);
                break;
            default:
                break;
        }
        screen.world().Step();
        ++frame;
    }
}

void BM_DressupFrame(benchmark::State& state) { Run(state, false); }
void BM_DressupFrameDrawn(benchmark::State& state) { Run(state, true); }

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgName("case");
    for (int c : {Nothing, ToastShown, PopupOpening, AdOverlay}) b->Arg(c);
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_DressupFrame)->Apply(Cases);
BENCHMARK(BM_DressupFrameDrawn)->Apply(Cases);

}  // namespace
