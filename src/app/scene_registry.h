#pragma once
// The game's screens, in the order a run meets them: each one's scene name, the DataManager state
// it records when it starts, the layout that builds it and what it adds to the automation dump.
// A new screen is its folder plus one entry in this registry (scene_registry.cpp), and a
// DataManager::GameState value when it records a state of its own.
//
// DataManager::LoadScene's numbers follow from the order: every screen after the splash (where a
// run starts, and which no switch goes back to), counted from 0. Stored data and scripts name the
// screens by these names and numbers, so an entry is added at the end and never renamed.
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue.h"
#include "data/data_enums.h"
#include "dressup/stylist_layout.h"
#include "photo/photo_services.h"
#include "shell/shell_services.h"
#include "shell/title_layout.h"

namespace engine {
class World;
class Scene;
class Automation;
}  // namespace engine

namespace app {

// What start-up, or a test's world, hands every screen's layout. What it points to outlives the
// world, and is read when a screen is built (a test may change photo mode's devices before then).
struct SceneContext {
    const data::Catalogue* catalogue = nullptr;
    shell::ShellServices services;                // the surviving managers' devices (ads, network, texts)
    const photo::PhotoServices* photo = nullptr;  // photo mode's; none: it does without
    shell::TitleLinks links;
    dressup::StylistOptions stylist;
};

struct SceneEntry {
    const char* name;
    data::DataEnums::GameState state;
    void (*build)(engine::Scene& scene, const SceneContext& context);
    // Adds the screen's state to the dump while the screen is up (it checks for itself).
    void (*dump)(engine::World& world, nlohmann::json& j);
};

// In the order a run meets them, the splash first.
std::span<const SceneEntry> GameScenes();
// The entry named `name`; null when no screen has that name.
const SceneEntry* FindGameScene(std::string_view name);
// Scene n of DataManager::LoadScene.
std::vector<std::string> NumberedScenes();

// Registers every screen with `world`, and numbers them for DataManager::LoadScene.
void RegisterGameScenes(engine::World& world, const SceneContext& context);
// Each screen's part of the automation dump.
void AddSceneDumpers(engine::Automation& automation);

}  // namespace app
