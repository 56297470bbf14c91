// Photo mode's costs on the real dress-up screen with the demo pack, drawn by the software renderer
// into a memory surface:
//   - a plain frame, and the photo frame (camera button pressed: flash, photo pose, capture, the
//     picture made a sprite, the outfit code, the PNG handed to its worker); the difference is the
//     photo's extra cost on the main thread; the work itself apart from the drawing, part by part;
//   - a frame with the camera page open, beside one with the save question open;
//   - the worker's job: the 720 x 1280 PNG with its outfit code (bytes reported);
//   - importing that photo: read and check the file's code, decode its picture, write the record.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench_game.h"
#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "dressup/main_game_layout.h"
#include "photo/outfit_code.h"
#include "photo/outfit_import.h"
#include "photo/photo_layout.h"
#include "photo/screen_share.h"
#include "photo_screen.h"
#include "platform/device/frame_capture.h"
#include "platform/device/gallery_saver.h"
#include "platform/device/local_clock.h"
#include "platform/device/share_sheet.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/store/prefs.h"
#include "shell/popup.h"

namespace {

using DM = data::DataManager;

struct Screen {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dressup_photo_bench_" + std::to_string(::getpid()));
    data::Catalogue catalogue;
    store::PrefStore prefs;  // in memory
    std::unique_ptr<render::Graphics> graphics = render::Graphics::CreateSurface();
    std::unique_ptr<render::Resources> resources;
    engine::FixedClock clock{1.0 / 60};
    std::unique_ptr<engine::World> world;
    std::unique_ptr<render::RenderSystem> renderer;
    std::unique_ptr<device::GraphicsFrameCapture> capture;
    device::FolderGallerySaver gallery{{}};
    device::RecordingShareSheet share;
    device::FixedLocalClock localClock{{2026, 12, 24, 12, 0, 0}};
    photo::PhotoServices services;

    Screen() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "cache");
        std::vector<std::string> errors;
        if (!data::LoadCatalogue(std::filesystem::path(DRESSUP_ASSETS_DIR) / "Catalogue", catalogue, errors))
            std::abort();
        resources = std::make_unique<render::Resources>(DRESSUP_ASSETS_DIR, graphics.get());
        world = std::make_unique<engine::World>(engine::WorldServices{
            .resources = resources.get(), .prefs = &prefs, .presenter = nullptr, .clock = &clock});
        renderer = std::make_unique<render::RenderSystem>(*world, graphics.get());
        world->SetPresenter(renderer.get());
        capture = std::make_unique<device::GraphicsFrameCapture>(graphics.get());
        gallery.settings().picturesFolder = dir / "Pictures";
        services = {capture.get(), &gallery, &share, &localClock, dir / "cache"};
        world->RegisterScene("Boot", [this](engine::Scene& s) {
            auto* dm = s.world().CreateObject("DataManager")->AddComponent<DM>();
            dm->codeTable = catalogue.codeTable;
            dm->equipTable = catalogue.equipTable;
        });
        world->RegisterScene("MainGame",
                             [this](engine::Scene& s) { bench::BuildMainGameWithPhoto(s, services); });
        world->LoadSceneNow("Boot");
        world->LoadSceneNow("MainGame");
        world->RunFrames(30);
    }
    ~Screen() {
        world->SetPresenter(nullptr);
        renderer.reset();
        world.reset();
        std::filesystem::remove_all(dir);
    }
    photo::ScreenShare& share_() { return bench::PhotoMode(*world); }
    // Takes a photo and waits for its file; the photo mode is closed again.
    std::shared_ptr<const photo::PhotoFile> Photo() {
        share_().CameraButton(0);
        world->Step();
        auto file = share_().photoFile();
        while (file && !file->done.load()) world->Step();
        world->RunFrames(5);  // the flash ends
        share_().CameraButton(3);
        world->Step();
        return file;
    }
};

Screen& TheScreen() {
    static Screen s;
    return s;
}

void BM_DressupPlainFrame(benchmark::State& state) {
    Screen& s = TheScreen();
    for (auto _ : state) s.world->Step();
}
BENCHMARK(BM_DressupPlainFrame)->Unit(benchmark::kMillisecond);

