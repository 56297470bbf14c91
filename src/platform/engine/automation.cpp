#include "platform/engine/automation.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/file_read.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"

namespace engine {

namespace {
const std::vector<std::pair<std::string, int>> kArity = {
    // op, minimum arguments (a point is one object path or two numbers)
    {"frames", 1}, {"seconds", 1}, {"tap", 1},   {"down", 1}, {"up", 1},      {"move", 1},
    {"drag", 2},   {"back", 0},    {"shot", 1},  {"dump", 1}, {"quit", 0},    {"reveal", 1},
    {"echo", 0},   {"wheel", 2},   {"pinch", 3}, {"drop", 1}, {"suspend", 0},
};

// A script waits at most ten minutes of frames at a time, and a drag lasts at most a minute: enough
// for any test, and a typo like "frames 2147483647" fails at once instead of hanging or exhausting
// memory with scheduled moves.
constexpr int kMaxWaitFrames = 36000;
constexpr int kMaxDragFrames = 3600;
constexpr double kMaxWaitSeconds = 600;

// A whole decimal number within lo..hi, nothing else on the word.
bool ParseCount(const std::string& s, int lo, int hi, int& out) {
    char* end = nullptr;
    // strtol clamps a number that is too large and tells of it only through errno, which it never
    // resets, so an older error has to be cleared first.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || !end || *end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

// What a message shows of what was read: control bytes (a NUL would cut the message) as \xNN.
std::string Shown(std::string_view s) {
    std::string out;
    for (const char ch : s) {
        // Where char is signed, a byte from 0x80 up would be negative without the cast and would
        // count as a control byte below.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

// Length of the well-formed UTF-8 sequence at s[i], 0 when the bytes there are not one.
size_t Utf8SequenceAt(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c == 0xE0)
        n = 3, lo = 0xA0;
    else if (c == 0xED)
        n = 3, hi = 0x9F;  // no surrogates
    else if (c >= 0xE1 && c <= 0xEF)
        n = 3;
    else if (c == 0xF0)
        n = 4, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3)
        n = 4;
    else if (c == 0xF4)
        n = 4, hi = 0x8F;
    else
        return 0;
    if (i + n > s.size() || b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string EscapeInvalidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (const size_t n = Utf8SequenceAt(s, i)) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(s[i]));
            out += hex;
            // Only the one bad byte is passed over, so a good character right behind it survives:
            // the bytes E2 41 become \xE2 followed by A.
            ++i;
        }
    }
    return out;
}

namespace {

bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8SequenceAt(s, i);
        if (!n) return false;
        i += n;
    }
    return true;
}

// JSON text is UTF-8: a stored key, a value or a toast in bytes that are not is written with those
// bytes as \xNN, so the dump always completes and still shows what was there.
void EscapeTree(nlohmann::json& j) {
    if (j.is_string()) {
        auto& s = j.get_ref<std::string&>();
        if (!IsUtf8(s)) s = EscapeInvalidUtf8(s);
    } else if (j.is_array()) {
        for (auto& e : j) EscapeTree(e);
    } else if (j.is_object()) {
        bool keysSound = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            keysSound = keysSound && IsUtf8(it.key());
            EscapeTree(it.value());
        }
        if (keysSound) return;
        nlohmann::json fixed = nlohmann::json::object();
        for (auto it = j.begin(); it != j.end(); ++it)
            fixed[EscapeInvalidUtf8(it.key())] = std::move(it.value());
        j = std::move(fixed);
    }
}

bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The finite test refuses "inf" and "nan", and also "1e99", which overflows a float to
    // infinity. `out` is written even on failure, so callers must not use it then.
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

// Walks the object's subtree depth first. Inactive objects are included, with their own flag
// rather than the state inherited from parents; destroyed children are left out, and tag,
// components and children appear only when there are some.
nlohmann::json DumpObject(GameObject& go) {
    nlohmann::json j{{"name", go.name}, {"active", go.activeSelf()}};
    if (!go.tag.empty()) j["tag"] = go.tag;
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : go.components()) comps.push_back(c->TypeName());
    if (!comps.empty()) j["components"] = comps;
    nlohmann::json kids = nlohmann::json::array();
    for (Transform* t : go.transform().children())
        if (!t->gameObject()->destroyed()) kids.push_back(DumpObject(*t->gameObject()));
    if (!kids.empty()) j["children"] = kids;
    return j;
}
}  // namespace

Automation::Automation(World& world, render::Graphics* graphics, std::string shotDir)
    : world_(world), graphics_(graphics), shotDir_(std::move(shotDir)) {}

