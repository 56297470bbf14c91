#pragma once
// The dress-up screen on the real engine, offscreen: a software-rendered surface, the demo pack's
// resources, an in-memory preference store and a manual clock of 0.01 s a frame (one step of the
// screen's slides per frame). Tests drive it with real pointer events on named objects.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "character/equip_character.h"
#include "character/equip_visual_component.h"
#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "dressup/main_game_layout.h"
#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"

namespace dressup::test {

using DM = data::DataManager;

inline data::Catalogue DemoCatalogue() {
    data::Catalogue c;
    std::vector<std::string> errors;
    EXPECT_TRUE(data::LoadCatalogue(std::filesystem::path(DRESSUP_ASSETS_DIR) / "Catalogue", c, errors))
        << (errors.empty() ? "" : errors.front());
    return c;
}

// Replaces category c's table by `count` free items code+1 ... code+count.
inline void SetItems(data::Catalogue& cat, int c, int count, int adtype = 0) {
    auto& rows = cat.equipTable[size_t(c)].dataArray;
    const int code = cat.codeTable.dataArray[size_t(c)].Id();
    rows.clear();
    for (int i = 1; i <= count; ++i) rows.emplace_back(code + i, adtype);
}

class DressupWorld {
  public:
    explicit DressupWorld(data::Catalogue catalogue = DemoCatalogue()) : catalogue_(std::move(catalogue)) {
        std::string error;
        graphics_ = render::Graphics::CreateSurface(&error);
        EXPECT_TRUE(graphics_) << error;
        resources_ = std::make_unique<render::Resources>(DRESSUP_ASSETS_DIR, graphics_.get());
        world_ = std::make_unique<engine::World>(engine::WorldServices{
            .resources = resources_.get(), .prefs = &prefs, .presenter = nullptr, .clock = &clock});
        renderSystem_ = std::make_unique<render::RenderSystem>(*world_, graphics_.get());
        world_->SetPresenter(renderSystem_.get());
        world_->RegisterScene("Boot", [this](engine::Scene& s) {
            auto* dm = s.world().CreateObject("DataManager")->AddComponent<DM>();
            dm->codeTable = catalogue_.codeTable;
            dm->equipTable = catalogue_.equipTable;
        });
        world_->RegisterScene("MainGame", [](engine::Scene& s) { BuildMainGame(s); });
        EXPECT_TRUE(world_->LoadSceneNow("Boot"));
    }
    ~DressupWorld() {
        world_->SetPresenter(nullptr);
        renderSystem_.reset();
        world_.reset();
    }

    // Opens the dress-up screen for `slot` and runs its first frame.
    void Open(int slot = 0) {
        dm()->characterSlot = slot;
        ASSERT_TRUE(world_->LoadSceneNow("MainGame"));
        world_->Step();
        ASSERT_NE(GameManager::instance, nullptr);
    }

    engine::World& world() { return *world_; }
    render::Graphics& graphics() { return *graphics_; }
    DM* dm() { return DM::instance; }
    GameManager& gm() { return *GameManager::instance; }
    character::EquipCharacter& character() { return *gm().equipCharacter; }
    skeleton::SkeletonAnimation& skeleton() {
        return *character().GetComponent<skeleton::SkeletonAnimation>();
    }
    void Frames(int n) { world_->RunFrames(n); }

