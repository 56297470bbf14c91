// The dress-up screen's whole frame (update, draw, present) in every state a player meets, as one
// table: the game built as it runs headless (the surviving managers, the simulated ad network and
// its banner, photo mode's services, Graphics::Create with the software renderer), each case
// stepped over and over once it has settled.
//   no_banner    the banner hidden: the character view at full size
//   banner       the default: the banner shown, the view scaled to fit under the top bar
//   zoom_1.5x, zoom_2.5x   the world camera zoomed about the character's middle, held there
//   zooming      the zoom changing every frame, as under a pinch (1.5x to 2.5x and back)
//   camera_page  photo mode after the flash: the picture in its frame over the dimmed screen
//   photo        the frame of the camera button itself: flash, pose, capture, the PNG handed on
//   ad_overlay   the simulated full-screen ad over the screen
//   stickers_200 two hundred pet stickers about the character
// Counters: the stretched copies a frame had to make, and the bytes the kept ones hold.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_game.h"
#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "dressup/main_game_layout.h"
#include "dressup/view_zoom.h"
#include "photo/screen_share.h"
#include "photo_screen.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/device/frame_capture.h"
#include "platform/device/gallery_saver.h"
#include "platform/device/local_clock.h"
#include "platform/device/reachability.h"
#include "platform/device/share_sheet.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/render/software_blit.h"
#include "platform/store/prefs.h"
#include "services/ad_manager.h"
#include "shell/managers_layout.h"

