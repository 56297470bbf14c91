#include "photo/screen_share.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "character/equip_character.h"
#include "character/equip_visual_component.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "dressup/main_game_layout.h"
#include "photo/outfit_code.h"
#include "photo/photo_layout.h"
#include "platform/device/frame_capture.h"
#include "platform/device/local_clock.h"
#include "platform/device/localization.h"
#include "platform/device/share_sheet.h"
#include "platform/engine/game_object.h"
#include "platform/engine/worker_placement.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/ad_manager.h"
#include "shell/popup.h"
#include "shell/sound_manager.h"

namespace photo {

namespace {

using DM = data::DataManager;

// The whole file or none: written beside the old one and moved over it, so a share never sends a
// half-written picture. It runs on the photo worker, so through stdio and not SDL: SDL keeps the
// text of a failure (a full disk) per thread, and never frees it for a thread it did not start.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return false;
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (wrote && closed) std::filesystem::rename(part, path, ec);
    if (!wrote || !closed || ec) {
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

// A photo whose file could not be written (full or read-only storage) is told, not passed over in
// silence: the player would otherwise look for a picture that is not there.
void TellNotSaved(services::AdManager* ads) {
    if (ads) ads->ShowToast(DM::PhotoNotSaved);
}

// A null object or one without a rectangle is passed over, so callers need not test the parts they
// found in the scene.
void SetSize(engine::GameObject* go, engine::Vec2 size) {
    if (auto* rt = go ? go->GetComponent<ui::RectTransform>() : nullptr) rt->sizeDelta = size;
}
engine::Vec2 SizeOf(engine::GameObject* go) {
    auto* rt = go ? go->GetComponent<ui::RectTransform>() : nullptr;
    return rt ? rt->sizeDelta : engine::Vec2{};
}

}  // namespace

services::AdManager* ScreenShare::Ads() {
    if (!ads_) ads_ = services::AdManager::instance;
    return ads_.get();
}

void ScreenShare::Start() {
    dressup::GameManager* gm = screen.get();
    engine::GameObject* root = gm ? gm->PopupObject : nullptr;
    if (!root) return;
    popup = root->GetComponent<shell::Popup>();
    cameraObject = root->GetChild(shell::Popup::Camera);
    if (!cameraObject) return;
    photoObject = cameraObject->FindChild("Photo");
    photoImageObject = photoObject ? photoObject->FindChild("Image") : nullptr;
    popupGalleryObject = cameraObject->FindChild("PopupGallery");
    flashObject = cameraObject->FindChild("Flash");
    flashImage = flashObject ? flashObject->GetComponent<ui::Image>() : nullptr;
    gm->cameraBack = [self = engine::Ref<ScreenShare>(this)] {
        if (self) self->CameraButton(3);
    };
}

void ScreenShare::OnDestroy() {
    // Destroying a std::thread that is still joinable ends the program.
    if (worker_.joinable()) worker_.join();
}

ScreenShare::State ScreenShare::state() const {
    if (!open_) return State::Off;
    // The notice has no flag of its own: it is read from whether its object is active.
    return popupGalleryObject && popupGalleryObject->activeSelf() ? State::Notice : State::Shown;
}

engine::GameObject* ScreenShare::flashObjectShown() const {
    return flashObject && flashObject->activeSelf() ? flashObject : nullptr;
}
engine::Vec2 ScreenShare::photoSize() const { return SizeOf(photoObject); }
engine::Vec2 ScreenShare::imageSize() const { return SizeOf(photoImageObject); }

void ScreenShare::CameraButton(int32_t param) {
    dressup::GameManager* gm = screen.get();
    switch (param) {
        case 0:
            // A photo during the hide slide would take the slide's step away from the view for good;
            // a second press before the capture would remember the photo position as home.
            if (!gm || !popup || gm->isHideScroll || _willTakeScreenShot) return;
            if (services::AdManager* ads = Ads()) ads->hideBanner();
            popup->popupState = shell::Popup::Camera;
            popup->OpenPopup();
            open_ = true;
            if (popupGalleryObject) popupGalleryObject->SetActive(false);
            StartRoutine(Flash());
            // The outfit as the player dressed it: the stickers ride on the view, which moves next.
            pendingCode_ = EncodeOutfitCode(gm->CurrentOutfit());
            SetCharacter(true);
            _willTakeScreenShot = true;
            StartRoutine(RestoreIfNotCaptured());
            break;
        case 1:
            if (open_) StartRoutine(TakeScreenShot(photo_));
            break;
        case 2:
            if (open_) StartRoutine(TakeScreenShare(photo_));
            break;
        case 3:
            if (!open_) return;
            if (popupGalleryObject && popupGalleryObject->activeSelf()) {
                popupGalleryObject->SetActive(false);
                return;
            }
            DropPicture();
            open_ = false;
            if (popup) popup->ClosePopup();
            if (services::AdManager* ads = Ads()) ads->showBanner();
            break;
        default:
            break;
    }
}

namespace {
// The photo's frame in world units (the camera's 720 x 1280 view) and the margin kept inside it.
constexpr float kFrameHalfWidth = 3.6f, kFrameHalfHeight = 6.4f, kPhotoMargin = 0.4f;
// Half the character's width in the view's own units, arms included.
constexpr float kCharacterHalfWidth = 1.6f;
// Half a sticker's width there.
constexpr float kStickerHalf = 0.5f;
}  // namespace

PhotoFrame FramePhoto(const engine::Transform* stickers) {
    using F = dressup::MainGameFrame;
    // What the photo must hold, in the view's units: the tallest look from the feet up, the
    // character's width and every sticker.
    float left = -kCharacterHalfWidth, right = kCharacterHalfWidth;
    if (stickers)
        for (const engine::Transform* t : stickers->children()) {
            if (!t->gameObject()->activeSelf()) continue;
            left = std::min(left, t->localPosition.x - kStickerHalf);
            right = std::max(right, t->localPosition.x + kStickerHalf);
        }
    const float tall = F::kViewAreaMax.y - F::kViewAreaMin.y;
    const float s = std::min((2 * kFrameHalfHeight - 2 * kPhotoMargin) / tall,
                             (2 * kFrameHalfWidth - 2 * kPhotoMargin) / (right - left));
    // Feet a margin above the frame's foot, the content centred across.
    return {{-s * (left + right) / 2, -kFrameHalfHeight + kPhotoMargin - s * F::kViewAreaMin.y, 0}, s};
}

void ScreenShare::SetCharacter(bool isPose) {
    dressup::GameManager* gm = screen.get();
    if (!gm || !gm->coordiViewTransform) return;
    engine::Transform& view = *gm->coordiViewTransform;
    if (isPose) {
        characterPosition = view.position();
        characterScale = view.localScale.x;
        // She fills most of the photo's height (not a third of it over an empty floor).
        const PhotoFrame frame = FramePhoto(gm->accessoryTransform);
        view.SetPosition(frame.position);
        view.localScale = {frame.scale, frame.scale, 1};
        poseAtCapture_ = DM::Pose < int32_t(gm->equipState.size())
                             ? gm->GetUID(DM::Pose, gm->equipState[DM::Pose].index)
                             : -1;
        if (gm->equipCharacter && poseAtCapture_ >= 0) gm->equipCharacter->SetPose(poseAtCapture_);
        return;
    }
    view.SetPosition(characterPosition);
    view.localScale = {characterScale, characterScale, 1};
    // With the pose list on screen the chosen pose stays held, as it was before the photo.
    if (gm->currentMainMenu != DM::Pose && gm->equipCharacter && gm->equipCharacter->target)
        gm->equipCharacter->target->ReStartIdleAnimation();
}

void ScreenShare::OnPostRender() {
    if (!_willTakeScreenShot) return;
    _willTakeScreenShot = false;
    if (dressup::GameManager* gm = screen.get(); gm && gm->coordiViewTransform)
        viewAtCapture_ = gm->coordiViewTransform->position();
    CaptureScreen();
    SetCharacter(false);  // whatever the capture gave: the character never stays at the photo place
}

// A world that drew nothing this frame (no presenter) never runs the post-render step: the
// character goes back all the same, and there is no picture.
engine::Routine ScreenShare::RestoreIfNotCaptured() {
    co_await engine::EndOfFrame{};
    if (!_willTakeScreenShot) co_return;
    _willTakeScreenShot = false;
    DropPicture();
    SetCharacter(false);
}

void ScreenShare::DropPicture() {
    texture2D.reset();
    photo_.reset();
    if (auto* img = photoImageObject ? photoImageObject->GetComponent<ui::Image>() : nullptr)
        img->sprite = nullptr;
}

void ScreenShare::CaptureScreen() {
    ++photosTaken_;
    DropPicture();
    filePath.clear();
    auto photo = std::make_shared<PhotoFile>();
    if (!services.capture || !services.capture->Capture(photo->picture)) return;
    photo->code = std::move(pendingCode_);
    if (!services.cacheFolder.empty()) filePath = (services.cacheFolder / kTempFileName).string();
    photo->path = filePath;

    const float w = float(photo->picture.width), h = float(photo->picture.height);
    texture2D = PictureSprite(world(), photo->picture);
    SetSize(photoObject, {w * kFrameScale[0], h * kFrameScale[1]});
    SetSize(photoImageObject, {w * kImageScale[0], h * kImageScale[1]});
    if (auto* img = photoImageObject ? photoImageObject->GetComponent<ui::Image>() : nullptr)
        img->sprite = texture2D;
    photo_ = photo;
    EncodeInBackground(std::move(photo));
}

void ScreenShare::EncodeInBackground(std::shared_ptr<PhotoFile> photo) {
    // The previous photo's file first: both use one path.
    if (slicingPhoto_) FinishSlicedEncode(slicingPhoto_);
#ifndef __EMSCRIPTEN__
    if (!services.encodeBetweenFrames) {
        if (worker_.joinable()) worker_.join();
        // The encode takes longer than several frames: never on the frame's own core while another is free.
        auto encode = [photo = std::move(photo), frameCore = engine::CurrentCore()] {
            engine::KeepOffTheFrame(frameCore);
            render::EncodeRgbPng(photo->picture, {{std::string(kPngKey), photo->code}}, photo->png);
            if (!photo->png.empty() && !photo->path.empty())
                photo->written = WriteWhole(photo->path, photo->png);
            photo->done.store(true, std::memory_order_release);
        };
        worker_ = std::thread(std::move(encode));
        return;
    }
#endif
    // A page has no threads: a slice of rows a frame, after each frame is drawn, never the whole
    // encode in one frame unless the player asks for the file at once.
    slicingTexts_ = {{std::string(kPngKey), photo->code}};
    slicing_ = std::make_unique<render::PngRowEncoder>(photo->picture, slicingTexts_);
    slicingPhoto_ = std::move(photo);
    StartRoutine(EncodeInSlices());
}

bool ScreenShare::StepSlicedEncode(int rows) {
    if (!slicing_ || !slicingPhoto_) return true;
    if (!slicing_->Step(rows)) return false;
    PhotoFile& photo = *slicingPhoto_;
    if (!slicing_->failed()) photo.png = std::move(slicing_->bytes());
    if (!photo.png.empty() && !photo.path.empty()) photo.written = WriteWhole(photo.path, photo.png);
    photo.done.store(true, std::memory_order_release);
    slicing_.reset();
    slicingPhoto_.reset();
    return true;
}

void ScreenShare::FinishSlicedEncode(const std::shared_ptr<PhotoFile>& photo) {
    if (photo && photo == slicingPhoto_) StepSlicedEncode(photo->picture.height);
}

void ScreenShare::WaitForFileIfAsked(const std::shared_ptr<PhotoFile>& photo) {
#ifndef __EMSCRIPTEN__
    // The worker writes the newest photo's file; an older photo's was finished before it started.
    if (services.fileInTheFrame && photo && !photo->done.load(std::memory_order_acquire) &&
        worker_.joinable())
        worker_.join();
#else
    (void)photo;
#endif
}

engine::Routine ScreenShare::EncodeInSlices() {
    while (!StepSlicedEncode(kPngRowsPerFrame)) co_await engine::EndOfFrame{};
}

engine::Routine ScreenShare::Flash() {
    const engine::Ref<ui::Image> image(flashImage);
    const engine::Ref<engine::GameObject> object(flashObject);
    if (!image || !object) co_return;
    const engine::Color base = image->color;
    if (shell::SoundManager* sound = shell::SoundManager::instance) sound->PlaySound(sound->cameraSound);
    // The shutter is heard either way; the white flash is what a player who asked for calm is spared.
    // The screen's settings: photo mode only opens on a dress-up screen.
    const dressup::GameManager* gm = screen.get();
    if (const data::DataManager* dm = gm ? gm->Data() : nullptr; dm && dm->reduceMotion == 1) co_return;
    object->SetActive(true);
    auto alpha = [&](float a) {
        if (ui::Image* i = image.get()) i->color = {base.r, base.g, base.b, a};
    };
    alpha(0.5f);
    co_await engine::EndOfFrame{};
    alpha(1);
    co_await engine::EndOfFrame{};
    for (int i = 0; i < 3; ++i) {
        alpha(0.75f - 0.25f * float(i));
        co_await engine::EndOfFrame{};
    }
    if (engine::GameObject* go = object.get()) go->SetActive(false);
}

namespace {
// Waits for the worker to finish the photo's file; true when there is one to use.
bool Ready(const std::shared_ptr<PhotoFile>& p) { return p && p->done.load(std::memory_order_acquire); }
}  // namespace

engine::Routine ScreenShare::TakeScreenShot(std::shared_ptr<PhotoFile> photo) {
    co_await engine::EndOfFrame{};
    if (!photo) co_return;
    FinishSlicedEncode(photo);  // the player is waiting for this one
    WaitForFileIfAsked(photo);
    if (!Ready(photo)) {
        const engine::Until encoded{[photo] { return Ready(photo); }};
        co_await encoded;
    }
    if (!services.gallery) co_return;
    if (photo->png.empty()) {
        TellNotSaved(Ads());
        co_return;
    }
    const device::SystemLocalClock systemClock;
    const device::LocalClock& clock = services.clock ? *services.clock : systemClock;
    const device::GallerySaveResult r =
        services.gallery->SaveImage(photo->png, kAlbum, GalleryFileName(device::FormatStamp(clock.Now())));
    if (r.written) {
        photo->savedName = std::filesystem::path(r.path).filename().string();
        // The notice belongs to the photo on screen; a photo mode closed meanwhile shows none.
        if (open_ && photo_ == photo && popupGalleryObject) popupGalleryObject->SetActive(true);
    } else if (r.permission != device::GalleryPermission::Granted) {
        if (services.gallery->CanOpenAppSettings()) services.gallery->OpenAppSettings();
    } else {
        TellNotSaved(Ads());
    }
}

engine::Routine ScreenShare::TakeScreenShare(std::shared_ptr<PhotoFile> photo) {
    co_await engine::EndOfFrame{};
    if (!photo) co_return;
    FinishSlicedEncode(photo);  // the player is waiting for this one
    WaitForFileIfAsked(photo);
    if (!Ready(photo)) {
        const engine::Until encoded{[photo] { return Ready(photo); }};
        co_await encoded;
    }
    if (!services.share) co_return;
    // The share sheet takes the photo's file: without one there is nothing to send.
    if (!photo->written) {
        TellNotSaved(Ads());
        co_return;
    }
    // The temporary file goes out under the name the player finds it by in the gallery: the one a
    // save of this photo gave it, else the one a save now would give it.
    std::string name = photo->savedName;
    if (name.empty()) {
        const device::SystemLocalClock systemClock;
        name = GalleryFileName(device::FormatStamp((services.clock ? *services.clock : systemClock).Now()));
    }
    services.share->Share({.files = {photo->path},
                           .subject = "",
                           .text = localization ? std::string(localization->Get("ShareText")) : "",
                           .name = std::move(name)});
}

}  // namespace photo
