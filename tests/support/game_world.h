#pragma once
// The game as the player meets it, on the real engine offscreen: the demo pack, a preference store in
// a file of its own (so a test can restart the game on the same installation), the manual clock at
// 60 frames a second, the simulated ad network, a network check the test switches, and the first
// screen's surviving managers (DataManager, AdManager, SoundManager), and photo mode's devices: the
// frame capture, a gallery in a folder of the installation, a recording share sheet, a frozen local
// time and a cache folder (a test may change any of them before it opens a screen). The
// character-select stand-in hosts the photo import. Tests drive it with pointer
// events at the centre of named objects, as a player's finger would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/scene_registry.h"
#include "data/catalogue_loader.h"
#include "photo/import_panel.h"
#include "photo/photo_services.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/device/frame_capture.h"
#include "platform/device/gallery_saver.h"
#include "platform/device/local_clock.h"
#include "platform/device/reachability.h"
#include "platform/device/screen.h"
#include "platform/device/services_sdk.h"
#include "platform/device/share_sheet.h"
#include "platform/device/toast.h"
#include "platform/device/update_service.h"
#include "platform/device/url_opener.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"
#include "services/ad_manager.h"
#include "shell/managers_layout.h"
#include "shell/popup_layout.h"
#include "shell/sound_manager.h"

namespace data {
class DataManager;
}

namespace testing_support {

// A component whose steps a test fills in: it sees the middle of a frame (after the posted events
// and the input, before the end-of-frame routines).
class Hook : public engine::Component {
  public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    const char* TypeName() const override { return "Hook"; }
};

// Settings with a few values changed from the defaults.
template <class Fn>
ads::SimulatedAdSettings AdSettings(Fn&& change) {
    ads::SimulatedAdSettings s;
    change(s);
    return s;
}

struct GameWorldOptions {
    ads::SimulatedAdSettings ads;
    float safeTop = 0;
    int screenWidth = 0, screenHeight = 0;  // device screen metrics; 0: the 720 x 1280 frame
    bool online = true;
    device::DesktopUpdateSettings store;           // default: no store
    device::DesktopServicesSettings servicesDeps;  // default: available at once
    // Draw every frame into the software surface (slower; for tests that read pixels or sizes of text).
    bool draw = false;
    // Extra scenes a test needs, registered beside the game's own.
    std::function<void(engine::World&)> scenes;
    // Start on the real splash screen (which makes the managers and settles the settings itself)
    // instead of the quiet "Boot" scene.
    bool splash = false;
};

class GameWorld {
  public:
    using Format = ads::SimulatedAdNetwork::Format;
    using Type = engine::InputEvent::Type;

    explicit GameWorld(GameWorldOptions options = {}) : options_(std::move(options)) {
        static int serial = 0;
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("dressup_game_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(dataDir_);
        std::vector<std::string> errors;
        EXPECT_TRUE(
            data::LoadCatalogue(std::filesystem::path(DRESSUP_ASSETS_DIR) / "Catalogue", catalogue_, errors));
        std::string error;
        graphics_ = render::Graphics::CreateSurface(&error);
        EXPECT_TRUE(graphics_) << error;
        frameCapture_ = std::make_unique<device::GraphicsFrameCapture>(graphics_.get());
        photo_.capture = frameCapture_.get();
        Boot();
    }
    ~GameWorld() {
        Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // The player quits and starts the game again on the same installation.
    void Restart() {
        Shutdown();
        Boot();
    }

    void Open(const std::string& scene) {
        ASSERT_TRUE(world_->LoadSceneNow(scene)) << scene;
        world_->Step();
    }
    void OpenMainGame() { Open("MainGame"); }
    // The links the title asked to open.
    const std::vector<std::string>& openedUrls() const { return urls_.opened(); }
    static constexpr const char* kShortVideoLink = "https://example.test/short";
    static constexpr const char* kVideoLink = "https://example.test/channel";

    // Photo mode's devices; MainGame takes them when it opens.
    photo::PhotoServices& photo() { return photo_; }
    device::FolderGallerySaver& gallery() { return gallery_; }
    device::RecordingShareSheet& shares() { return shares_; }
    device::FixedLocalClock& localClock() { return localClock_; }
    device::GraphicsFrameCapture& frameCapture() { return *frameCapture_; }
    photo::ImportPanel* importPanel() { return world_->FindObjectOfType<photo::ImportPanel>(true); }
    // A file dropped on the window, as the player's desktop hands it over.
    void Drop(const std::string& path) {
        world_->QueueInput({.type = Type::FileDrop, .position = {}, .path = path});
        world_->Step();
    }

    engine::World& world() { return *world_; }
    store::PrefStore& prefs() { return *prefs_; }
    ads::SimulatedAdNetwork& network() { return *network_; }
    device::FixedReachability& reachability() { return reachability_; }
    device::DesktopUpdateStore& store() { return *updates_; }
    device::DesktopServicesSdk& servicesSdk() { return *servicesSdk_; }
    // The run's shared locale table, as start-up hands it to the managers.
    ui::Localization& locales() { return *shared_; }
    data::DataManager& dm();
    services::AdManager& ads() { return *services::AdManager::instance; }
    shell::SoundManager& sound() { return *shell::SoundManager::instance; }
    device::Toast* toast() { return world_->FindObjectOfType<device::Toast>(true); }
    std::string ToastText() {
        device::Toast* t = toast();
        return t ? t->text() : "";
    }
    int ToastsShown() {
        device::Toast* t = toast();
        return t ? t->shownCount() : 0;
    }

    void Frames(int n) { world_->RunFrames(n); }
    void Seconds(float s) { world_->RunFrames(int(s * 60 + 0.5f)); }
    // Steps until `done` holds, at most `limit` frames; true when it did.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world_->Step();
        }
        return done();
    }

