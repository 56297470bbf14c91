#pragma once
// What the scenes of the game share at start-up: the services a World is built on, and the
// catalogue read from the content pack before the first scene is built.
#include <memory>
#include <string>

#include "app/options.h"
#include "data/catalogue.h"
#include "photo/photo_services.h"
#include "shell/shell_services.h"

namespace engine {
class World;
class Automation;
class Scene;
}  // namespace engine

namespace device {
class RecordingUrlOpener;
}

namespace app {

struct AppContext {
    Options options;
    data::Catalogue catalogue;
    shell::ShellServices services;  // device services for the surviving managers (ads, network, texts)
    photo::PhotoServices photo;     // photo mode's and the photo import's
};

// Registers every scene of the game with its layout.
void RegisterScenes(engine::World& world, AppContext& ctx);
// Opens `scene` right after start-up with `slot` as the chosen character slot.
bool OpenSceneDirectly(engine::World& world, const std::string& scene, int slot, std::string& error);
// Registers the state the automation driver dumps and the locators it points with.
// `urls`: the links the title asked to open, when they are only recorded.
void RegisterAutomation(engine::Automation& automation, const device::RecordingUrlOpener* urls = nullptr);

}  // namespace app
