#include "shell/splash_layout.h"

#include "data/data_manager.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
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

    world.CreateObject("Splash")->AddComponent<Splash>();
}

}  // namespace shell
