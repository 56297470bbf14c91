#pragma once
// What the scenes of the game share at start-up: the services a World is built on, and the
// catalogue read from the content pack before the first scene is built.
#include <memory>
#include <string>

#include "app/options.h"
#include "data/catalogue.h"
#include "shell/shell_services.h"

namespace engine {
class World;
class Automation;
}  // namespace engine

namespace device {
class RecordingUrlOpener;
}

namespace app {

struct AppContext {
    Options options;
    data::Catalogue catalogue;
    shell::ShellServices services;  // device services for the surviving managers (ads, network, texts)
};

// Registers every scene of the game with its layout.
void RegisterScenes(engine::World& world, AppContext& ctx);
// Opens `scene` right after start-up with `slot` as the chosen character slot.
bool OpenSceneDirectly(engine::World& world, const std::string& scene, int slot, std::string& error);
// Registers the state the automation driver dumps and the locators it points with.
// `urls`: the links the title asked to open, when they are only recorded.
void RegisterAutomation(engine::Automation& automation, const device::RecordingUrlOpener* urls = nullptr);

}  // namespace app
