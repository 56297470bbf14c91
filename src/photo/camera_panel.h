#pragma once
// Builds photo mode's page of the popup layer (the "Camera" page, child 4 of the popup root) and
// binds its buttons to ScreenShare::CameraButton. Object names (for scripts, docs/automation.md):
//
//   Camera
//     Photo                the photo frame (picture size x 0.67)
//       Image              the picture (x 0.64 by x 0.65)
//     PhotoSaveButton      CameraButton(1)
//     PhotoShareButton     CameraButton(2)
//     PhotoCloseButton     CameraButton(3)
//     PopupGallery         the notice after a save: "PhotoSaved" and GalleryOkButton (CameraButton(3))
//     Flash                full-screen white, over everything; only its alpha is animated
#include <memory>

namespace engine {
class GameObject;
}
namespace ui {
class Localization;
}

namespace photo {

class ScreenShare;

void BuildCameraPanel(engine::GameObject& page, ScreenShare& screenShare,
                      std::shared_ptr<const ui::Localization> localization);

}  // namespace photo
