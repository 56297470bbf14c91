// Start-up: options, the content pack and the catalogue, the window, the world and its scenes, and
// the frame loop.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/app.h"
#include "app/devices.h"
#include "app/options.h"
#include "app/viewer.h"
#include "data/catalogue_loader.h"
#include "photo/photo_dump.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/automation.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/store/folder_lock.h"
#include "platform/store/prefs.h"

#ifdef __EMSCRIPTEN__
#include <algorithm>
#include <cmath>

#include "platform/device/browser.h"
#include "platform/device/browser_pack.h"
#include "platform/device/localization.h"
#include "platform/device/screen.h"
#include "shell/safe_area.h"
#endif

namespace {

std::filesystem::path DefaultAssets() {
    char* base = SDL_GetBasePath();
    std::filesystem::path p = base ? std::filesystem::path(base) / "assets" : std::filesystem::path("assets");
    SDL_free(base);
    return p;
}

std::filesystem::path DefaultDataDir() {
    char* pref = SDL_GetPrefPath("dressup", "dressup");
    std::filesystem::path p = pref ? std::filesystem::path(pref) : std::filesystem::path(".");
    SDL_free(pref);
    return p;
}

void PumpEvents(engine::World& world, const render::Graphics& g) {
    using T = engine::InputEvent::Type;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                world.QueueInput({T::Quit, {}});
                break;
            // A phone app sent to the background may be ended there without another word, and a
            // minimised or hidden window is the desktop's nearest thing: what is unsaved is kept now.
            case SDL_APP_WILLENTERBACKGROUND:
                world.Suspend();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    world.Suspend();
                break;
            case SDL_DROPFILE:
                if (e.drop.file) world.QueueInput({.type = T::FileDrop, .position = {}, .path = e.drop.file});
                SDL_free(e.drop.file);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    world.QueueInput({T::BackKey, {}});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events below; SDL's mouse copies of them are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                world.QueueInput({e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                                  g.WindowToLogical(float(e.button.x), float(e.button.y))});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                world.QueueInput({T::PointerMove, g.WindowToLogical(float(e.motion.x), float(e.motion.y))});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                int w = 0, h = 0;
                SDL_GetWindowSize(g.window(), &w, &h);
                const engine::Vec2 p = g.WindowToLogical(e.tfinger.x * float(w), e.tfinger.y * float(h));
                // Contact 0 is the mouse; every finger gets its own number from 1 up.
                const int finger = 1 + int(e.tfinger.fingerId & 0x3fffffff);
                world.QueueInput({e.type == SDL_FINGERDOWN ? T::PointerDown
                                  : e.type == SDL_FINGERUP ? T::PointerUp
                                                           : T::PointerMove,
                                  p, finger});
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
#if SDL_VERSION_ATLEAST(2, 0, 18)
                float notches = e.wheel.preciseY;
#else
                float notches = float(e.wheel.y);
#endif
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                world.QueueInput({T::Wheel, g.WindowToLogical(float(mx), float(my)), 0, notches});
                break;
            }
            default:
                break;
        }
    }
}

