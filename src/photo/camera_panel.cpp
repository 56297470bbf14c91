// Canvas units (720 x 1280, y up). The frame stands a little above the middle of the screen, the
// three buttons under it.
#include "photo/camera_panel.h"

#include <string>

#include "photo/photo_layout.h"
#include "photo/screen_share.h"
#include "platform/engine/game_object.h"
#include "platform/ui/ui.h"

namespace photo {

namespace {
constexpr float kFrameY = 70;  // the frame's centre above the screen's middle
constexpr float kButtonsY = 112;
}  // namespace

void BuildCameraPanel(engine::GameObject& page, ScreenShare& screenShare,
                      std::shared_ptr<const ui::Localization> localization) {
    const PhotoParts b(page.world(), std::move(localization));
    auto call = [ref = engine::Ref<ScreenShare>(&screenShare)](int param) {
        return [ref, param] {
            if (ScreenShare* s = ref.get()) s->CameraButton(param);
        };
    };
    // Sized to the picture at each capture; until then to the 720 x 1280 frame's.
    engine::GameObject* frame =
        b.Pinned("Photo", &page, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kFrameY}, {720 * 0.67f, 1280 * 0.67f});
    // A print with a thin rose edge, in two flat rectangles: a rounded panel of this size costs the
    // software renderer ten milliseconds a frame.
    frame->AddComponent<ui::Image>()->color = {0.55f, 0.36f, 0.42f, 1};
    engine::GameObject* paper = b.Stretched("Paper", frame, 4, 4, 4, 4);
    paper->AddComponent<ui::Image>()->color = {1, 1, 1, 1};
    engine::GameObject* image =
        b.Pinned("Image", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720 * 0.64f, 1280 * 0.65f});
    image->AddComponent<ui::Image>()->raycastTarget = false;

    b.IconButton("PhotoSaveButton", &page, {0.5f, 0}, {-140, kButtonsY}, "btn_gallery", call(1));
    b.IconButton("PhotoShareButton", &page, {0.5f, 0}, {0, kButtonsY}, "btn_share", call(2));
    b.IconButton("PhotoCloseButton", &page, {0.5f, 0}, {140, kButtonsY}, "close", call(3));

    engine::GameObject* notice = b.Window("PopupGallery", &page, {560, 300});
    b.InsetLabel(notice, "PhotoSavedText", "PhotoSaved", 34, {40, 130, 40, 40});
    b.Pill(notice, "GalleryOkButton", {0, 78}, "Close", call(3));
    notice->SetActive(false);

    engine::GameObject* flash = b.Stretched("Flash", &page);
    auto* flashImage = flash->AddComponent<ui::Image>();
    flashImage->color = {1, 1, 1, 0};
    flashImage->raycastTarget = false;
    flash->SetActive(false);
}

}  // namespace photo
