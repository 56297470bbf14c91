#include "photo/screen_share.h"

#include <SDL.h>

#include <filesystem>

#include "character/equip_character.h"
#include "character/equip_visual_component.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "photo/outfit_code.h"
#include "photo/photo_layout.h"
#include "platform/device/frame_capture.h"
#include "platform/device/local_clock.h"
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
// half-written picture.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string part = path + ".part";
    SDL_RWops* rw = SDL_RWFromFile(part.c_str(), "wb");
    if (!rw) return false;
    const bool wrote = SDL_RWwrite(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    const bool closed = SDL_RWclose(rw) == 0;
    std::error_code ec;
    if (wrote && closed) std::filesystem::rename(part, path, ec);
    if (!wrote || !closed || ec) {
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

void SetSize(engine::GameObject* go, engine::Vec2 size) {
    if (auto* rt = go ? go->GetComponent<ui::RectTransform>() : nullptr) rt->sizeDelta = size;
}
engine::Vec2 SizeOf(engine::GameObject* go) {
    auto* rt = go ? go->GetComponent<ui::RectTransform>() : nullptr;
    return rt ? rt->sizeDelta : engine::Vec2{};
}

}  // namespace

void ScreenShare::Start() {
    dressup::GameManager* gm = dressup::GameManager::instance;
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
    gm->screenShare = this;
    gm->cameraBack = [self = engine::Ref<ScreenShare>(this)] {
        if (self) self->CameraButton(3);
    };
}

void ScreenShare::OnDestroy() {
    if (worker_.joinable()) worker_.join();
}

ScreenShare::State ScreenShare::state() const {
    if (!open_) return State::Off;
    return popupGalleryObject && popupGalleryObject->activeSelf() ? State::Notice : State::Shown;
}

engine::GameObject* ScreenShare::flashObjectShown() const {
    return flashObject && flashObject->activeSelf() ? flashObject : nullptr;
}
engine::Vec2 ScreenShare::photoSize() const { return SizeOf(photoObject); }
engine::Vec2 ScreenShare::imageSize() const { return SizeOf(photoImageObject); }

void ScreenShare::CameraButton(int32_t param) {
    dressup::GameManager* gm = dressup::GameManager::instance;
    switch (param) {
        case 0:
            // A photo during the hide slide would take the slide's step away from the view for good;
            // a second press before the capture would remember the photo position as home.
            if (!gm || !popup || gm->isHideScroll || _willTakeScreenShot) return;
            if (services::AdManager* ads = services::AdManager::instance) ads->hideBanner();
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
            if (services::AdManager* ads = services::AdManager::instance) ads->showBanner();
            break;
        default:
            break;
    }
}

void ScreenShare::SetCharacter(bool isPose) {
    dressup::GameManager* gm = dressup::GameManager::instance;
    if (!gm || !gm->coordiViewTransform) return;
    engine::Transform& view = *gm->coordiViewTransform;
    if (isPose) {
        characterPosition = view.position();
        view.SetPosition(kPhotoPosition);
        poseAtCapture_ = DM::Pose < int32_t(gm->equipState.size())
                             ? gm->GetUID(DM::Pose, gm->equipState[DM::Pose].index)
                             : -1;
        if (gm->equipCharacter && poseAtCapture_ >= 0) gm->equipCharacter->SetPose(poseAtCapture_);
        return;
    }
    view.SetPosition(characterPosition);
    // With the pose list on screen the chosen pose stays held, as it was before the photo.
    if (gm->currentMainMenu != DM::Pose && gm->equipCharacter && gm->equipCharacter->target)
        gm->equipCharacter->target->ReStartIdleAnimation();
}

void ScreenShare::OnPostRender() {
    if (!_willTakeScreenShot) return;
    _willTakeScreenShot = false;
    if (dressup::GameManager* gm = dressup::GameManager::instance; gm && gm->coordiViewTransform)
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
    if (auto* img = photoImageObject ? photoImageObject->GetComponent<ui::Image>() : nullptr) img->sprite = nullptr;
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
    if (auto* img = photoImageObject ? photoImageObject->GetComponent<ui::Image>() : nullptr) img->sprite = texture2D;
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
            if (!photo->png.empty() && !photo->path.empty()) photo->written = WriteWhole(photo->path, photo->png);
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

engine::Routine ScreenShare::EncodeInSlices() {
    while (!StepSlicedEncode(kPngRowsPerFrame)) co_await engine::EndOfFrame{};
}

engine::Routine ScreenShare::Flash() {
    const engine::Ref<ui::Image> image(flashImage);
    const engine::Ref<engine::GameObject> object(flashObject);
    if (!image || !object) co_return;
    const engine::Color base = image->color;
    if (shell::SoundManager* sound = shell::SoundManager::instance) sound->PlaySound(sound->cameraSound);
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
    if (!Ready(photo)) {
        const engine::Until encoded{[photo] { return Ready(photo); }};
        co_await encoded;
    }
    if (photo->png.empty() || !services.gallery) co_return;
    const device::SystemLocalClock systemClock;
    const device::LocalClock& clock = services.clock ? *services.clock : systemClock;
    const device::GallerySaveResult r =
        services.gallery->SaveImage(photo->png, kAlbum, GalleryFileName(device::FormatStamp(clock.Now())));
    if (r.written) {
        // The notice belongs to the photo on screen; a photo mode closed meanwhile shows none.
        if (open_ && photo_ == photo && popupGalleryObject) popupGalleryObject->SetActive(true);
    } else if (r.permission != device::GalleryPermission::Granted) {
        if (services.gallery->CanOpenAppSettings()) services.gallery->OpenAppSettings();
    }
}

engine::Routine ScreenShare::TakeScreenShare(std::shared_ptr<PhotoFile> photo) {
    co_await engine::EndOfFrame{};
    if (!photo) co_return;
    FinishSlicedEncode(photo);  // the player is waiting for this one
    if (!Ready(photo)) {
        const engine::Until encoded{[photo] { return Ready(photo); }};
        co_await encoded;
    }
    if (!photo->written || !services.share) co_return;
    services.share->Share({.files = {photo->path}, .subject = "", .text = ""});
}

}  // namespace photo