    // The screen point at the middle of a UI element's visible part, or of a world object's collider.
    std::optional<engine::Vec2> ScreenPointOf(const std::string& name) {
        engine::GameObject* go = world_->Find(name);
        if (!go) return std::nullopt;
        if (go->GetComponent<ui::RectTransform>()) {
            const ui::Canvas* canvas = go->GetComponentInParent<ui::Canvas>();
            ui::Rect r = ui::RectOf(*go);
            for (engine::Transform* t = go->transform().parent(); t && canvas; t = t->parent())
                if (t->gameObject()->GetComponent<ui::ListView>())
                    r = r.Intersect(ui::RectOf(*t->gameObject()));
            if (!canvas || r.empty()) return std::nullopt;
            return canvas->CanvasToScreen(r.center());
        }
        return std::nullopt;
    }
    void Tap(engine::Vec2 p) {
        world_->QueueInput({engine::InputEvent::Type::PointerDown, p});
        world_->Step();
        world_->QueueInput({engine::InputEvent::Type::PointerUp, p});
        world_->Step();
    }
    // Scrolls the lists on screen until the named object shows (whole, where the list allows).
    bool Reveal(const std::string& name) {
        if (ScreenPointOf(name)) return true;
        std::vector<ui::ListView*> lists;
        for (engine::Component* c : world_->CollectComponents())
            if (auto* l = dynamic_cast<ui::ListView*>(c); l && l->isActiveAndEnabled()) lists.push_back(l);
        for (ui::ListView* list : lists) {
            const float was = list->scrollPosition();
            for (float at = 0;; at += list->viewportLength() / 2) {
                list->SetScrollPosition(at);
                engine::GameObject* go = world_->Find(name);
                if (go && go->GetComponentInParent<ui::ListView>() == list) {
                    const ui::Rect view = ui::RectOf(*list->gameObject()), r = ui::RectOf(*go);
                    if (list->direction == ui::ListDirection::Horizontal && r.xMax() > view.xMax())
                        list->SetScrollPosition(list->scrollPosition() + r.xMax() - view.xMax());
                    if (list->direction == ui::ListDirection::Vertical && r.y < view.y)
                        list->SetScrollPosition(list->scrollPosition() + view.y - r.y);
                    return true;
                }
                if (at >= list->maxScrollPosition()) break;
            }
            list->SetScrollPosition(was);
        }
        return false;
    }
    // Taps a named object, scrolling it into view first; fails the test when it is not there.
    bool Tap(const std::string& name) {
        Reveal(name);
        const auto p = ScreenPointOf(name);
        EXPECT_TRUE(p) << "no visible \"" << name << "\" to tap";
        if (!p) return false;
        Tap(*p);
        return true;
    }
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
        using T = engine::InputEvent::Type;
        world_->QueueInput({T::PointerDown, from});
        world_->Step();
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            world_->QueueInput(
                {T::PointerMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
            world_->Step();
        }
        world_->QueueInput({T::PointerUp, to});
        world_->Step();
    }
    void BackKey() {
        world_->QueueInput({engine::InputEvent::Type::BackKey, {}});
        world_->Step();
    }

    // What each skeleton slot shows: slot name -> sprite path ("" for an attachment without one).
    // An empty slot is absent, and so is one that shows the pack's transparent placeholder (the
    // template skin's stand-in for the slots that start empty): both draw nothing.
    std::map<std::string, std::string> Look() {
        std::map<std::string, std::string> out;
        for (const skeleton::Slot& s : skeleton().skeleton().Slots()) {
            if (!s.attachment) continue;
            const std::string sprite = s.attachment->sprite ? s.attachment->sprite->name : "";
            if (sprite != kPlaceholder) out[s.data->name] = sprite;
        }
        return out;
    }
    static constexpr const char* kPlaceholder = "Skeletons/character/empty";
    std::string SpriteIn(const std::string& slot) {
        const auto look = Look();
        auto it = look.find(slot);
        return it == look.end() ? "<empty>" : it->second;
    }
    std::string Background() {
        auto* sr = gm().bgObject->GetComponent<render::SpriteRenderer>();
        return sr && sr->sprite ? sr->sprite->name : "";
    }
    int StickerCount() {
        int n = 0;
        for (engine::Transform* t : gm().accessoryTransform->children()) n += !t->gameObject()->destroyed();
        return n;
    }
    int Code(int c) { return dm()->equipCode[size_t(c)]; }
    std::string Key(int slot, int c) { return std::to_string(slot) + "_" + std::to_string(Code(c)); }

    store::PrefStore prefs;  // in memory
    engine::FixedClock clock{0.01};

  private:
    data::Catalogue catalogue_;
    std::unique_ptr<render::Graphics> graphics_;
    std::unique_ptr<render::Resources> resources_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<render::RenderSystem> renderSystem_;
};

}  // namespace dressup::test
