#pragma once
// Keyframed animations: bone rotate / translate / scale and slot attachment / colour timelines.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace skeleton {

class Skeleton;

// How a value travels from one key to the next.
struct Curve {
    enum class Kind : uint8_t { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    // Bezier control points on normalised time (x, kept in 0..1) and value (y, may overshoot);
    // the curve runs from (0, 0) to (1, 1) as CSS cubic-bezier() does.
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve Bezier(float cx1, float cy1, float cx2, float cy2) {
        return {Kind::Bezier, cx1, cy1, cx2, cy2};
    }
    // Fraction of the way from the earlier key's value to the next one at segment time t (0..1).
    float Evaluate(float t) const;
};

// Key times, strictly ascending, with the curve that leaves each key.
struct KeyTimes {
    std::vector<float> times;
    std::vector<Curve> curves;

    // The key at or before `time` (0 before the first key) and the curve fraction toward the next
    // key (0 at or past the last key).
    struct Position {
        size_t key;
        float fraction;
    };
    Position Locate(float time) const;
};

struct BoneTimeline {
    enum class Property : uint8_t { Rotate, Translate, Scale };
    Property property = Property::Rotate;
    int bone = 0;
    KeyTimes keys;
    std::vector<engine::Vec2> values;  // rotate keeps its degrees in x

    engine::Vec2 Sample(float time) const;
};

struct ColorTimeline {
    int slot = 0;
    KeyTimes keys;
    std::vector<engine::Color> values;

    engine::Color Sample(float time) const;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;  // empty: the slot shows nothing from that key on

    const std::string& Sample(float time) const;
};

// One animated property of a skeleton, used to find what two animations have in common.
enum class PropertyKind : uint8_t { BoneRotate, BoneTranslate, BoneScale, SlotColor, SlotAttachment };
inline uint32_t PropertyId(PropertyKind kind, int index) { return uint32_t(kind) << 24 | uint32_t(index); }

struct Animation {
    std::string name;
    float duration = 0;  // seconds: the last key time of all timelines
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    std::vector<uint32_t> properties;  // sorted PropertyIds of every timeline; call Index() after building

    void Index();
    bool Keys(uint32_t propertyId) const;

    // Poses `skeleton` at `time` (seconds into the animation). Every bone and colour value moves
    // from what the skeleton holds toward the animation's value by `alpha` (1 = exactly the
    // animation's value). With `keepFull`, timeline i of the bone timelines and then of the
    // colour timelines uses alpha 1 where keepFull[i] is set. Attachment timelines are discrete
    // and run only when `attachments` is set.
    void Apply(Skeleton& skeleton, float time, float alpha, const std::vector<uint8_t>* keepFull = nullptr,
               bool attachments = true) const;
};

}  // namespace skeleton
