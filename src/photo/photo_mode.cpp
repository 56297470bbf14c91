/*
 * Joins photo mode to a built dress-up screen: adds the component to the camera's object, hands it
 * its services, screen and texts, then builds the camera page and connects the button.
 */
#include "photo/photo_mode.h"

#include "dressup/main_game_layout.h"
#include "photo/camera_panel.h"
#include "photo/screen_share.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "shell/locale_service.h"

namespace photo {

ScreenShare& AttachPhotoMode(const dressup::MainGameScene& screen, const PhotoServices& services) {
    auto* share = screen.camera->gameObject()->AddComponent<ScreenShare>();
    share->services = services;
    // ScreenShare::Start finds the popup and its camera page through this, and gives up without
    // it.
    share->screen = screen.manager;
    // The run's one locale table, as the screen's own labels use it.
    share->localization = shell::SharedLocalization(share->world());
    BuildCameraPanel(*screen.cameraPage, *share, share->localization);
    // The listener checks its Ref on each click, so a press after the component is gone does
    // nothing.
    screen.cameraButton->onClick.AddListener([s = engine::Ref<ScreenShare>(share)] {
        if (s) s->CameraButton(0);
    });
    return *share;
}

}  // namespace photo
