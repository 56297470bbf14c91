#pragma once
// ScreenShare: photo mode of the dress-up screen. The camera button takes a photo: the screen
// flashes with the shutter sound, the character stands at the photo position in the chosen pose for
// exactly the frame that is captured (after the world cameras drew it, so without the UI), and the
// picture shows in the camera page of the popup layer. From there the player saves it to the
// gallery, shares it, or closes photo mode. The banner is hidden all the while.
//
// It sits on the dress-up scene's camera object (it needs the post-render step); start-up attaches it
// to the screen (photo_mode.h). CameraButton's numbers: 0 take a photo, 1 save, 2 share, 3 close (the
// back key too). Any other number does nothing.
//
// The PNG of a photo (with the outfit code in a text chunk, photo/outfit_code.h) is encoded and
// written to the temporary file on a worker thread, so the photo's frame stays within a 60 Hz frame;
// save and share wait for it. Both use the photo they were pressed for, even when photo mode closes
// in the same frame, and do nothing when that photo has no file.
//
// Photo mode's states: Off -> Shown (CameraButton(0)) -> Notice (a save that wrote its file);
// CameraButton(3) goes from Notice back to Shown, and from Shown to Off.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "photo/photo_services.h"
#include "platform/device/gallery_saver.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/png_codec.h"
#include "platform/render/texture.h"

namespace engine {
class GameObject;
}
namespace ui {
class Image;
class Localization;
}  // namespace ui
namespace shell {
class Popup;
}
namespace dressup {
class GameManager;
}
namespace services {
class AdManager;
}

namespace photo {

// The file of one photo, filled on the worker: read `png`, `written` and `path` only once `done`.
struct PhotoFile {
    render::RgbImage picture;  // what was captured; not touched after the worker starts
    std::string code;          // the outfit code carried in the PNG
    std::vector<uint8_t> png;
    std::string path;      // the temporary file
    bool written = false;  // the temporary file holds this photo, whole
    std::atomic<bool> done{false};
    std::string savedName;  // the gallery file a save made of it (main thread); empty until then
};

// Where the character view stands, and how big, in a photo: the tallest look and every sticker fit
// the frame, the feet a little above its foot. `stickers`: the stickers' parent (null: none).
struct PhotoFrame {
    engine::Vec3 position;
    float scale;
};
PhotoFrame FramePhoto(const engine::Transform* stickers);

class ScreenShare : public engine::Component {
  public:
    enum class State { Off, Shown, Notice };
    // Where the view would stand at 1x; the photo frames the character instead (FramePhoto).
    static constexpr engine::Vec3 kPhotoPosition{0, -1, 0};
    static constexpr float kFrameScale[2] = {0.67f, 0.67f};
    static constexpr float kImageScale[2] = {0.64f, 0.65f};

    PhotoServices services;  // layout
    // layout: the dress-up screen it photographs (its view, outfit, pose and popup layer)
    engine::Ref<dressup::GameManager> screen;
    // layout: the line of text a share carries (the locale table's "ShareText"); none without it
    std::shared_ptr<const ui::Localization> localization;

    void Start() override;
    void OnPostRender() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "ScreenShare"; }

    // Bound to the camera button (0) and the camera page's buttons (1 save, 2 share, 3 close).
    void CameraButton(int32_t param);

    // --- for the dump and the tests ---
    State state() const;
    bool willTakeScreenShot() const { return _willTakeScreenShot; }
    const std::string& path() const { return filePath; }
    const render::RgbImage* picture() const { return photo_ ? &photo_->picture : nullptr; }
    std::shared_ptr<const PhotoFile> photoFile() const { return photo_; }
    engine::Vec3 viewAtCapture() const { return viewAtCapture_; }
    int32_t poseAtCapture() const { return poseAtCapture_; }
    ui::Image* flash() const { return flashImage; }
    engine::GameObject* flashObjectShown() const;
    engine::Vec2 photoSize() const;
    engine::Vec2 imageSize() const;
    int photosTaken() const { return photosTaken_; }
    // Rows of the PNG written a frame where it is encoded between frames (PhotoServices).
    static constexpr int kPngRowsPerFrame = 64;

  private:
    engine::Routine Flash();
    engine::Routine TakeScreenShot(std::shared_ptr<PhotoFile> photo);
    engine::Routine TakeScreenShare(std::shared_ptr<PhotoFile> photo);
    engine::Routine RestoreIfNotCaptured();
    void SetCharacter(bool isPose);
    void CaptureScreen();
    void EncodeInBackground(std::shared_ptr<PhotoFile> photo);
    // The PNG a slice of rows a frame (where there is no thread to hand it to); a save or share
    // pressed before it is whole finishes it at once.
    engine::Routine EncodeInSlices();
    bool StepSlicedEncode(int rows);  // true once no photo is left to encode
    void FinishSlicedEncode(const std::shared_ptr<PhotoFile>& photo);
    // The worker's file now, where the services ask for it in the frame (the fixed clock).
    void WaitForFileIfAsked(const std::shared_ptr<PhotoFile>& photo);
    void DropPicture();

    bool _willTakeScreenShot = false;
    std::string filePath;
    shell::Popup* popup = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::GameObject* photoObject = nullptr;
    engine::GameObject* photoImageObject = nullptr;
    engine::GameObject* flashObject = nullptr;
    engine::GameObject* popupGalleryObject = nullptr;
    ui::Image* flashImage = nullptr;
    engine::Vec3 characterPosition;
    float characterScale = 1;        // the view's scale before the photo
    render::SpriteHandle texture2D;  // the picture in the photo frame

    std::shared_ptr<PhotoFile> photo_;  // this photo mode's photo; null when Off or the capture failed
    bool open_ = false;
    engine::Vec3 viewAtCapture_;
    int32_t poseAtCapture_ = -1;
    int photosTaken_ = 0;
    std::string pendingCode_;  // the outfit code of the photo being taken
    std::thread worker_;
    std::vector<render::PngText> slicingTexts_;  // outlive the encoder
    std::unique_ptr<render::PngRowEncoder> slicing_;
    std::shared_ptr<PhotoFile> slicingPhoto_;
    // The banner and the toasts, taken on first use: the ad manager outlives the screen.
    services::AdManager* Ads();
    engine::Ref<services::AdManager> ads_;
};

}  // namespace photo
