// The scene registry: each screen's name and the layout that builds it.
#include <optional>

#include "app/app.h"
#include "app/viewer.h"
#include "data/data_manager.h"
#include "platform/engine/automation.h"
#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "shell/splash_layout.h"

namespace app {

void RegisterScenes(engine::World& world, AppContext& ctx) {
    world.RegisterScene("Splash", [&ctx](engine::Scene& scene) { shell::BuildSplash(scene, ctx.catalogue); });
    if (!ctx.options.view.empty())
        world.RegisterScene("Viewer", [&ctx](engine::Scene& scene) { BuildViewer(scene, ctx.options.view); });
}

bool OpenSceneDirectly(engine::World& world, const std::string& scene, int slot, std::string& error) {
    if (!world.HasScene(scene)) {
        error = "--scene: no scene named \"" + scene + "\"";
        return false;
    }
    if (data::DataManager* dm = data::DataManager::instance) {
        if (slot >= dm->characterSlotLimit) {
            error = "--slot must be below " + std::to_string(dm->characterSlotLimit);
            return false;
        }
        dm->characterSlot = slot;
    }
    world.LoadScene(scene);
    return true;
}

namespace {
// World objects are pointed at through their touch area, else their picture.
std::optional<engine::Vec2> LocateWorldObject(engine::World& world, engine::GameObject& go) {
    render::Camera* cam = nullptr;
    for (engine::Component* c : world.CollectComponents())
        if (auto* k = dynamic_cast<render::Camera*>(c); k && (!cam || k->depth < cam->depth)) cam = k;
    if (!cam) return std::nullopt;
    const engine::Affine2 m = go.transform().WorldMatrix();
    if (auto* col = go.GetComponent<render::BoxCollider2D>()) return cam->WorldToScreenPoint(m.Apply(col->offset));
    if (auto* sr = go.GetComponent<render::SpriteRenderer>(); sr && sr->sprite) {
        const engine::Vec2 size = sr->sprite->WorldSize();
        const engine::Vec2 centre{(0.5f - sr->sprite->pivot.x) * size.x, (0.5f - sr->sprite->pivot.y) * size.y};
        return cam->WorldToScreenPoint(m.Apply(centre));
    }
    return std::nullopt;
}
}  // namespace

void RegisterAutomation(engine::Automation& automation) {
    automation.AddLocator([&automation](engine::GameObject& go) -> std::optional<engine::Vec2> {
        if (!go.activeInHierarchy()) return std::nullopt;
        return LocateWorldObject(go.world(), go);
    });
    automation.AddDumper([](engine::World& world, nlohmann::json& j) {
        if (!world.hasPrefs()) return;
        nlohmann::json prefs = nlohmann::json::object();
        world.prefs().ForEach([&](std::string_view key, bool isInt, int32_t number, std::string_view text) {
            if (isInt)
                prefs[std::string(key)] = number;
            else
                prefs[std::string(key)] = std::string(text);
        });
        j["prefs"] = prefs;
    });
}

}  // namespace app