void BM_DressupPhotoFrame(benchmark::State& state) {
    Screen& s = TheScreen();
    for (auto _ : state) {
        s.share_().CameraButton(0);
        s.world->Step();  // the photo frame
        state.PauseTiming();
        auto file = s.share_().photoFile();
        bench::PacedUntilWritten(*s.world, file);
        s.world->RunFrames(5);
        s.share_().CameraButton(3);
        s.world->Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DressupPhotoFrame)->Unit(benchmark::kMillisecond);

void BM_PhotoPngOnTheWorker(benchmark::State& state) {
    Screen& s = TheScreen();
    const auto photo = s.Photo();
    std::vector<uint8_t> png;
    for (auto _ : state) {
        render::EncodeRgbPng(photo->picture, {{std::string(photo::kPngKey), photo->code}}, png);
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = double(png.size());
    state.counters["picture_w"] = photo->picture.width;
    state.counters["picture_h"] = photo->picture.height;
}
BENCHMARK(BM_PhotoPngOnTheWorker)->Unit(benchmark::kMillisecond);

void BM_PhotoImport(benchmark::State& state) {
    Screen& s = TheScreen();
    const auto photo = s.Photo();
    const std::vector<uint8_t>& png = photo->png;
    DM& dm = *DM::instance;
    store::PrefStore target;  // a fresh installation's store
    for (auto _ : state) {
        photo::OutfitImport read = photo::ReadOutfitImport(png.data(), png.size(), dm, 8);
        if (!read.ok()) state.SkipWithError(read.detail.c_str());
        photo::ApplyImport(target, dm, 1, read.outfit);
        benchmark::DoNotOptimize(read.picture.rgb.data());
    }
}
BENCHMARK(BM_PhotoImport)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The photo frame's parts, one by one.
void BM_PhotoCaptureRead(benchmark::State& state) {
    Screen& s = TheScreen();
    render::RgbImage img;
    for (auto _ : state) s.capture->Capture(img);
}
BENCHMARK(BM_PhotoCaptureRead)->Unit(benchmark::kMillisecond);

void BM_PhotoPictureSprite(benchmark::State& state) {
    Screen& s = TheScreen();
    render::RgbImage img;
    s.capture->Capture(img);
    for (auto _ : state) benchmark::DoNotOptimize(photo::PictureSprite(*s.world, img));
}
BENCHMARK(BM_PhotoPictureSprite)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// A frame with the camera page open and the picture in its frame (after the flash).
void BM_DressupCameraPageFrame(benchmark::State& state) {
    Screen& s = TheScreen();
    s.share_().CameraButton(0);
    s.world->RunFrames(10);
    for (auto _ : state) s.world->Step();
    s.share_().CameraButton(3);
    s.world->Step();
}
BENCHMARK(BM_DressupCameraPageFrame)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// Exactly what the photo frame adds on the main thread: the frame read back, the picture made a
// sprite, the outfit code, and the PNG's job handed to a worker (the worker's own time is
// BM_PhotoPngOnTheWorker).
void BM_PhotoFrameMainThreadWork(benchmark::State& state) {
    Screen& s = TheScreen();
    auto* gm = dressup::GameManager::instance;
    for (auto _ : state) {
        auto file = std::make_shared<photo::PhotoFile>();
        file->code = photo::EncodeOutfitCode(gm->CurrentOutfit());
        s.capture->Capture(file->picture);
        benchmark::DoNotOptimize(photo::PictureSprite(*s.world, file->picture));
        std::thread worker([file] { file->done.store(true); });
        state.PauseTiming();
        worker.join();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhotoFrameMainThreadWork)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// For comparison: a frame with another popup page open (the save question) over the same screen.
void BM_DressupSavePopupFrame(benchmark::State& state) {
    Screen& s = TheScreen();
    auto* popup = dressup::GameManager::instance->popupScript;
    popup->SaveButton(0);
    s.world->RunFrames(2);
    for (auto _ : state) s.world->Step();
    popup->SaveButton(3);
    s.world->Step();
}
BENCHMARK(BM_DressupSavePopupFrame)->Unit(benchmark::kMillisecond);
}  // namespace
