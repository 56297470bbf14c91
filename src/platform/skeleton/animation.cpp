/*
 * Samples keyframed timelines at a given time and blends the results into a skeleton's bones and
 * slots. A time is located between two keys, the curve of the earlier key turns the position in
 * that segment into a fraction, and the two key values are mixed by it. Bone and colour values
 * then move from what the skeleton holds by a weight, while attachments switch outright. Index
 * must run once the timelines are built, since Keys searches the sorted list it makes.
 */
#include "platform/skeleton/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/skeleton.h"

namespace skeleton {

namespace {

// One coordinate of a cubic bezier from 0 to 1 with inner control values p1, p2.
float BezierAt(float s, float p1, float p2) {
    const float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

float BezierSlope(float s, float p1, float p2) {
    const float u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

// The curve parameter whose x is t. x(s) is monotonic for control x values in 0..1, so Newton
// from s = t converges in a few steps; bisection takes over where the slope flattens.
float SolveBezierX(float t, float cx1, float cx2) {
    float s = t;
    for (int i = 0; i < 8; ++i) {
        const float err = BezierAt(s, cx1, cx2) - t;
        if (std::fabs(err) < 1e-6f) return s;
        const float slope = BezierSlope(s, cx1, cx2);
        if (std::fabs(slope) < 1e-6f) break;
        s -= err / slope;
        // Outside 0..1 the cubic is no longer sure to rise, so the guess is dropped and bisection
        // starts afresh.
        if (s < 0 || s > 1) break;
    }
    float lo = 0, hi = 1;
    s = t;
    for (int i = 0; i < 30; ++i) {
        const float x = BezierAt(s, cx1, cx2);
        if (std::fabs(x - t) < 1e-6f) break;
        (x < t ? lo : hi) = s;
        // lo stays where x is below t and hi where it is not; the first probe is t itself, later
        // ones the middle, and 30 rounds bound the work.
        s = (lo + hi) * 0.5f;
    }
    return s;
}

float Lerp(float a, float b, float f) { return a + (b - a) * f; }

// Moves `value` toward `target` by alpha; exact at alpha 1 so held frames are what the file says.
void Blend(float& value, float target, float alpha) {
    value = alpha >= 1 ? target : value + (target - value) * alpha;
}

// Angles blend the short way round, so a cross-fade never spins a bone.
void BlendAngle(float& value, float target, float alpha) {
    if (alpha >= 1) {
        value = target;
        return;
    }
    // fmod keeps the sign and leaves less than a full turn. From 350 to 10 the difference is -340,
    // which becomes 20, so alpha 0.5 gives 360; the result is not wrapped back.
    float diff = std::fmod(target - value, 360.f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    value += diff * alpha;
}

}  // namespace

float Curve::Evaluate(float t) const {
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return t >= 1 ? 1.f : 0.f;
        case Kind::Bezier:
            break;
    }
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return BezierAt(SolveBezierX(t, cx1, cx2), cy1, cy2);
}

KeyTimes::Position KeyTimes::Locate(float time) const {
    // Empty times also give key 0, so the Sample methods still need at least one value.
    if (times.empty() || time <= times.front()) return {0, 0};
    if (time >= times.back()) return {times.size() - 1, 0};
    // The time now lies strictly between the first and last key, so next is valid and has a key
    // before it. With times 0, 1, 3 and time 2, next is 2, key is 1 and t is (2 - 1) / (3 - 1) =
    // 0.5.
    const size_t next = size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const size_t key = next - 1;
    const float t = (time - times[key]) / (times[next] - times[key]);
    return {key, curves[key].Evaluate(t)};
}

engine::Vec2 BoneTimeline::Sample(float time) const {
    const KeyTimes::Position p = keys.Locate(time);
    const engine::Vec2 a = values[p.key];
    // Returning here also keeps the last key from reading a value past the end.
    if (p.fraction == 0) return a;
    const engine::Vec2 b = values[p.key + 1];
    return {Lerp(a.x, b.x, p.fraction), Lerp(a.y, b.y, p.fraction)};
}

engine::Color ColorTimeline::Sample(float time) const {
    const KeyTimes::Position p = keys.Locate(time);
    const engine::Color a = values[p.key];
    if (p.fraction == 0) return a;
    const engine::Color b = values[p.key + 1];
    return {Lerp(a.r, b.r, p.fraction), Lerp(a.g, b.g, p.fraction), Lerp(a.b, b.b, p.fraction),
            Lerp(a.a, b.a, p.fraction)};
}

const std::string& AttachmentTimeline::Sample(float time) const {
    // Takes the last key at or before the time; ahead of the first key its name is used already.
    const size_t next = size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    return names[next == 0 ? 0 : next - 1];
}

void Animation::Index() {
    properties.clear();
    for (const BoneTimeline& t : bones) {
        const PropertyKind kind = t.property == BoneTimeline::Property::Rotate ? PropertyKind::BoneRotate
                                  : t.property == BoneTimeline::Property::Translate
                                      ? PropertyKind::BoneTranslate
                                      : PropertyKind::BoneScale;
        properties.push_back(PropertyId(kind, t.bone));
    }
    for (const ColorTimeline& t : colors) properties.push_back(PropertyId(PropertyKind::SlotColor, t.slot));
    for (const AttachmentTimeline& t : attachments) {
        properties.push_back(PropertyId(PropertyKind::SlotAttachment, t.slot));
    }
    std::sort(properties.begin(), properties.end());
    // unique only drops equal neighbours, so the sort has to come first.
    properties.erase(std::unique(properties.begin(), properties.end()), properties.end());
}

bool Animation::Keys(uint32_t propertyId) const {
    return std::binary_search(properties.begin(), properties.end(), propertyId);
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha, const std::vector<uint8_t>* keepFull,
                      bool applyAttachments) const {
    std::vector<Bone>& boneList = skeleton.Bones();
    size_t i = 0;
    // The counter i runs on from bones to colours, so it must advance even for timelines skipped
    // at zero weight, or keepFull would be read at the wrong index.
    auto weight = [&](size_t timeline) { return keepFull && (*keepFull)[timeline] ? 1.f : alpha; };
    for (const BoneTimeline& t : bones) {
        const float w = weight(i++);
        if (w <= 0) continue;
        Bone& bone = boneList[size_t(t.bone)];
        const BoneData& setup = *bone.data;
        const engine::Vec2 v = t.Sample(time);
        switch (t.property) {
            case BoneTimeline::Property::Rotate:
                // Keys are relative to the setup pose: rotation and translation add, scale
                // multiplies. A setup rotation of 30 with a key of 15 aims for 45.
                BlendAngle(bone.rotation, setup.rotation + v.x, w);
                break;
            case BoneTimeline::Property::Translate:
                Blend(bone.x, setup.x + v.x, w);
                Blend(bone.y, setup.y + v.y, w);
                break;
            case BoneTimeline::Property::Scale:
                Blend(bone.scaleX, setup.scaleX * v.x, w);
                Blend(bone.scaleY, setup.scaleY * v.y, w);
                break;
        }
    }
    std::vector<Slot>& slotList = skeleton.Slots();
    for (const ColorTimeline& t : colors) {
        const float w = weight(i++);
        if (w <= 0) continue;
        engine::Color& c = slotList[size_t(t.slot)].color;
        const engine::Color v = t.Sample(time);
        Blend(c.r, v.r, w);
        Blend(c.g, v.g, w);
        Blend(c.b, v.b, w);
        Blend(c.a, v.a, w);
    }
    if (!applyAttachments) return;
    for (const AttachmentTimeline& t : attachments) {
        Slot& slot = slotList[size_t(t.slot)];
        const std::string& name = t.Sample(time);
        const std::shared_ptr<const Attachment>* found =
            name.empty() ? nullptr : skeleton.FindAttachment(t.slot, name);
        // An empty name and one the skeleton does not find both leave the slot without an
        // attachment.
        if (!found) {
            slot.attachment.reset();
        } else if (slot.attachment != *found) {
            slot.attachment = *found;
        }
    }
}

}  // namespace skeleton