bool Automation::LoadScript(const std::string& path, std::string* error) {
    std::string text, why;
    if (!ReadWholeFile(path, text, &why, kMaxScriptBytes)) {
        if (error) *error = path + ": cannot read the script: " + why;
        return false;
    }
    return LoadScriptText(text, path, error);
}

bool Automation::LoadScriptText(const std::string& text, const std::string& name, std::string* error) {
    scriptName_ = name;
    // An editor's UTF-8 byte-order mark is not part of the first command.
    std::string_view body = text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    std::istringstream in{std::string(body)};
    std::string line;
    int n = 0;
    const auto fail = [&](const std::string& what) {
        if (error) *error = name + ":" + std::to_string(n) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        Command c;
        c.line = n;
        if (!(ls >> c.op)) continue;
        for (std::string a; ls >> a;) c.args.push_back(a);
        auto it = std::find_if(kArity.begin(), kArity.end(), [&](auto& p) { return p.first == c.op; });
        if (it == kArity.end()) return fail("unknown command \"" + Shown(c.op) + "\"");
        if (int(c.args.size()) < it->second)
            return fail("\"" + c.op + "\" needs " + std::to_string(it->second) + " argument(s)");
        int count = 0;
        if (c.op == "frames" && !ParseCount(c.args[0], 0, kMaxWaitFrames, count))
            return fail("frames needs a whole number from 0 to " + std::to_string(kMaxWaitFrames) +
                        ", not \"" + Shown(c.args[0]) + "\"");
        if (c.op == "seconds") {
            float f = 0;
            if (!ParseFloat(c.args[0], f) || f < 0 || f > kMaxWaitSeconds)
                return fail("seconds needs a number from 0 to " + std::to_string(int(kMaxWaitSeconds)) +
                            ", not \"" + Shown(c.args[0]) + "\"");
        }
        if (c.op == "drag") {
            // FROM and TO are each "X Y" or one object path; a word after them is the frame count.
            size_t at = 0;
            int points = 0;
            for (; points < 2 && at < c.args.size(); ++points) {
                float x, y;
                at += at + 1 < c.args.size() && ParseFloat(c.args[at], x) && ParseFloat(c.args[at + 1], y)
                          ? 2
                          : 1;
            }
            if (points < 2) return fail("drag needs two points (each \"X Y\" or an object path)");
            if (at + 1 < c.args.size()) return fail("drag takes two points and a frame count, not more");
            if (at < c.args.size() && !ParseCount(c.args[at], 1, kMaxDragFrames, count))
                return fail("drag's frame count must be a whole number from 1 to " +
                            std::to_string(kMaxDragFrames) + ", not \"" + Shown(c.args[at]) + "\"");
        }
        if (c.op == "pinch") {
            // POINT ("X Y" or an object path), the distances FROM and TO, then the frame count.
            float x, y, gap;
            size_t at = c.args.size() >= 2 && ParseFloat(c.args[0], x) && ParseFloat(c.args[1], y) ? 2 : 1;
            if (at + 2 > c.args.size() || !ParseFloat(c.args[at], gap) || !ParseFloat(c.args[at + 1], gap))
                return fail("pinch needs a point and the distances FROM and TO");
            at += 2;
            if (at + 1 < c.args.size())
                return fail("pinch takes a point, two distances and a frame count, not more");
            if (at < c.args.size() && !ParseCount(c.args[at], 1, kMaxDragFrames, count))
                return fail("pinch's frame count must be a whole number from 1 to " +
                            std::to_string(kMaxDragFrames) + ", not \"" + Shown(c.args[at]) + "\"");
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

void Automation::Fail(const Command& c, const std::string& msg) {
    errors_.push_back(scriptName_ + ":" + std::to_string(c.line) + ": " + msg);
    std::fprintf(stderr, "dressup: %s\n", errors_.back().c_str());
}

std::optional<Vec2> Automation::ScreenPointOf(const std::string& path) const {
    GameObject* go = world_.Find(path);
    // From here the locators are asked in the order they were added, and the first answer wins. An
    // object that none of them can place gives the same empty result as a missing one.
    if (!go) return std::nullopt;
    for (auto& l : locators_)
        if (auto p = l(*go)) return p;
    return std::nullopt;
}

// A point is either "X Y" (numbers) or an object path; `used` tells how many args it took.
std::optional<Vec2> Automation::Point(const Command& c, std::size_t at, std::size_t* used) {
    float x, y;
    // Numbers are tried first, so a word is looked up as an object path unless it and the next
    // word are both numbers.
    if (at + 1 < c.args.size() && ParseFloat(c.args[at], x) && ParseFloat(c.args[at + 1], y)) {
        *used = 2;
        return Vec2{x, y};
    }
    *used = 1;
    if (at >= c.args.size()) return std::nullopt;
    auto p = ScreenPointOf(c.args[at]);
    if (!p) Fail(c, "no visible object \"" + Shown(c.args[at]) + "\" to point at");
    return p;
}

std::string Automation::ShotPath(const std::string& file) const {
    std::filesystem::path p(file);
    if (p.is_relative() && !shotDir_.empty()) p = std::filesystem::path(shotDir_) / p;
    std::error_code ec;
    // A failure to create the folder is not reported here; for shot and dump the write that
    // follows fails and records it.
    std::filesystem::create_directories(p.parent_path(), ec);
    return p.string();
}

void Automation::Execute(const Command& c) {
    using T = InputEvent::Type;
    std::size_t used = 0;
    if (c.op == "frames") {
        int n = 0;
        waitFrames_ = ParseCount(c.args[0], 0, kMaxWaitFrames, n) ? n : 0;
    } else if (c.op == "seconds") {
        float s = 0;
        if (!ParseFloat(c.args[0], s)) return Fail(c, "seconds needs a number");
        waitSeconds_ = s;
    } else if (c.op == "tap") {
        auto p = Point(c, 0, &used);
        if (!p) return;
        world_.QueueInput({T::PointerDown, *p});
        scheduled_.push_back({1, [this, p] { world_.QueueInput({T::PointerUp, *p}); }});
        waitFrames_ = 2;
    } else if (c.op == "down" || c.op == "up") {
        auto p = Point(c, 0, &used);
        if (p) world_.QueueInput({c.op == "down" ? T::PointerDown : T::PointerUp, *p});
    } else if (c.op == "move") {
        auto p = Point(c, 0, &used);
        if (p) world_.QueueInput({T::PointerMove, *p});
    } else if (c.op == "drag") {
        // drag FROM TO [FRAMES]: FROM and TO are "X Y" or an object path.
        auto from = Point(c, 0, &used);
        if (!from) return;
        std::size_t used2 = 0;
        auto to = Point(c, used, &used2);
        if (!to) return;
        int frames = 10;
        if (used + used2 < c.args.size() && !ParseCount(c.args[used + used2], 1, kMaxDragFrames, frames))
            return Fail(
                c, "drag's frame count is not a whole number from 1 to " + std::to_string(kMaxDragFrames));
        world_.QueueInput({T::PointerDown, *from});
        for (int i = 1; i <= frames; ++i) {
            const float t = float(i) / frames;
            const Vec2 p{from->x + (to->x - from->x) * t, from->y + (to->y - from->y) * t};
            scheduled_.push_back({i, [this, p] { world_.QueueInput({T::PointerMove, p}); }});
        }
        const Vec2 end = *to;
        scheduled_.push_back({frames + 1, [this, end] { world_.QueueInput({T::PointerUp, end}); }});
        waitFrames_ = frames + 2;
    } else if (c.op == "wheel") {
        // wheel POINT NOTCHES: the mouse stands at the point and its wheel turns.
        auto p = Point(c, 0, &used);
        if (!p) return;
        float notches = 0;
        if (used >= c.args.size() || !ParseFloat(c.args[used], notches))
            return Fail(c, "wheel needs a number of notches");
        world_.QueueInput({T::PointerMove, *p});
        world_.QueueInput({T::Wheel, *p, 0, notches});
        waitFrames_ = 1;
    } else if (c.op == "pinch") {
        // pinch POINT FROM TO [FRAMES]: two fingers side by side about the point, FROM pixels
        // apart, move to TO pixels apart over FRAMES frames (default 10) and lift.
        auto centre = Point(c, 0, &used);
        if (!centre) return;
        float from = 0, to = 0;
        if (used + 1 >= c.args.size() || !ParseFloat(c.args[used], from) || !ParseFloat(c.args[used + 1], to))
            return Fail(c, "pinch needs the distances FROM and TO");
        int frames = 10;
        if (used + 2 < c.args.size() && !ParseCount(c.args[used + 2], 1, kMaxDragFrames, frames))
            return Fail(
                c, "pinch's frame count is not a whole number from 1 to " + std::to_string(kMaxDragFrames));
        const Vec2 m = *centre;
        auto finger = [m](int id, float gap) { return Vec2{m.x + (id == 1 ? -gap : gap) / 2, m.y}; };
        world_.QueueInput({T::PointerDown, finger(1, from), 1});
        world_.QueueInput({T::PointerDown, finger(2, from), 2});
        for (int i = 1; i <= frames; ++i) {
            const float gap = from + (to - from) * float(i) / float(frames);
            scheduled_.push_back({i, [this, finger, gap] {
                                      world_.QueueInput({T::PointerMove, finger(1, gap), 1});
                                      world_.QueueInput({T::PointerMove, finger(2, gap), 2});
                                  }});
        }
        scheduled_.push_back({frames + 1, [this, finger, to] {
                                  world_.QueueInput({T::PointerUp, finger(1, to), 1});
                                  world_.QueueInput({T::PointerUp, finger(2, to), 2});
                              }});
        waitFrames_ = frames + 2;
    } else if (c.op == "back") {
        world_.QueueInput({T::BackKey, {}});
        waitFrames_ = 1;
    } else if (c.op == "drop") {
        // As the window hands a dropped file over: its full path. Relative paths are the shot dir's.
        world_.QueueInput({.type = T::FileDrop, .position = {}, .path = ShotPath(c.args[0])});
        waitFrames_ = 1;
    } else if (c.op == "shot") {
        const std::string path = ShotPath(c.args[0]);
        // The frame about to be drawn is the one the script has waited for.
        afterFrame_.push_back([this, path, c] {
            if (!graphics_ || !graphics_->SaveFramePng(path)) Fail(c, "cannot write screenshot " + path);
        });
    } else if (c.op == "dump") {
        const std::string path = ShotPath(c.args[0]);
        afterFrame_.push_back([this, path, c] {
            std::ofstream out(path);
            if (!out) return Fail(c, "cannot write " + path);
            out << Dump().dump(2) << "\n";
            if (!out.flush()) Fail(c, "cannot write " + path);
        });
    } else if (c.op == "quit") {
        world_.Quit();
    } else if (c.op == "suspend") {
        // What the platform says when the app goes to the background: a phone's home button, a
        // hidden browser tab, a minimised window.
        world_.Suspend();
        waitFrames_ = 1;
    } else if (c.op == "reveal") {
        revealing_ = c;
        revealFrames_ = 0;
    } else if (c.op == "echo") {
        std::string msg;
        for (auto& a : c.args) msg += (msg.empty() ? "" : " ") + a;
        std::printf("%s\n", msg.c_str());
    }
}

void Automation::BeforeFrame() {
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (--it->first <= 0) {
            auto fn = std::move(it->second);
            it = scheduled_.erase(it);
            fn();
        } else {
            ++it;
        }
    }
    if (revealing_) {
        bool shown = ScreenPointOf(revealing_->args[0]).has_value();
        for (auto& r : revealers_)
            if (!shown) shown = r(world_, revealing_->args[0]);
        if (shown || ++revealFrames_ > 600) {
            if (!shown)
                Fail(*revealing_, world_.Find(revealing_->args[0])
                                      ? "could not scroll \"" + revealing_->args[0] + "\" into view"
                                      : "no object \"" + revealing_->args[0] + "\" to reveal in any list");
            revealing_.reset();
        }
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (waitSeconds_ > 0) {
        waitSeconds_ -= world_.deltaTime() > 0 ? world_.deltaTime() : 1.0 / 60;
        return;
    }
    // Run commands until one asks to wait for frames.
    while (pc_ < commands_.size() && !waiting() && !revealing_) {
        const Command& c = commands_[pc_++];
        Execute(c);
        if (c.op == "shot" || c.op == "dump") break;  // taken after this frame is drawn
    }
}

void Automation::AfterFrame() {
    // These actions must not add to afterFrame_, which would upset this loop; the present ones
    // write a file and record errors.
    for (auto& fn : afterFrame_) fn();
    afterFrame_.clear();
}

nlohmann::json Automation::Dump() const {
    nlohmann::json j;
    j["scene"] = world_.activeScene() ? world_.activeScene()->name() : "";
    j["frame"] = world_.frameCount();
    j["time"] = world_.time();
    nlohmann::json roots = nlohmann::json::array();
    world_.ForEachRoot([&](GameObject& go) { roots.push_back(DumpObject(go)); });
    j["objects"] = roots;
    for (auto& d : dumpers_) d(world_, j);
    // Comes after the dumpers so that their text is repaired too; the JSON library by default
    // throws when it writes out invalid UTF-8.
    EscapeTree(j);
    return j;
}

}  // namespace engine
