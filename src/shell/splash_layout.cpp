/*
 * Assembles the splash scene: camera, data manager, surviving managers, logo canvas and sound
 * source. The Splash component is created last and given pointers to the image, source and camera,
 * which its routine then drives.
 */
#include "shell/splash_layout.h"

#include "data/data_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/ui/ui.h"
#include "shell/managers_layout.h"
#include "shell/splash.h"

namespace shell {

void BuildSplash(engine::Scene& scene, const data::Catalogue& catalogue, const ShellServices& services) {
    engine::World& world = scene.world();
    engine::GameObject* cam = world.CreateObject("Main Camera");
    auto* camera = cam->AddComponent<render::Camera>();
    // Splash fades by subtracting elapsed seconds from each colour channel, so starting at 1 the
    // background reaches black after about one second.
    camera->backgroundColor = {1, 1, 1, 1};

    engine::GameObject* dmObject = world.CreateObject("DataManager");
    auto* dm = dmObject->AddComponent<data::DataManager>();
    // Splash reaches this component through DataManager::instance to load settings, check the
    // music setting and open the next scene.
    dm->codeTable = catalogue.codeTable;
    dm->equipTable = catalogue.equipTable;
    BuildManagers(world, services);

    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0;
    // The logo stands a little above the middle, where the eye goes first.
    engine::GameObject* logo = world.CreateObject("SplashImage", &canvas->transform());
    auto* rt = logo->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 60};
    // No sprite is set here, because the Splash routine hides the image until it has a frame to
    // show.
    auto* image = logo->AddComponent<ui::Image>();
    image->raycastTarget = false;  // the splash takes no input

    engine::GameObject* sound = world.CreateObject("SplashAudio");
    auto* source = sound->AddComponent<audio::AudioSource>();
    // Without resources the source simply has no clip. Playback is left to Splash, which starts it
    // only when music is on.
    if (world.hasResources()) source->clip = audio::LoadClip(world.resources(), "Audio/splash_logo");

    auto* splash = world.CreateObject("Splash")->AddComponent<Splash>();
    splash->SplashImage = image;
    splash->SplashAudio = source;
    splash->cam = camera;
    // The frames are drawn 400 pixels square; shown at the routine's quarter scale they keep that size.
    splash->logoSize = {400 / Splash::kLogoScale, 400 / Splash::kLogoScale};
}

}  // namespace shell
