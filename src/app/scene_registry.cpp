/*
 * Ties each screen's name and state to the functions that build it and dump it, in one table,
 * kScenes. Registration, numbering, lookup by name and the automation dump are all derived from
 * that table. The build functions run later, when the world builds a scene, and pass on the parts
 * of SceneContext their layout needs. The dump functions look for their screen in the world and
 * add their keys only when they find it.
 */
#include "app/scene_registry.h"

#include <nlohmann/json.hpp>

#include "data/data_manager.h"
#include "dressup/dressup_state.h"
#include "dressup/main_game_layout.h"
#include "photo/import_panel.h"
#include "photo/photo_dump.h"
#include "photo/photo_mode.h"
#include "photo/screen_share.h"
#include "platform/engine/automation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "select/character_select.h"
#include "select/character_select_layout.h"
#include "select/select_dump.h"
#include "shell/front_dump.h"
#include "shell/splash_layout.h"

namespace app {

namespace {

using DM = data::DataManager;

// The one builder here that reads the catalogue. It is dereferenced without a test, so it must be
// set before the splash is built, though SceneContext starts it as null.
void BuildSplash(engine::Scene& scene, const SceneContext& c) {
    shell::BuildSplash(scene, *c.catalogue, c.services);
}
void DumpSplash(engine::World& world, nlohmann::json& j) {
    if (nlohmann::json s = shell::DumpSplash(world); !s.is_null()) j["splash"] = s;
}

void BuildTitle(engine::Scene& scene, const SceneContext& c) {
    shell::BuildTitle(scene, c.services, c.links);
}
void DumpTitle(engine::World& world, nlohmann::json& j) {
    if (nlohmann::json t = shell::DumpTitle(world); !t.is_null()) j["title"] = t;
}

void BuildCharacterSelect(engine::Scene& scene, const SceneContext& c) {
    charselect::BuildCharacterSelect(scene, c.services);
}
// The two parts are looked up separately, so either key can be present without the other.
void DumpCharacterSelect(engine::World& world, nlohmann::json& j) {
    if (engine::GameObject* go = world.Find("CharacterSelect"))
        if (auto* screen = go->GetComponent<charselect::CharacterSelect>())
            j["characterSelect"] = charselect::DumpState(*screen);
    if (const auto* panel = world.FindObjectOfType<photo::ImportPanel>(true))
        j["photoImport"] = photo::DumpImport(*panel);
}

// The dress-up screen, with photo mode attached to it.
void BuildMainGame(engine::Scene& scene, const SceneContext& c) {
    // One value serves both calls below, so the dress-up screen and photo mode get the same clock.
    // Without photo services, a default-made set stands in.
    const photo::PhotoServices photo = c.photo ? *c.photo : photo::PhotoServices{};
    photo::AttachPhotoMode(dressup::BuildMainGame(scene, photo.clock, c.stylist), photo);
}
void DumpMainGame(engine::World& world, nlohmann::json& j) {
    if (nlohmann::json screen = dressup::DumpScreen(world); !screen.is_null())
        j["dressup"] = std::move(screen);
    if (const auto* share = world.FindObjectOfType<photo::ScreenShare>())
        j["photo"] = photo::DumpPhoto(*share);
}

constexpr SceneEntry kScenes[] = {
    {"Splash", DM::Splash, BuildSplash, DumpSplash},
    {"Title", DM::Title, BuildTitle, DumpTitle},
    {"CharacterSelect", DM::CharacterSelect, BuildCharacterSelect, DumpCharacterSelect},
    {"MainGame", DM::MainGame, BuildMainGame, DumpMainGame},
};

}  // namespace

std::span<const SceneEntry> GameScenes() { return kScenes; }

// Matches the whole name, case included. The pointer leads into the constant table, so it stays
// valid for the whole run.
const SceneEntry* FindGameScene(std::string_view name) {
    for (const SceneEntry& e : kScenes)
        if (name == e.name) return &e;
    return nullptr;
}

// Leaving out the first entry gives Title 0, CharacterSelect 1 and MainGame 2.
std::vector<std::string> NumberedScenes() {
    std::vector<std::string> names;
    for (const SceneEntry& e : GameScenes().subspan(1)) names.emplace_back(e.name);
    return names;
}

void RegisterGameScenes(engine::World& world, const SceneContext& context) {
    // Each builder keeps its own copy of the context, because it runs after this call, when the
    // caller's may be gone: RegisterScenes passes a temporary.
    for (const SceneEntry& e : kScenes)
        world.RegisterScene(e.name,
                            [context, build = e.build](engine::Scene& scene) { build(scene, context); });
    world.NumberScenes(NumberedScenes());
}

void AddSceneDumpers(engine::Automation& automation) {
    // Every dumper is added once, whichever screen is up.
    for (const SceneEntry& e : kScenes) automation.AddDumper(e.dump);
}

}  // namespace app
