// Photo mode on the dress-up screen, on the real engine with every frame drawn: the capture frame,
// the flash, the camera page's buttons and states, the banner, and the faults the plain reading of
// photo mode would have (a destroyed picture saved, a notice for a failed write, a stale file
// shared, a picture overwritten, the character shifted by a photo during the hide slide).
#include <gtest/gtest.h>

#include <fstream>

#include "character/equip_character.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "dressup/main_game_layout.h"
#include "dressup/play_area_fit.h"
#include "photo/outfit_code.h"
#include "photo/screen_share.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_draw.h"
#include "support/game_world.h"

namespace photo {
namespace {

using testing_support::GameWorld;
using DM = data::DataManager;
using State = ScreenShare::State;

// Reads track 0 of the character's animation state. A missing component or an idle track gives an
// empty string, so a comparison fails with a readable message instead of crashing.
std::string AnimationOf(dressup::GameManager& gm) {
    auto* sk = gm.equipCharacter->GetComponent<skeleton::SkeletonAnimation>();
    skeleton::TrackEntry* t = sk ? sk->state().GetCurrent(0) : nullptr;
    return t ? std::string(t->AnimationName()) : "";
}

// The topmost and lowest frame rows the character draws on now.
std::pair<float, float> CharacterRows(dressup::GameManager& gm) {
    auto* sk = gm.equipCharacter->GetComponent<skeleton::SkeletonAnimation>();
    auto* cam = gm.world().FindObjectOfType<render::Camera>();
    const float k = 1.f / sk->pixelsPerUnit;
    const engine::Affine2 m = cam->WorldToScreen() * gm.equipCharacter->transform().WorldMatrix() *
                              engine::Affine2{k, 0, 0, k, 0, 0};
    skeleton::DrawList list;
    sk->skeleton().UpdateWorldTransform();
    skeleton::BuildDrawList(sk->skeleton(), m, list);
    float top = 1e9f, bottom = -1e9f;
    for (const SDL_Vertex& v : list.vertices)
        top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
    return {top, bottom};
}

// The real capture, noting where the character stood, how much of the frame she filled and what
// she played when the frame was read.
class WatchingCapture final : public device::FrameCapture {
  public:
    explicit WatchingCapture(device::FrameCapture& real) : real_(real) {}
    bool Capture(render::RgbImage& out) override {
        dressup::GameManager& gm = *dressup::GameManager::instance;
        view = gm.coordiViewTransform->position();
        rows = CharacterRows(gm);
        animation = AnimationOf(gm);
        ++captures;
        return real_.Capture(out);
    }
    engine::Vec3 view;
    std::pair<float, float> rows;
    std::string animation;
    int captures = 0;

  private:
    device::FrameCapture& real_;
};

class PhotoMode : public ::testing::Test {
  protected:
    static testing_support::GameWorldOptions Drawn() {
        testing_support::GameWorldOptions o;
        o.draw = true;
        return o;
    }
    PhotoMode() : g(Drawn()), watch(g.frameCapture()) { g.photo().capture = &watch; }
    void Open() {
        g.OpenMainGame();
        g.Seconds(1.2f);  // the banner loads
    }
    dressup::GameManager& gm() { return *dressup::GameManager::instance; }
    ScreenShare& share() { return *g.world().FindObjectOfType<ScreenShare>(); }
    // A photo, and its file finished on the worker.
    void TakePhoto() {
        ASSERT_TRUE(g.Tap("CameraButton"));
        ASSERT_TRUE(g.FramesUntil([&] {
            auto f = share().photoFile();
            return f && f->done.load();
        }));
    }
    bool Notice() { return g.Visible("Canvas/PopupObject/Camera/PopupGallery"); }
    std::vector<std::filesystem::path> GalleryFiles() {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(g.dataDir() / "Pictures" / kAlbum, ec))
            out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Pointer down and up on `name` with `extra` queued into the release's frame.
    void TapWith(const std::string& name, const engine::InputEvent& extra) {
        const auto p = g.ScreenPointOf(name);
        ASSERT_TRUE(p) << name;
        g.world().QueueInput({engine::InputEvent::Type::PointerDown, *p});
        g.Frames(1);
        g.world().QueueInput({engine::InputEvent::Type::PointerUp, *p});
        g.world().QueueInput(extra);
        g.Frames(1);
    }