// Mean time of the world's update per scene (--frame-stats): the figure a port compares.
class FrameStats {
  public:
    void Add(const std::string& scene, Uint64 startCounter) {
        const double ms = double(SDL_GetPerformanceCounter() - startCounter) * 1000.0 /
                          double(SDL_GetPerformanceFrequency());
        auto& e = byScene_[scene];
        if (e.frames == 0) order_.push_back(scene);
        ++e.frames;
        e.totalMs += ms;
        all_.push_back(ms);
        // The slowest few, with where they were, to see what the tail is made of.
        slowest_.push_back({ms, int(all_.size()), scene});
        std::sort(slowest_.begin(), slowest_.end(), [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
        if (slowest_.size() > 5) slowest_.pop_back();
    }
    void Print() {
        for (const auto& name : order_) {
            const Entry& e = byScene_.at(name);
            std::printf("dressup: frame update on %s: %.3f ms mean over %d frames\n", name.c_str(),
                        e.totalMs / e.frames, e.frames);
        }
        // The frames a player feels are the slow ones: the spread over the whole run.
        if (!all_.empty()) {
            std::sort(all_.begin(), all_.end());
            auto at = [&](double q) {
                return all_[std::min(all_.size() - 1, std::size_t(q * double(all_.size())))];
            };
            std::printf("dressup: frame times over %zu frames: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                        all_.size(), at(0.5), at(0.99), all_.back());
            for (const Slow& f : slowest_)
                std::printf("dressup: slow frame %d on %s: %.3f ms\n", f.frame, f.scene.c_str(), f.ms);
        }
        std::fflush(stdout);
    }

  private:
    struct Entry {
        int frames = 0;
        double totalMs = 0;
    };
    std::unordered_map<std::string, Entry> byScene_;
    std::vector<std::string> order_;
    std::vector<double> all_;
    struct Slow {
        double ms;
        int frame;  // counted from 1
        std::string scene;
    };
    std::vector<Slow> slowest_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = app::ParseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(error.empty() ? stdout : stderr, "%s%s%s",
                     error.empty() ? "" : "dressup: ", error.empty() ? "" : (error + "\n").c_str(),
                     app::UsageText());
        return error.empty() ? 0 : 2;
    }
    app::AppContext ctx{.options = *parsed, .catalogue = {}, .services = {}, .photo = {}};
    const app::Options& o = ctx.options;

    if (o.headless) {
#ifndef __EMSCRIPTEN__
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // the page's canvas shows a scripted run
#endif
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "dressup: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    // SDL (and the sound device) close after every object below has let go of its textures and
    // clips: a renderer's textures destroyed after SDL_Quit crash some drivers.
    struct SdlShutdown {
        ~SdlShutdown() {
            audio::CloseAudioDevice();
            SDL_Quit();
        }
    } sdlShutdown;

    const std::filesystem::path assets = o.assets.empty() ? DefaultAssets() : std::filesystem::path(o.assets);
    std::vector<std::string> problems;
    // The viewer shows one skeleton; it needs no catalogue, so an author can look at a rig while
    // the tables are still being filled.
    if (o.view.empty() && !data::LoadCatalogue(assets / "Catalogue", ctx.catalogue, problems)) {
        // The tables are the authors': name every broken rule so they can mend them all at once.
        for (const auto& p : problems) std::fprintf(stderr, "dressup: %s\n", p.c_str());
        std::fprintf(stderr, "dressup: the catalogue in %s is broken; not starting\n",
                     (assets / "Catalogue").c_str());
        SDL_Quit();
        return 1;
    }

    // The pack's sprite archive, opened (its index read and checked) once for the run.
    const auto archive = render::Resources::OpenArchive(assets);
    // A rig that cannot be shown is the author's to mend: say what is wrong, like a broken catalogue,
    // before a window opens or the settings are touched.
    if (!o.view.empty()) {
        render::Resources pack(assets, nullptr, archive);
        if (!app::CheckViewerSkeleton(pack, o.view, error)) {
            std::fprintf(stderr, "dressup: %s\n", error.c_str());
            return 1;
        }
    }

    const std::filesystem::path dataDir =
        o.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(o.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Held for the whole run: a second game on the same folder is turned away before it reads a key.
    const store::FolderLock folderLock(dataDir);
    if (!folderLock.held()) {
        std::fprintf(stderr, "dressup: %s\n", folderLock.message().c_str());
        if (!o.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "dressup is already running",
                                     ("dressup is already open with this player's data. Close the other "
                                      "window first, then start it again.\n\n" +
                                      dataDir.string())
                                         .c_str(),
                                     nullptr);
        return 2;
    }
    store::PrefStore prefs(dataDir);

    render::GraphicsOptions go;
    go.headless = o.headless;
    go.windowWidth = o.windowWidth;
    go.windowHeight = o.windowHeight;
    auto graphics = render::Graphics::Create(go, &error);
    if (!graphics) {
        std::fprintf(stderr, "dressup: %s\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    render::Resources resources(assets, graphics.get(), archive);
    engine::RealClock realClock;
    engine::FixedClock fixedClock(1.0 / 60);
    engine::World world({.resources = &resources,
                         .prefs = &prefs,
                         .presenter = nullptr,
                         .clock = o.headless ? static_cast<engine::Clock*>(&fixedClock) : &realClock});
    render::RenderSystem renderSystem(world, graphics.get());
    world.SetPresenter(&renderSystem);

    app::Devices devices(world, resources, o);
    ctx.services = devices.services();
    ctx.photo = devices.photo();
    app::RegisterScenes(world, ctx);
#ifdef __EMSCRIPTEN__
    // The pack comes in parts while the splash and the title play: a later screen waits for its own.
    world.SetSceneGate([](std::string_view scene) { return browser::PackReadyFor(std::string(scene)); });
    // The sound manager's clips for later screens are read when they first play.
    resources.SetArriving([](std::string_view file) { return browser::PackFileArriving(std::string(file)); });
#endif

    std::unique_ptr<engine::Automation> automation;
    if (!o.script.empty()) {
        automation = std::make_unique<engine::Automation>(world, graphics.get(), o.shotDir);
        app::RegisterAutomation(*automation, devices.recordedUrls());
        automation->AddDumper([&devices](engine::World&, nlohmann::json& j) {
            const nlohmann::json photoDevices =
                photo::DumpPhotoDevices(&devices.gallery(), &devices.shareSheet());
            for (auto it = photoDevices.begin(); it != photoDevices.end(); ++it)
                j["device"][it.key()] = it.value();
        });
        if (!automation->LoadScript(o.script, &error)) {
            std::fprintf(stderr, "dressup: %s\n", error.c_str());
            return 2;
        }
    }

#ifdef __EMSCRIPTEN__
    // The page asks where things are and what the state is through a driver of its own when no
    // script runs, so that its tests can touch the screen for real.
    std::unique_ptr<engine::Automation> pageDriver;
    engine::Automation* inspect = automation.get();
    if (!inspect) {
        pageDriver = std::make_unique<engine::Automation>(world, graphics.get(), o.shotDir);
        app::RegisterAutomation(*pageDriver, devices.recordedUrls());
        inspect = pageDriver.get();
    }
    browser::SetInspector(
        {.locate = [inspect](const std::string& name) -> std::optional<std::pair<float, float>> {
             if (const auto p = inspect->ScreenPointOf(name)) return std::pair{p->x, p->y};
             return std::nullopt;
         },
         .dump = [inspect] { return inspect->Dump().dump(); }});
    // Play follows the page's viewport through every resize and rotation: the canvas takes the new
    // size (the frame is letterboxed and input mapped from the window's size every frame), and the
    // game's screen metrics and safe area go with it. A scripted run keeps its 720 x 1280 frame.
    if (!o.headless)
        browser::FollowViewport([&graphics, &world](const browser::Viewport& v) {
            SDL_SetWindowSize(graphics->window(), std::max(1, int(std::lround(v.width))),
                              std::max(1, int(std::lround(v.height))));
            device::DeviceScreen* screen = world.FindObjectOfType<device::DeviceScreen>(true);
            if (screen && screen->SetMetrics(device::MetricsOfViewport(v.width, v.height, v.pixelRatio,
                                                                       v.insetTop, v.insetBottom)))
                shell::RefitSafeAreas(world);
        });
#endif

    const std::string first = !o.view.empty() ? "Viewer" : "Splash";
    if (!world.LoadSceneNow(first)) {
        std::fprintf(stderr, "dressup: no scene named \"%s\"\n", first.c_str());
        return 1;
    }

    int frames = 0;
    bool jumped = o.scene.empty();
    // --import: handed over like a file dropped on the window, once character select shows.
    bool imported = o.importFile.empty();
    FrameStats stats;
#ifdef __EMSCRIPTEN__
    std::int64_t savedChanges = prefs.totalChanges();
    std::string reportedLocale;
#endif
    // One frame; an exit status once the run is over.
    auto frame = [&]() -> std::optional<int> {
        if (world.quitRequested()) return 0;
        PumpEvents(world, *graphics);
        if (automation) automation->BeforeFrame();
        const Uint64 t0 = SDL_GetTicks64();
        const Uint64 c0 = SDL_GetPerformanceCounter();
        world.Step();
        if (o.frameStats && world.activeScene()) stats.Add(world.activeScene()->name(), c0);
        if (automation) automation->AfterFrame();
        ++frames;
        if (!jumped) {
            // The splash has settled the settings in its first frame; now go where we were asked.
            jumped = true;
            if (!app::OpenSceneDirectly(world, o.scene, o.slot, error)) {
                std::fprintf(stderr, "dressup: %s\n", error.c_str());
                return 2;
            }
        }
        if (!imported && world.activeScene() && world.activeScene()->name() == "CharacterSelect") {
            imported = true;
            std::error_code fec;
            const std::filesystem::path file = std::filesystem::absolute(o.importFile, fec);
            world.QueueInput({.type = engine::InputEvent::Type::FileDrop,
                              .position = {},
                              .path = (fec ? std::filesystem::path(o.importFile) : file).string()});
        }
#ifdef __EMSCRIPTEN__
        // Whatever the frame committed goes on to the browser's storage before the next one.
        if (const auto changes = prefs.totalChanges(); changes != savedChanges) {
            savedChanges = changes;
            browser::PersistData();
        }
        browser::ReportFrame(frames, world.activeScene() ? world.activeScene()->name() : "");
        if (const auto& loc = ctx.services.localization; loc && loc->selected() != reportedLocale)
            browser::ReportLocale(reportedLocale = loc->selected());
#endif
        const bool over = (o.frames >= 0 && frames >= o.frames) || (automation && automation->finished()) ||
                          world.quitRequested();
        if (over) {
            if (o.frameStats) stats.Print();
            return automation && !automation->errors().empty() ? 3 : 0;
        }
#ifndef __EMSCRIPTEN__
        if (!o.headless) {
            const Uint64 spent = SDL_GetTicks64() - t0;
            if (spent < 16) SDL_Delay(Uint32(16 - spent));  // ~60 fps where vsync is off
        }
#else
        (void)t0;  // the browser paces the frames
#endif
        return std::nullopt;
    };
#ifdef __EMSCRIPTEN__
    // A hidden tab gets no more frames (and may be closed unseen): the page's hide is handled the
    // moment it is sent, and what it kept goes on to the browser's storage at once.
    SDL_AddEventWatch(
        [](void* data, SDL_Event* e) -> int {
            if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN) {
                static_cast<engine::World*>(data)->Suspend();
                browser::PersistData();
            }
            return 1;
        },
        &world);
    // The page drives the frames; a scripted run under the fixed clock goes as fast as it can.
    browser::RunFrames(frame, o.headless);
#else
    std::optional<int> status;
    while (!(status = frame())) {
    }
    automation.reset();
    world.SetPresenter(nullptr);  // the render system goes before the world
    return *status;
#endif
}
