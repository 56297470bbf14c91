#pragma once
// The automation driver: plays a line-based script against the running game through real input
// events (never by calling game code), takes screenshots and writes state dumps. See
// docs/automation.md for the language.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace render {
class Graphics;
}

namespace engine {

class World;
class GameObject;

// `s` with every byte that is not part of well-formed UTF-8 written as the four characters \xNN.
std::string EscapeInvalidUtf8(std::string_view s);

class Automation {
  public:
    // A script is a short text; anything larger is not one.
    static constexpr uint64_t kMaxScriptBytes = uint64_t(1) << 20;

    // Where an object is on screen, if this locator knows (world colliders, UI rects...).
    using Locator = std::function<std::optional<Vec2>(GameObject&)>;
    // Adds a subsystem's state to the dump under its own key.
    using Dumper = std::function<void(World&, nlohmann::json&)>;
    // Scrolls lists until the named object is in view; true once it is (called once per frame).
    using Revealer = std::function<bool(World&, const std::string& name)>;

    Automation(World& world, render::Graphics* graphics, std::string shotDir);

    // Reads a script; false with a message naming the line on a syntax error.
    bool LoadScript(const std::string& path, std::string* error);
    bool LoadScriptText(const std::string& text, const std::string& name, std::string* error);

    void AddLocator(Locator l) { locators_.push_back(std::move(l)); }
    void AddDumper(Dumper d) { dumpers_.push_back(std::move(d)); }
    void AddRevealer(Revealer r) { revealers_.push_back(std::move(r)); }

    // Called by the main loop around each World::Step.
    void BeforeFrame();
    void AfterFrame();
    // A reveal still looking keeps the script going: its failure is the script's, as a tap's is.
    bool finished() const { return pc_ >= commands_.size() && !waiting() && !revealing_; }
    // Errors met while running (an object that could not be found...). The run goes on.
    const std::vector<std::string>& errors() const { return errors_; }

    std::optional<Vec2> ScreenPointOf(const std::string& path) const;
    nlohmann::json Dump() const;

  private:
    struct Command {
        std::string op;
        std::vector<std::string> args;
        int line = 0;
    };
    bool waiting() const { return waitFrames_ > 0 || waitSeconds_ > 0; }
    void Execute(const Command& c);
    std::optional<Vec2> Point(const Command& c, std::size_t at, std::size_t* used);
    void Fail(const Command& c, const std::string& msg);
    std::string ShotPath(const std::string& file) const;

    World& world_;
    render::Graphics* graphics_;
    std::string shotDir_;
    std::string scriptName_;
    std::vector<Command> commands_;
    std::size_t pc_ = 0;
    int waitFrames_ = 0;
    double waitSeconds_ = 0;
    std::vector<std::pair<int, std::function<void()>>> scheduled_;  // frames from now -> action
    std::vector<std::function<void()>> afterFrame_;
    std::optional<Command> revealing_;
    int revealFrames_ = 0;
    std::vector<Locator> locators_;
    std::vector<Dumper> dumpers_;
    std::vector<Revealer> revealers_;
    std::vector<std::string> errors_;
};

}  // namespace engine
