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

namespace app {

struct AppContext {
    Options options;
    data::Catalogue catalogue;
    shell::ShellServices services;  // device services for the surviving managers (ads, network, texts)
    photo::PhotoServices photo;     // photo mode's and the photo import's
};

// Registers every scene of the game with its layout.
void RegisterScenes(engine::World& world, AppContext& ctx);
// The stand-in for the character-select screen: two slot buttons and the photo import.
void BuildSelectStandIn(engine::Scene& scene, const AppContext& ctx);
// Opens `scene` right after start-up with `slot` as the chosen character slot.
bool OpenSceneDirectly(engine::World& world, const std::string& scene, int slot, std::string& error);
// Registers the state the automation driver dumps and the locators it points with.
void RegisterAutomation(engine::Automation& automation);

}  // namespace app
