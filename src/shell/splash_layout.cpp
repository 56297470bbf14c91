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
    camera->backgroundColor = {1, 1, 1, 1};

    engine::GameObject* dmObject = world.CreateObject("DataManager");
    auto* dm = dmObject->AddComponent<data::DataManager>();
    dm->codeTable = catalogue.codeTable;
    dm->equipTable = catalogue.equipTable;
    BuildManagers(world, services);

    const ui::LayoutBuilder b(world);
    engine::GameObject* canvas = b.Canvas("Canvas");
    // The logo stands a little above the middle, where the eye goes first; the splash sizes it as
    // it plays.
    const engine::Vec2 centre{0.5f, 0.5f};
    engine::GameObject* logo = b.Pinned("SplashImage", canvas, centre, centre, {0, 60}, {100, 100});
    auto* image = logo->AddComponent<ui::Image>();
    image->raycastTarget = false;  // the splash takes no input

    engine::GameObject* sound = world.CreateObject("SplashAudio");
    auto* source = sound->AddComponent<audio::AudioSource>();
    if (world.hasResources()) source->clip = audio::LoadClip(world.resources(), "Audio/splash_logo");

    auto* splash = world.CreateObject("Splash")->AddComponent<Splash>();
    splash->SplashImage = image;
    splash->SplashAudio = source;
    splash->cam = camera;
    // The frames are drawn 400 pixels square; shown at the routine's quarter scale they keep that size.
    splash->logoSize = {400 / Splash::kLogoScale, 400 / Splash::kLogoScale};
}

}  // namespace shell