    GameWorld g;
    WatchingCapture watch;
};

struct CaptureCase {
    const char* name;
    int32_t menu;       // the category on screen when the photo is taken
    bool hidden;        // the grid slid away first
    const char* after;  // the animation once the photo is taken
};

class PhotoCapture : public PhotoMode, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(PhotoCapture, ShowsTheCharacterAtThePhotoPlaceInThePoseForThatFrameOnly) {
    const CaptureCase& c = GetParam();
    Open();
    gm().ChangeMenu(DM::Pose);
    gm().ChangeEquip(1);  // the second pose
    g.Frames(1);
    if (c.menu != DM::Pose) gm().ChangeMenu(c.menu);
    if (c.hidden) {
        g.Tap("HideToggle");
        g.Seconds(0.2f);
    }
    const engine::Vec3 before = gm().coordiViewTransform->position();
    TakePhoto();
    EXPECT_EQ(watch.captures, 1);
    const PhotoFrame frame = FramePhoto(gm().accessoryTransform);
    EXPECT_FLOAT_EQ(watch.view.x, frame.position.x);
    EXPECT_FLOAT_EQ(watch.view.y, frame.position.y);
    // She fills most of the photo's height, whole, her feet near its foot.
    EXPECT_GE(watch.rows.first, 0);
    EXPECT_LE(watch.rows.second, 1280);
    EXPECT_GE(watch.rows.second - watch.rows.first, 0.6f * 1280)
        << watch.rows.first << ".." << watch.rows.second;
    EXPECT_GE(watch.rows.second, 0.9f * 1280);
    EXPECT_EQ(watch.animation, "pose_peace");
    const engine::Vec3 after = gm().coordiViewTransform->position();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_EQ(AnimationOf(gm()), c.after);
    ASSERT_NE(share().picture(), nullptr);
    EXPECT_EQ(share().picture()->width, 720);
    EXPECT_EQ(share().picture()->height, 1280);
    EXPECT_NEAR(share().photoSize().x, 482.4f, 0.01f);
    EXPECT_NEAR(share().imageSize().y, 832.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhotoCapture,
                         ::testing::Values(CaptureCase{"InAnotherCategory", DM::Shirt, false, "idle"},
                                           CaptureCase{"InPose", DM::Pose, false, "pose_peace"},
                                           CaptureCase{"HiddenInAnotherCategory", DM::Shirt, true, "idle"},
                                           CaptureCase{"HiddenInPose", DM::Pose, true, "pose_peace"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhotoMode, TheCaptureShowsTheWorldWithoutTheButtons) {
    Open();
    // The whole frame as the player sees it before the photo: world and UI.
    render::RgbImage screen;
    // Uses the real capture directly, so the watcher's count is not touched.
    ASSERT_TRUE(g.frameCapture().Capture(screen));
    // The button's place is looked up before the photo, while the button is still on screen.
    const auto home = g.ScreenPointOf("HomeButton");
    ASSERT_TRUE(home);
    TakePhoto();
    const render::RgbImage& photo = *share().picture();
    // Gives the largest difference of the three colour channels at one pixel. Rows follow each
    // other with three bytes a pixel, so {60, 640} in a picture 720 wide starts at byte (640 * 720
    // + 60) * 3 = 1382580. One index serves both pictures, so they must be the same size.
    auto differs = [&](engine::Vec2 at) {
        const std::size_t i = (std::size_t(at.y) * std::size_t(photo.width) + std::size_t(at.x)) * 3;
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(photo.rgb[i + k]) - int(screen.rgb[i + k])));
        return d;
    };
    // The two limits lie far apart on purpose: a button that vanished changes its pixel by more
    // than 40, while small differences in the room stay below 8.
    EXPECT_GT(differs(*home), 40) << "the home button is in the photo";
    EXPECT_LT(differs({60, 640}), 8) << "the room beside the character is the same room";
}

TEST_F(PhotoMode, TheFlashStepsThroughItsAlphasAndIsSilentWithSoundOff) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        g.Restart();
        g.dm().soundOn = soundOn ? 1 : 0;
        Open();
        std::vector<float> seen;
        auto* hook = g.world().CreateObject("FlashWatch")->AddComponent<testing_support::Hook>();
        hook->onUpdate = [&] {
            ui::Image* f = share().flash();
            seen.push_back(share().flashObjectShown() ? f->color.a : -1);
        };
        const int before = g.sound().efxSource->playCount();
        g.Tap("CameraButton");
        g.Frames(5);
        // The frame of the press (the release) draws 0.5; each frame's end sets the next value.
        const std::vector<float> expected{-1, 0.5f, 1, 0.75f, 0.5f, 0.25f, -1};
        ASSERT_GE(seen.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_FLOAT_EQ(seen[i], expected[i]) << "frame " << i;
        EXPECT_EQ(g.sound().efxSource->playCount() - before, soundOn ? 1 : 0);
        if (soundOn) {
            EXPECT_EQ(g.sound().efxSource->clip, g.sound().cameraSound);
        }
    }
}

// Follows the page through Shown, Notice, Shown and Off. The banner goes away with the photo and
// must stay away when only the notice is closed.
TEST_F(PhotoMode, CloseWithTheNoticeOnlyHidesItAndTheBannerComesBackAtTheEnd) {
    Open();
    ASSERT_TRUE(g.network().bannerVisible());
    TakePhoto();
    EXPECT_FALSE(g.network().bannerVisible());
    EXPECT_EQ(share().state(), State::Shown);
    g.Tap("PhotoSaveButton");
    g.Frames(1);
    EXPECT_EQ(share().state(), State::Notice);
    EXPECT_TRUE(Notice());
    g.Tap("GalleryOkButton");
    EXPECT_EQ(share().state(), State::Shown);
    EXPECT_TRUE(g.Visible("Canvas/PopupObject/Camera/Photo"));
    EXPECT_FALSE(g.network().bannerVisible());
    g.Tap("PhotoCloseButton");
    EXPECT_EQ(share().state(), State::Off);
    EXPECT_FALSE(g.dm().isPopup);
    // Closing lets go of the picture, so nothing may keep a reference to it past this point.
    EXPECT_EQ(share().picture(), nullptr);
    // The banner is checked after one more frame, not in the frame of the closing tap.
    g.Frames(1);
    EXPECT_TRUE(g.network().bannerVisible());
}

TEST_F(PhotoMode, TheBackKeyClosesLikeTheCloseButton) {
    Open();
    TakePhoto();
    g.Tap("PhotoSaveButton");
    g.Frames(1);
    ASSERT_EQ(share().state(), State::Notice);
    // One key press closes one layer: the first takes the notice away and the second, in a later
    // frame, the page itself.
    g.world().QueueInput({engine::InputEvent::Type::BackKey, {}});
    g.Frames(1);
    EXPECT_EQ(share().state(), State::Shown);
    g.world().QueueInput({engine::InputEvent::Type::BackKey, {}});
    g.Frames(1);
    EXPECT_EQ(share().state(), State::Off);
}

TEST_F(PhotoMode, SaveWritesAGalleryFileThatCarriesTheOutfit) {
    Open();
    TakePhoto();
    g.Tap("PhotoSaveButton");
    g.Frames(1);
    const auto files = GalleryFiles();
    ASSERT_EQ(files.size(), 1u);
    // The name contains the time of the save, so this comparison depends on the test world's clock
    // standing still.
    EXPECT_EQ(files[0].filename(), "Screenshot_20261224-183005_dressup.png");
    std::ifstream in(files[0], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    render::PngHeader header;
    ASSERT_TRUE(render::ReadPngHeader(bytes.data(), bytes.size(), {}, header, nullptr));
    std::string_view code;
    ASSERT_TRUE(render::FindPngText(header.texts, kPngKey, code));
    // The outfit has not changed since the photo, so encoding it now must give exactly the text
    // stored in the file.
    EXPECT_EQ(code, EncodeOutfitCode(gm().CurrentOutfit()));
}

TEST_F(PhotoMode, SaveAndSharePressedBeforeTheFileIsReadyWaitForIt) {
    Open();
    // TakePhoto is not used here because it waits for the file, and this test needs both presses
    // to come without that wait.
    ASSERT_TRUE(g.Tap("CameraButton"));
    ASSERT_TRUE(g.Tap("PhotoShareButton"));  // through the flash, which lets taps pass
    ASSERT_TRUE(g.Tap("PhotoSaveButton"));
    // Both requests must be carried out once the file is ready, within 300 frames; neither may
    // replace the other.
    ASSERT_TRUE(g.FramesUntil([&] { return Notice() && !g.shares().shares().empty(); }, 300));
    EXPECT_EQ(GalleryFiles().size(), 1u);
    EXPECT_TRUE(share().photoFile()->written);
}

// Under the fixed clock the worker's file is waited for in the frame that asks for it: a scripted
// save and share right after the photo find it however slow the worker is (a busy machine made a
// script's save miss its notice).
TEST_F(PhotoMode, UnderTheFixedClockASaveAndShareAtOnceHaveTheFileInTheirFrame) {
    g.photo().fileInTheFrame = true;
    Open();
    ASSERT_TRUE(g.Tap("CameraButton"));
    ASSERT_TRUE(g.Tap("PhotoSaveButton"));
    ASSERT_TRUE(g.Tap("PhotoShareButton"));
    g.Frames(1);
    EXPECT_TRUE(share().photoFile()->done.load());
    EXPECT_TRUE(Notice());
    EXPECT_EQ(GalleryFiles().size(), 1u);
    ASSERT_EQ(g.shares().shares().size(), 1u);
    EXPECT_TRUE(share().photoFile()->written);
}

// Where there is no thread (a page), the PNG is written a slice of rows a frame after the photo
// frame: the same file as the worker's, some frames later; a save pressed before it is whole
// finishes it in that frame, so the notice comes when it would have.
TEST_F(PhotoMode, BetweenFramesThePngComesInSlicesAndASaveFinishesIt) {
    g.photo().encodeBetweenFrames = true;
    Open();
    ASSERT_TRUE(g.Tap("CameraButton"));
    auto photo = share().photoFile();
    ASSERT_TRUE(photo);
    EXPECT_FALSE(photo->done.load()) << "the photo frame took the whole encode";
    int frames = 0;
    ASSERT_TRUE(g.FramesUntil([&] { return ++frames, photo->done.load(); }, 100));
    EXPECT_GE(frames, 1280 / ScreenShare::kPngRowsPerFrame - 4);
    std::vector<uint8_t> whole;
    ASSERT_TRUE(render::EncodeRgbPng(photo->picture, {{std::string(kPngKey), photo->code}}, whole));
    EXPECT_EQ(photo->png, whole);
    EXPECT_TRUE(photo->written);

    ASSERT_TRUE(g.Tap("PhotoCloseButton"));
    ASSERT_TRUE(g.Tap("CameraButton"));
    photo = share().photoFile();
    ASSERT_TRUE(photo && !photo->done.load());
    g.Tap("PhotoSaveButton");
    g.Frames(1);
    EXPECT_TRUE(photo->done.load());
    EXPECT_TRUE(Notice());
    EXPECT_EQ(GalleryFiles().size(), 1u);
}

// A share sends this photo's temporary file, but names it as the gallery does (the receiver would
// otherwise see the temporary name) and carries the locale table's line of text.
struct ShareNameCase {
    const char* name;
    int saves;  // saves of the photo before it is shared
    const char* sharedAs;
};
class ShareName : public PhotoMode, public ::testing::WithParamInterface<ShareNameCase> {};

TEST_P(ShareName, SendsTheTemporaryFileUnderTheGalleryNameWithTheLocalesText) {
    Open();
    TakePhoto();
    for (int i = 0; i < GetParam().saves; ++i) {
        if (i > 0) g.Tap("GalleryOkButton");
        g.Tap("PhotoSaveButton");
        g.Frames(1);
    }
    ASSERT_EQ(GalleryFiles().size(), size_t(GetParam().saves));
    g.Tap("PhotoShareButton");
    g.Frames(1);
    ASSERT_EQ(g.shares().shares().size(), 1u);
    const device::ShareRequest& r = g.shares().shares()[0];
    ASSERT_EQ(r.files.size(), 1u);
    EXPECT_EQ(r.files[0], (g.dataDir() / "cache" / kTempFileName).string());
    EXPECT_EQ(std::filesystem::file_size(r.files[0]), share().photoFile()->png.size());
    EXPECT_EQ(r.name, GetParam().sharedAs);
    EXPECT_EQ(r.text, "My outfit from dressup!");
    EXPECT_TRUE(r.subject.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShareName,
    ::testing::Values(ShareNameCase{"NotSaved", 0, "Screenshot_20261224-183005_dressup.png"},
                      ShareNameCase{"Saved", 1, "Screenshot_20261224-183005_dressup.png"},
                      // the second save got the gallery's other name
                      ShareNameCase{"SavedTwice", 2, "Screenshot_20261224-183005_dressup (2).png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhotoMode, SaveAndCloseInOneFrameSaveThePressedPhotoWithoutANotice) {
    Open();
    TakePhoto();
    // The save is pressed and the page closed within one frame, so the picture is let go before
    // the save has been followed up.
    TapWith("PhotoSaveButton", {engine::InputEvent::Type::BackKey, {}});
    EXPECT_EQ(share().state(), State::Off);
    // Gives the pending save time to finish, and a wrongly timed notice time to appear on the
    // closed page.
    g.Frames(2);
    EXPECT_EQ(GalleryFiles().size(), 1u);
    EXPECT_FALSE(Notice());
    EXPECT_EQ(share().state(), State::Off);
}

TEST_F(PhotoMode, AFailedWriteShowsNoNoticeButSaysThePhotoWasNotSaved) {
    // The pictures folder is a file: the album cannot be made.
    const std::filesystem::path blocked = g.dataDir() / "blocked";
    std::ofstream(blocked) << "x";
    g.gallery().settings().picturesFolder = blocked;
    Open();
    TakePhoto();
    g.Tap("PhotoSaveButton");
    g.Frames(1);
    ASSERT_EQ(g.gallery().saves().size(), 1u);
    EXPECT_FALSE(g.gallery().saves()[0].result.written);
    EXPECT_FALSE(Notice());
    EXPECT_EQ(share().state(), State::Shown);
    EXPECT_EQ(g.gallery().settingsPageOpens(), 0);
    EXPECT_EQ(g.ToastText(), g.Text("PhotoNotSaved"));
}

struct PermissionCase {
    const char* name;
    device::GalleryPermission permission;
    bool canOpenSettings;
    // How many times the settings page is expected to open for the one press on save.
    int opens;
};
class GalleryPermission : public PhotoMode, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(GalleryPermission, WithoutItNothingIsWrittenAndTheSettingsPageOpensWhereItCan) {
    // The permission is set before the screen opens, so no part of the test runs with the default.
    g.gallery().settings().permission = GetParam().permission;
    g.gallery().settings().canOpenAppSettings = GetParam().canOpenSettings;
    Open();
    TakePhoto();
    g.Tap("PhotoSaveButton");
    g.Frames(1);
    EXPECT_TRUE(GalleryFiles().empty());
    EXPECT_FALSE(Notice());
    EXPECT_EQ(g.gallery().settingsPageOpens(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GalleryPermission,
    ::testing::Values(PermissionCase{"Denied", device::GalleryPermission::Denied, true, 1},
                      PermissionCase{"AskAgain", device::GalleryPermission::Ask, true, 1},
                      PermissionCase{"NoSettingsPage", device::GalleryPermission::Denied, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhotoMode, TwoSavesInOneSecondKeepBothPictures) {
    Open();
    TakePhoto();
    g.Tap("PhotoSaveButton");
    g.Frames(1);
    // The notice of the first save has to be closed before the button underneath can be pressed
    // again.
    g.Tap("GalleryOkButton");
    g.Tap("PhotoSaveButton");
    g.Frames(1);
    const auto files = GalleryFiles();
    ASSERT_EQ(files.size(), 2u);
    // The second save gets " (2)" in its name but comes first in the list, because a space sorts
    // before a full stop.
    EXPECT_EQ(files[0].filename(), "Screenshot_20261224-183005_dressup (2).png");
    EXPECT_EQ(files[1].filename(), "Screenshot_20261224-183005_dressup.png");
    EXPECT_EQ(std::filesystem::file_size(files[0]), std::filesystem::file_size(files[1]));
}

TEST_F(PhotoMode, WithoutAPictureSaveAndShareDoNothingAndNoStaleFileIsSent) {
    // A file of an earlier run lies in the cache; this run's capture gets no frame.
    std::ofstream(g.dataDir() / "cache" / kTempFileName) << "an older photo";
    // Holds no picture, so each capture fails; it replaces the watcher for this test.
    device::FixedFrameCapture nothing;
    g.photo().capture = &nothing;
    Open();
    const float home = gm().coordiViewTransform->position().y;  // as the top bar's fit left it
    g.Tap("CameraButton");
    g.Frames(2);
    EXPECT_EQ(nothing.captures, 1);
    // The page opens even without a picture, so save and share can be pressed and must themselves
    // notice that there is nothing to send.
    EXPECT_EQ(share().state(), State::Shown);
    EXPECT_EQ(share().picture(), nullptr);
    g.Tap("PhotoSaveButton");
    g.Tap("PhotoShareButton");
    g.Frames(2);
    EXPECT_TRUE(g.gallery().saves().empty());
    // The older file in the cache must not be offered in place of the missing photo.
    EXPECT_TRUE(g.shares().shares().empty());
    // The character went back all the same.
    EXPECT_FLOAT_EQ(gm().coordiViewTransform->position().y, home);
}

TEST_F(PhotoMode, AnUnwritableCacheMeansNoShareButTheGalleryStillSaves) {
    g.photo().cacheFolder = g.dataDir() / "no" / "such" / "folder";
    Open();
    TakePhoto();
    EXPECT_FALSE(share().photoFile()->written);
    g.Tap("PhotoShareButton");
    g.Frames(1);
    EXPECT_EQ(g.ToastText(), g.Text("PhotoNotSaved")) << "a share that cannot send the photo says so";
    g.Tap("PhotoSaveButton");
    g.Frames(1);
    EXPECT_TRUE(g.shares().shares().empty());
    EXPECT_EQ(GalleryFiles().size(), 1u);
}

// Play places no more stickers than a photo's outfit code carries, and says so at the limit; a
// longer record (a hand edit) comes back with as many as the limit.
TEST_F(PhotoMode, StickersStopAtTheLimitThePhotoCodeCarries) {
    std::string longRecord;
    for (std::size_t i = 0; i < kMaxStickers + 50; ++i)
        data::record::AppendSticker(longRecord, "22001", 0.5f, 1);
    g.prefs().SetString(data::record::CategoryKey(0, 22000), longRecord);
    Open();
    EXPECT_EQ(std::size_t(gm().StickerCount()), kMaxStickers);
    ASSERT_TRUE(gm().SaveCoordi());
    EXPECT_EQ(data::record::ParseStickers(g.prefs().GetString(data::record::CategoryKey(0, 22000))).size(),
              kMaxStickers);

    gm().ChangeMenu(DM::Pet);
    g.Frames(1);
    ASSERT_TRUE(g.Tap("RecycleButton"));  // in the Pet list: every sticker off
    ASSERT_EQ(gm().StickerCount(), 0);
    g.Seconds(3.5f);  // no toast showing
    for (std::size_t i = 0; i < kMaxStickers; ++i) gm().ChangeEquip(0);
    EXPECT_EQ(std::size_t(gm().StickerCount()), kMaxStickers);
    EXPECT_NE(g.ToastText(), g.Text("StickerMax"));
    gm().ChangeEquip(1);
    g.Frames(1);
    EXPECT_EQ(std::size_t(gm().StickerCount()), kMaxStickers);
    EXPECT_EQ(g.ToastText(), g.Text("StickerMax"));
    // The full outfit travels.
    const CodeResult code = DecodeOutfitCode(EncodeOutfitCode(gm().CurrentOutfit()));
    EXPECT_EQ(code.error, CodeError::None) << code.detail;
}

TEST_F(PhotoMode, APhotoDuringTheHideSlideIsRefusedAndTheViewEndsWhereTheSlideTakesIt) {
    Open();
    const float home = gm().coordiViewTransform->position().y;  // as the top bar's fit left it
    const auto hide = g.ScreenPointOf("HideToggle");
    ASSERT_TRUE(hide);
    g.world().QueueInput({engine::InputEvent::Type::PointerDown, *hide});
    g.Frames(1);
    g.world().QueueInput({engine::InputEvent::Type::PointerUp, *hide});
    g.Frames(1);
    ASSERT_TRUE(gm().isHideScroll);
    g.Tap("CameraButton");
    EXPECT_EQ(share().state(), State::Off);
    g.Seconds(0.3f);
    // Grown in full: the feet down at the screen's foot, the view bigger than at home.
    const float scale = gm().coordiViewTransform->localScale.x;
    EXPECT_GT(scale, 1.f);
    const float foot =
        gm().coordiViewTransform->position().y + scale * dressup::MainGameFrame::kViewAreaMin.y;
    EXPECT_NEAR(foot, -6.4f + dressup::PlayAreaFit::kHiddenFootY / 100, 1e-3f);
    g.Tap("HideToggle");
    g.Seconds(0.3f);
    EXPECT_NEAR(gm().coordiViewTransform->position().y, home, 1e-5f);
}

}  // namespace
}  // namespace photo
