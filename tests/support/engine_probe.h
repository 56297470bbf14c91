#pragma once
// Test components that write down every step the engine calls on them, so a test can compare the
// order of events with what the frame loop promises.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace enginetest {

// What happened, in order: "Name.Step" for component steps, free text for anything else.
struct Journal {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    int Count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
    bool Has(const std::string& line) const { return Count(line) > 0; }
    // Position of the first occurrence, or -1.
    int IndexOf(const std::string& line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : int(it - lines.begin());
    }
    // Lines that end in `suffix` (".Awake"), in order.
    std::vector<std::string> EndingIn(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(l);
        return out;
    }
    void Clear() { lines.clear(); }
};

// Logs each step as "<label>.<Step>"; the label is the object's name unless set. Hooks let a test
// act at one point of the lifecycle. Copyable, so it goes along when its object is instantiated.
class Probe : public engine::Cloneable<Probe> {
  public:
    // The journal comes with the constructor so that a creation step run at once is logged too.
    explicit Probe(Journal* j = nullptr) : journal(j) {}

    Journal* journal = nullptr;
    std::string label;
    int value = 0;                       // a plain public field, as layouts fill them
    engine::GameObject* peer = nullptr;  // a reference to another object, as layouts fill them
    bool takesPointer = true;            // pointer callbacks report the event as taken
    bool takesDrag = true;
    int updates = 0;
    engine::Vec2 lastDragDelta, lastPressPosition;

    std::function<void(Probe&)> onAwake, onStart, onUpdate, onPostRender, onDestroy;

    void Awake() override { Step("Awake", onAwake); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Step("Start", onStart); }
    void Update() override {
        ++updates;
        Step("Update", onUpdate);
    }
    void OnPostRender() override { Step("PostRender", onPostRender); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Step("OnDestroy", onDestroy); }

    bool OnPointerDown(const engine::PointerEvent& e) override {
        lastPressPosition = e.pressPosition;
        Log("Down");
        return takesPointer;
    }
    bool OnPointerUp(const engine::PointerEvent&) override {
        Log("Up");
        return takesPointer;
    }
    bool OnPointerClick(const engine::PointerEvent&) override {
        Log("Click");
        return takesPointer;
    }
    bool OnBeginDrag(const engine::PointerEvent&) override {
        Log("BeginDrag");
        return takesDrag;
    }
    void OnDrag(const engine::PointerEvent& e) override {
        lastDragDelta = e.delta;
        Log("Drag");
    }
    void OnEndDrag(const engine::PointerEvent&) override { Log("EndDrag"); }

    const char* TypeName() const override { return "Probe"; }

    void Log(const std::string& step) const {
        if (journal) journal->Add((label.empty() ? gameObject()->name : label) + "." + step);
    }

  private:
    void Step(const char* step, const std::function<void(Probe&)>& hook) {
        Log(step);
        if (hook) hook(*this);
    }
};

// Logs the drawing steps of the frame ("RenderWorld", "RenderOverlay", "Present") without drawing.
struct RecordingPresenter : engine::FramePresenter {
    Journal* journal = nullptr;
    void RenderWorld(engine::World&) override { Log("RenderWorld"); }
    void RenderOverlay(engine::World&) override { Log("RenderOverlay"); }
    void Present(engine::World&) override { Log("Present"); }
    void Log(const char* what) {
        if (journal) journal->Add(what);
    }
};

// Makes an object with a Probe that writes into `journal`.
inline Probe* AddProbed(engine::World& world, Journal& journal, std::string name,
                        engine::GameObject* parent = nullptr) {
    engine::GameObject* go = world.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    return go->AddComponent<Probe>(&journal);
}

}  // namespace enginetest