    std::optional<engine::Vec2> ScreenPointOf(const std::string& name) {
        engine::GameObject* go = world_->Find(name);
        if (!go || !go->GetComponent<ui::RectTransform>()) return std::nullopt;
        const ui::Canvas* canvas = go->GetComponentInParent<ui::Canvas>();
        ui::Rect r = ui::RectOf(*go);
        for (engine::Transform* t = go->transform().parent(); t && canvas; t = t->parent())
            if (t->gameObject()->GetComponent<ui::ListView>()) r = r.Intersect(ui::RectOf(*t->gameObject()));
        if (!canvas || r.empty()) return std::nullopt;
        return canvas->CanvasToScreen(r.center());
    }
    // Press and release at the centre of a named object, one frame each.
    bool Tap(const std::string& name) {
        const auto p = ScreenPointOf(name);
        EXPECT_TRUE(p) << "no visible \"" << name << "\" to tap";
        if (!p) return false;
        world_->QueueInput({Type::PointerDown, *p});
        world_->Step();
        world_->QueueInput({Type::PointerUp, *p});
        world_->Step();
        return true;
    }
    // Clicks (press and release) on each named object in turn, and the back key after them if asked,
    // all in one frame: two fingers, a double click, or a frame that stalled while they came in.
    bool ClicksInOneFrame(const std::vector<std::string>& names, bool backKey = false) {
        for (const std::string& name : names) {
            const auto p = ScreenPointOf(name);
            EXPECT_TRUE(p) << "no visible \"" << name << "\" to click";
            if (!p) return false;
            world_->QueueInput({Type::PointerDown, *p});
            world_->QueueInput({Type::PointerUp, *p});
        }
        if (backKey) world_->QueueInput({Type::BackKey, {}});
        world_->Step();
        return true;
    }
    bool Visible(const std::string& name) { return world_->Find(name) != nullptr; }
    // The English texts of the locale table, as the toasts show them.
    std::string Text(const std::string& key) { return english_ ? std::string(english_->Get(key)) : key; }

    const data::Catalogue& catalogue() const { return catalogue_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

  private:
    void Boot();
    // What start-up hands to the screens: the game's shared table, not the tests' English one.
    shell::ShellServices Services() {
        return {.ads = network_.get(),
                .reachability = &reachability_,
                .localization = shared_,
                .urlOpener = &urls_,
                .updates = updates_.get(),
                .servicesSdk = servicesSdk_.get(),
                .clock = &localClock_};
    }
    void Shutdown() {
        if (!world_) return;
        network_.reset();
        servicesSdk_.reset();
        world_->SetPresenter(nullptr);
        renderSystem_.reset();
        world_.reset();
        resources_.reset();
        prefs_.reset();
    }

    GameWorldOptions options_;
    std::filesystem::path dataDir_;
    data::Catalogue catalogue_;
    engine::FixedClock clock_{1.0 / 60};
    device::FixedReachability reachability_;
    std::unique_ptr<render::Graphics> graphics_;
    std::unique_ptr<store::PrefStore> prefs_;
    std::unique_ptr<render::Resources> resources_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<render::RenderSystem> renderSystem_;
    std::unique_ptr<ads::SimulatedAdNetwork> network_;
    std::shared_ptr<ui::Localization> english_;
    std::shared_ptr<ui::Localization> shared_;
    std::unique_ptr<device::DesktopUpdateStore> updates_;
    std::unique_ptr<device::DesktopServicesSdk> servicesSdk_;
    device::RecordingUrlOpener urls_;
    std::unique_ptr<device::GraphicsFrameCapture> frameCapture_;
    device::FolderGallerySaver gallery_{{}};
    device::RecordingShareSheet shares_;
    device::FixedLocalClock localClock_{{2026, 12, 24, 18, 30, 5}};
    photo::PhotoServices photo_{nullptr, &gallery_, &shares_, &localClock_, {}};
};

}  // namespace testing_support
