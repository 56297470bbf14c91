#include "shell/title_layout.h"

#include <string>
#include <tuple>

#include "data/data_manager.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/ui.h"
#include "shell/popup.h"
#include "shell/popup_layout.h"
#include "shell/safe_area.h"
#include "shell/title.h"

namespace shell {

namespace {
using engine::Vec2;
const engine::Color kInk{0.36f, 0.21f, 0.25f, 1};
const engine::Color kLink{0.16f, 0.29f, 0.62f, 1};  // the blue a reader knows for a link
const ui::TextStyle kHint{.size = 36, .colour = kInk, .bold = true};
const ui::TextStyle kLinkName{
    .size = 22, .colour = kLink, .bold = true, .alignment = ui::TextAnchor::UpperCenter};
}  // namespace

void BuildTitle(engine::Scene& scene, const ShellServices& services, const TitleLinks& links) {
    engine::World& world = scene.world();
    const ui::LayoutBuilder b(world, services.localization);
    world.CreateObject("Main Camera")->AddComponent<render::Camera>()->backgroundColor = {0.89f, 0.96f, 0.98f,
                                                                                          1};

    engine::GameObject* canvas = b.Canvas("Canvas");
    engine::GameObject* stage = b.Stretched("Background", canvas);
    b.Picture(stage, "title_bg", true);
    b.Picture(b.Pinned("TitleLogo", canvas, {0.5f, 1}, {0.5f, 1}, {0, -70}, {640, 320}), "title_logo", false);

    // The character stands on the floor of the background, between the logo and the start control.
    engine::GameObject* character =
        b.Pinned("TitleCharacter", canvas, {0.5f, 0}, {0.5f, 0}, {0, 300}, {520, 640});
    auto* skeleton = character->AddComponent<skeleton::SkeletonGraphic>();
    skeleton->skeletonDataPath = "Skeletons/title";
    skeleton->initialSkinName = "default";
    // No animation at build: the title routine queues "idle_02" once the texts are ready, and a
    // default one would hold it back for a whole loop.
    skeleton->animationName = "";
    skeleton->canvasUnitsPerPixel = 0.95f;

    ui::Button* start =
        b.PictureButton("TitleStartButton", canvas, {0.5f, 0}, {0.5f, 0}, {0, 120}, {176, 184}, "btn_start");
    engine::GameObject* hint = b.Pinned("TapToStart", canvas, {0.5f, 0}, {0.5f, 0}, {0, 56}, {560, 60});
    b.Label(hint, "Text", "TapToStart", kHint);
    // The two links: cards with a link badge, not round switches, each named under it.
    ui::Button* shortVideo =
        b.PictureButton("ShortVideoButton", canvas, {0, 0}, {0, 0}, {28, 196}, {112, 118}, "btn_shortvideo");
    ui::Button* video =
        b.PictureButton("VideoButton", canvas, {1, 0}, {1, 0}, {-28, 196}, {112, 118}, "btn_video");
    for (auto [name, anchor, x, key] : {std::tuple{"ShortVideoLabel", 0.f, 4.f, "LinkShortVideos"},
                                        std::tuple{"VideoLabel", 1.f, -4.f, "LinkVideoChannel"}}) {
        engine::GameObject* label = b.Pinned(name, canvas, {anchor, 0}, {anchor, 0}, {x, 122}, {160, 58});
        b.Label(label, std::string(name) + "Text", key, kLinkName);
    }
    ui::Button* settings =
        b.PictureButton("TitleSettingButton", canvas, {1, 1}, {1, 1}, {-16, -16}, {112, 118}, "btn_settings");

    // Below a notch: the title has no banner, but the band is the device's.
    BuildSafeTopBar(*canvas, {"TitleSettingButton"});

    const PopupPanels popups = BuildPopupLayer(world, services.localization);

    auto* title = world.CreateObject("Title")->AddComponent<Title>();
    title->skeletonView = skeleton;
    title->popupScript = popups.popup;
    title->urlOpener = services.urlOpener;
    title->shortVideoLink = links.shortVideo;
    title->videoChannelLink = links.videoChannel;

    const engine::Ref<Title> t(title);
    const engine::Ref<Popup> p(popups.popup);
    auto startGame = [t] {
        if (t) t->StartButton();
    };
    start->onClick.AddListener(startGame);
    stage->AddComponent<TitleStage>()->onTap = startGame;
    shortVideo->onClick.AddListener([t] {
        if (t) t->TikTokButton();
    });
    video->onClick.AddListener([t] {
        if (t) t->YouTubeButton();
    });
    settings->onClick.AddListener([p] {
        if (p) p->SettingButton(0);
    });
}

}  // namespace shell
