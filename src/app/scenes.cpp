// Start-up's scenes (the game's screens from the scene registry, and the skeleton viewer) and what
// the automation driver dumps and points with.
#include <algorithm>
#include <optional>

#include "app/app.h"
#include "app/scene_registry.h"
#include "app/viewer.h"
#include "build_config.h"
#include "data/data_manager.h"
#include "data/outfit_record.h"
#include "platform/device/screen.h"
#include "platform/device/url_opener.h"
#include "platform/engine/automation.h"
#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "services/ad_dump.h"
#include "services/services_dump.h"
#include "shell/front_dump.h"
#include "shell/shell_dump.h"

namespace app {

void RegisterScenes(engine::World& world, AppContext& ctx) {
    RegisterGameScenes(world, {.catalogue = &ctx.catalogue,
                               .services = ctx.services,
                               .photo = &ctx.photo,
                               .links = {DRESSUP_LINK_SHORT_VIDEO, DRESSUP_LINK_VIDEO_CHANNEL},
                               .stylist = {.shuffleSeed = ctx.options.shuffleSeed}});
    if (!ctx.options.view.empty())
        world.RegisterScene("Viewer", [&ctx](engine::Scene& scene) { BuildViewer(scene, ctx.options.view); });
}

bool OpenSceneDirectly(engine::World& world, const std::string& scene, int slot, std::string& error) {
    if (!world.HasScene(scene)) {
        error = "--scene: no scene named \"" + scene + "\" (the game's screens:";
        for (const SceneEntry& e : GameScenes()) error += std::string(" ") + e.name;
        error += ")";
        return false;
    }
    if (data::DataManager* dm = data::DataManager::instance) {
        // Only open slots can be dressed; the stored count is bounded as character select bounds it.
        const int open = std::clamp(dm->characterSlotMax, 2, dm->characterSlotLimit);
        if (slot >= open) {
            error = "--slot must be below " + std::to_string(open) + ", the number of open character slots";
            return false;
        }
        dm->characterSlot = slot;
        // The way in through character select brings the slot's layer switches; so does this one.
        if (world.hasPrefs()) data::record::ReadLayerSwitches(world.prefs(), *dm, slot);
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
    if (auto* col = go.GetComponent<render::BoxCollider2D>())
        return cam->WorldToScreenPoint(m.Apply(col->offset));
    if (auto* sr = go.GetComponent<render::SpriteRenderer>(); sr && sr->sprite) {
        const engine::Vec2 size = sr->sprite->WorldSize();
        const engine::Vec2 centre{(0.5f - sr->sprite->pivot.x) * size.x,
                                  (0.5f - sr->sprite->pivot.y) * size.y};
        return cam->WorldToScreenPoint(m.Apply(centre));
    }
    return std::nullopt;
}

// The object itself counts as inside `root`, and a null `go` is inside nothing. The walk goes up
// the parents, so its cost is the depth of the tree and not the number of children.
bool IsSelfOrDescendant(const engine::GameObject* go, const engine::GameObject* root) {
    for (const engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// The part of a UI element's rectangle that is not clipped away by a list or mask around it, in
// canvas units; empty when none of it shows.
ui::Rect VisibleRect(const engine::GameObject& go) {
    ui::Rect r = ui::RectOf(go);
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) {
        const engine::GameObject& p = *t->gameObject();
        if (p.GetComponent<ui::Canvas>()) break;
        for (const auto& c : p.components())
            if (auto* b = dynamic_cast<const ui::UiBehaviour*>(c.get());
                b && b->enabled() && b->ClipsChildren())
                r = r.Intersect(ui::RectOf(p));
    }
    return r;
}

// UI elements are pointed at through the centre of the part of their rectangle that shows.
std::optional<engine::Vec2> LocateUiObject(engine::GameObject& go) {
    // An object without a RectTransform or a canvas gets no answer here, which leaves it to the
    // locator for world objects. A wholly clipped element gets none either, so the pointer is not
    // sent to a spot where something else is drawn.
    if (!go.GetComponent<ui::RectTransform>()) return std::nullopt;
    const ui::Canvas* canvas = go.GetComponentInParent<ui::Canvas>();
    if (!canvas) return std::nullopt;
    const ui::Rect r = VisibleRect(go);
    if (r.empty()) return std::nullopt;
    return canvas->CanvasToScreen(r.center());
}

// Scrolls `list` by the least that shows all of `cell` (or as much as the list can).
void ScrollWhole(ui::ListView& list, const engine::GameObject& cell) {
    const ui::Rect view = ui::RectOf(*list.gameObject());
    const ui::Rect r = ui::RectOf(cell);
    float by = 0;
    if (list.direction == ui::ListDirection::Vertical) {
        if (r.yMax() > view.yMax())
            by = -(r.yMax() - view.yMax());
        else if (r.y < view.y)
            by = view.y - r.y;
    } else {
        if (r.x < view.x)
            by = -(view.x - r.x);
        else if (r.xMax() > view.xMax())
            by = r.xMax() - view.xMax();
    }
    if (by != 0) list.SetScrollPosition(list.scrollPosition() + by);
}

// Looks for the named object through every list on screen, half a viewport at a time; a list that
// does not hold it goes back to where it was.
bool RevealInLists(engine::World& world, const std::string& name) {
    // The lists are gathered as refs before any of them is scrolled, because scrolling can change
    // what is in the world. A ref that has become null by its turn is skipped.
    std::vector<engine::Ref<ui::ListView>> lists;
    for (engine::Component* c : world.CollectComponents())
        if (auto* l = dynamic_cast<ui::ListView*>(c); l && l->isActiveAndEnabled()) lists.emplace_back(l);
    for (auto& ref : lists) {
        ui::ListView* list = ref.get();
        if (!list) continue;
        const float was = list->scrollPosition();
        // Half a viewport per step makes neighbouring views overlap, so a cell cut by the edge of
        // one view shows fully in the next if it is no longer than the step. The floor of 1 keeps
        // the loop moving when the viewport length is 0.
        const float step = std::max(1.f, list->viewportLength() / 2);
        // The end is tested after the search, so a list that cannot scroll is still searched once.
        // With a step of 200 and a maximum of 500 the positions asked for are 0, 200, 400 and 600.
        for (float at = 0;; at += step) {
            list->SetScrollPosition(at);
            // The lookup is repeated after each scroll, since a list may create its cells as they
            // come into view. An object of that name outside this list does not count.
            engine::GameObject* go = world.Find(name);
            if (go && IsSelfOrDescendant(go, list->gameObject())) {
                ScrollWhole(*list, *go);
                return true;
            }
            if (at >= list->maxScrollPosition()) break;
        }
        list->SetScrollPosition(was);
    }
    return false;
}
}  // namespace

void RegisterAutomation(engine::Automation& automation, const device::RecordingUrlOpener* urls) {
    AddSceneDumpers(automation);
    // UI first: it is drawn over the world and takes the pointer first.
    automation.AddLocator([](engine::GameObject& go) -> std::optional<engine::Vec2> {
        if (!go.activeInHierarchy()) return std::nullopt;
        return LocateUiObject(go);
    });
    automation.AddLocator([](engine::GameObject& go) -> std::optional<engine::Vec2> {
        if (!go.activeInHierarchy()) return std::nullopt;
        return LocateWorldObject(go.world(), go);
    });
    automation.AddRevealer(RevealInLists);
    automation.AddDumper([](engine::World& world, nlohmann::json& j) {
        if (nlohmann::json ads = services::DumpAds(world); !ads.is_null()) j["ads"] = ads;
        const device::ScreenInfo screen = device::ScreenOf(world);
        j["device"]["screen"] = {
            {"width", screen.width},
            {"height", screen.height},
            {"safeTop", float(screen.height) - screen.safeArea.y - screen.safeArea.height},
            {"safeBottom", screen.safeArea.y}};
    });
    automation.AddDumper([](engine::World&, nlohmann::json& j) {
        if (nlohmann::json s = shell::DumpSound(); !s.is_null()) j["sound"] = s;
    });
    automation.AddDumper([urls](engine::World&, nlohmann::json& j) {
        if (urls) j["device"]["openedUrls"] = urls->opened();
    });
    automation.AddDumper([](engine::World& world, nlohmann::json& j) {
        if (nlohmann::json shell = shell::DumpShell(world); !shell.is_null()) j["shell"] = shell;
        if (nlohmann::json services = services::DumpServices(world); !services.is_null())
            j["services"] = services;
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