namespace {

using DM = data::DataManager;

class Screen {
  public:
    Screen() {
        dir_ = std::filesystem::temp_directory_path() / ("dressup_frame_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "cache");
        std::vector<std::string> errors;
        if (!data::LoadCatalogue(std::filesystem::path(DRESSUP_ASSETS_DIR) / "Catalogue", catalogue_, errors))
            std::abort();
        graphics_ = bench::HeadlessGraphics();
        resources_ = std::make_unique<render::Resources>(DRESSUP_ASSETS_DIR, graphics_.get());
        world_ = std::make_unique<engine::World>(engine::WorldServices{
            .resources = resources_.get(), .prefs = &prefs_, .presenter = nullptr, .clock = &clock_});
        renderer_ = std::make_unique<render::RenderSystem>(*world_, graphics_.get());
        world_->SetPresenter(renderer_.get());
        capture_ = std::make_unique<device::GraphicsFrameCapture>(graphics_.get());
        gallery_.settings().picturesFolder = dir_ / "Pictures";
        photo_ = {capture_.get(), &gallery_, &share_, &localClock_, dir_ / "cache"};
        ads::SimulatedAdSettings settings;
        settings.loadSeconds = 0;
        settings.rewardSeconds = 1e9f;  // the countdown runs for the whole benchmark
        network_ = std::make_unique<ads::SimulatedAdNetwork>(*world_, settings);
        world_->RegisterScene("Boot", [this](engine::Scene& s) {
            auto* dm = s.world().CreateObject("DataManager")->AddComponent<DM>();
            dm->codeTable = catalogue_.codeTable;
            dm->equipTable = catalogue_.equipTable;
            shell::BuildManagers(s.world(), {network_.get(), &reachability_, nullptr});
        });
        world_->RegisterScene("MainGame",
                              [this](engine::Scene& s) { bench::BuildMainGameWithPhoto(s, photo_); });
        world_->LoadSceneNow("Boot");
        world_->RunFrames(2);
        world_->LoadSceneNow("MainGame");
        world_->RunFrames(30);  // first frames, banner and ads loaded, the view fitted under the bar
    }
    ~Screen() {
        network_.reset();
        world_->SetPresenter(nullptr);
        renderer_.reset();
        world_.reset();
        std::filesystem::remove_all(dir_);
    }
    engine::World& world() { return *world_; }
    ads::SimulatedAdNetwork& network() { return *network_; }
    dressup::GameManager& gm() { return *dressup::GameManager::instance; }
    photo::ScreenShare& share() { return bench::PhotoMode(*world_); }
    dressup::ViewZoom& zoom() { return *world_->FindObjectOfType<dressup::ViewZoom>(); }

  private:
    std::filesystem::path dir_;
    data::Catalogue catalogue_;
    store::PrefStore prefs_;  // in memory
    engine::FixedClock clock_{1.0 / 60};
    device::FixedReachability reachability_;
    std::unique_ptr<render::Graphics> graphics_;
    std::unique_ptr<render::Resources> resources_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<render::RenderSystem> renderer_;
    std::unique_ptr<device::GraphicsFrameCapture> capture_;
    device::FolderGallerySaver gallery_{{}};
    device::RecordingShareSheet share_;
    device::FixedLocalClock localClock_{{2026, 12, 24, 12, 0, 0}};
    photo::PhotoServices photo_;
    std::unique_ptr<ads::SimulatedAdNetwork> network_;
};

// The middle of the frame, where the character stands.
constexpr engine::Vec2 kMiddle{360, 700};

void Stickers(Screen& s, int count) {
    const int pet = DM::instance->equipCode[DM::Pet];
    const int kinds = int(DM::instance->equipData[DM::Pet].size());
    for (int i = 0; i < count; ++i) {
        // A ring of rings about the character, inside the view.
        const float a = float(i) * 2.39996f, r = 0.6f + float(i % 7) * 0.35f;
        s.gm().PlaceSticker(pet + 1 + i % std::max(kinds, 1), r * std::cos(a), 3.f + r * std::sin(a));
    }
}

// Photo mode opened and closed around one timed frame: the camera button's.
void PhotoFrame(benchmark::State& state, Screen& s) {
    for (auto _ : state) {
        s.share().CameraButton(0);
        s.world().Step();
        state.PauseTiming();
        auto file = s.share().photoFile();
        bench::PacedUntilWritten(s.world(), file);
        s.world().RunFrames(5);
        s.share().CameraButton(3);
        s.world().RunFrames(2);
        state.ResumeTiming();
    }
}

enum Case { NoBanner, Banner, Zoom15, Zoom25, Zooming, CameraPage, Photo, AdOverlay, Stickers200 };

void BM_Frame(benchmark::State& state, Case c) {
    Screen s;
    switch (c) {
        case NoBanner:
            services::AdManager::instance->hideBanner();
            break;
        case Zoom15:
            s.zoom().ZoomAbout(kMiddle, 1.5f);
            break;
        case Zoom25:
            s.zoom().ZoomAbout(kMiddle, 2.5f);
            break;
        case CameraPage:
            s.share().CameraButton(0);
            break;
        case AdOverlay:
            services::AdManager::instance->showReward();
            break;
        case Stickers200:
            Stickers(s, 200);
            break;
        default:
            break;
    }
    s.world().RunFrames(10);
    if (c == AdOverlay && !s.network().showingFullScreen())
        return state.SkipWithError("no full-screen ad shows");
    if (c == Photo) return PhotoFrame(state, s);
    const std::size_t made = render::ScaledCopies().made;
    int frame = 0;
    for (auto _ : state) {
        if (c == Zooming) {
            // 1.5x to 2.5x and back over two seconds, a new factor every frame.
            const float t = float(frame % 120) / 60.f;
            s.zoom().ZoomAbout(kMiddle, 1.5f + (t < 1 ? t : 2 - t));
        }
        s.world().Step();
        ++frame;
    }
    const render::ScaledCopyStats after = render::ScaledCopies();
    state.counters["copies_made"] =
        benchmark::Counter(double(after.made - made), benchmark::Counter::kAvgIterations);
    state.counters["copies_MiB"] = double(after.bytes) / (1 << 20);
}

const bool kRegistered = [] {
    const std::pair<const char*, Case> cases[] = {
        {"no_banner", NoBanner}, {"banner", Banner},        {"zoom_1.5x", Zoom15},
        {"zoom_2.5x", Zoom25},   {"zooming", Zooming},      {"camera_page", CameraPage},
        {"photo", Photo},        {"ad_overlay", AdOverlay}, {"stickers_200", Stickers200}};
    for (const auto& [name, c] : cases)
        benchmark::RegisterBenchmark((std::string("BM_Frame/") + name).c_str(), BM_Frame, c)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
