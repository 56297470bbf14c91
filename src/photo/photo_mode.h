#pragma once
// Puts photo mode on a dress-up screen that dressup::BuildMainGame has built: ScreenShare on the
// screen's camera (it captures in the camera's post-render step), given the screen it photographs,
// the camera page of the popup layer and the top bar's camera button (CameraButton(0)). Start-up
// does it for the "MainGame" scene; the dress-up screen itself knows nothing of photo mode.
namespace dressup {
struct MainGameScene;
}

namespace photo {

struct PhotoServices;
class ScreenShare;

ScreenShare& AttachPhotoMode(const dressup::MainGameScene& screen, const PhotoServices& services);

}  // namespace photo
