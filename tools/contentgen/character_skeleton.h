#pragma once
// The skeleton as the generator holds it before writing it out in the game's skeleton JSON
// format (docs/skeleton-format.md), and the animation building blocks: whole-body key poses.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "character_rig.h"

namespace contentgen::character {

struct Region {
    std::string path;  // sprite resource path
    Placement place;
    double width = 0, height = 0;
};

struct SkinEntry {
    std::string slot, name;
    Region region;
};

struct Skin {
    std::string name;
    std::vector<SkinEntry> entries;
    const SkinEntry* Find(const std::string& slot, const std::string& name) const;
};

// Interpolation from a key to the next one.
struct Curve {
    enum Kind { Linear, Stepped, Bezier } kind = Linear;
    std::array<double, 4> bezier{};
    static Curve Ease() { return {Bezier, {0.42, 0, 0.58, 1}}; }
    static Curve EaseOut() { return {Bezier, {0.15, 0.6, 0.35, 1}}; }
    static Curve EaseIn() { return {Bezier, {0.6, 0, 0.85, 0.4}}; }
    static Curve Overshoot() { return {Bezier, {0.3, 0, 0.3, 1.35}}; }
};

struct Key {
    double time = 0;
    double x = 0, y = 0;  // rotate uses x as its value
    Curve curve;
};

struct BoneTrack {
    std::vector<Key> rotate, translate, scale;
};

struct AttachmentKey {
    double time = 0;
    std::optional<std::string> name;  // none empties the slot
};

struct Animation {
    std::map<std::string, BoneTrack> bones;
    std::map<std::string, std::vector<AttachmentKey>> attachments;
    double Duration() const;
};

struct SkeletonData {
    std::string name;
    const Rig* rig = nullptr;
    std::map<std::string, std::string> slotColour;  // "#RRGGBBAA"; white when absent
    std::vector<Skin> skins;
    std::map<std::string, Animation> animations;
    double mixDefault = 0.15;

    const Skin* FindSkin(const std::string& name) const;
    std::string ToJson() const;
};

// One bone's offset from the setup pose in a key pose.
struct BonePose {
    double rot = 0, x = 0, y = 0, sx = 1, sy = 1;
};
// A whole-body key pose: the bones it moves and the slots it switches to another attachment.
struct BodyPose {
    std::map<std::string, BonePose> bones;
    std::map<std::string, std::string> attachments;
};
struct KeyPose {
    double time;
    BodyPose pose;
    Curve curve = Curve::Ease();
};
// Keys every bone and slot that any of the key poses touches at every key pose's time, so that
// each key pose is exactly the pose shown at its time; unkeyed values sit at the setup pose.
Animation AnimationFromPoses(const std::vector<KeyPose>& keys);

}  // namespace contentgen::character
