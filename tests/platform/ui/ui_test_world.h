#pragma once
// A world with one canvas, the manual clock and helpers that drive it with real input events.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace ui::test {

// A rectangle equal to `want` in every field, each named in a failure.
inline void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

struct UiWorld {
    engine::FixedClock clock{1.0 / 60};
    engine::World world;
    engine::GameObject* canvasGo = nullptr;
    Canvas* canvas = nullptr;

    explicit UiWorld(engine::WorldServices services = {}) : world(WithClock(services, &clock)) {
        canvasGo = world.CreateObject("Canvas");
        canvas = canvasGo->AddComponent<Canvas>();
    }

    static engine::WorldServices WithClock(engine::WorldServices s, engine::Clock* c) {
        s.clock = c;
        return s;
    }

    // An element pinned by its bottom-left corner at (x, y) canvas units, w x h.
    engine::GameObject* Box(const char* name, float x, float y, float w, float h,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* go = world.CreateObject(name, &(parent ? parent : canvasGo)->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return go;
    }

    // Canvas point -> screen point (y down); the canvas has scale 1 unless a test adds a scaler.
    engine::Vec2 Screen(float cx, float cy) const { return canvas->CanvasToScreen({cx, cy}); }

    void Input(engine::InputEvent::Type type, engine::Vec2 screen) { world.QueueInput({type, screen}); }
    void Down(engine::Vec2 s) { Input(engine::InputEvent::Type::PointerDown, s), world.Step(); }
    void Move(engine::Vec2 s) { Input(engine::InputEvent::Type::PointerMove, s), world.Step(); }
    void Up(engine::Vec2 s) { Input(engine::InputEvent::Type::PointerUp, s), world.Step(); }
    void Tap(engine::Vec2 s) { Down(s), Up(s); }
    // Press, move through the points one frame each, release at the last one.
    void Drag(engine::Vec2 from, std::initializer_list<engine::Vec2> path) {
        Down(from);
        engine::Vec2 last = from;
        for (engine::Vec2 p : path) Move(last = p);
        Up(last);
    }
};

}  // namespace ui::test
