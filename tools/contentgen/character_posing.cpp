/*
 * Turns skeleton data and a time into one world transform per bone and one attachment name per
 * slot. PoseAt starts from the rig's setup values and, when an animation is named, samples its key
 * tracks through SampleKeys, which eases between neighbouring keys with CurveValue. Bones are
 * resolved in list order, so a parent must stand before its children.
 */
#include "character_posing.h"

#include <stdexcept>

namespace contentgen::character {

namespace {

// One axis of a cubic Bezier running from 0 to 1: the start term is zero and drops out, and the
// end term is just s cubed.
double BezierAxis(double s, double c1, double c2) {
    const double u = 1 - s;
    return 3 * u * u * s * c1 + 3 * u * s * s * c2 + s * s * s;
}

struct Sample {
    double x, y;
};

// An empty track gives `none`, the value that leaves the setup pose unchanged: 0 for offsets, 1
// for scale.
Sample SampleKeys(const std::vector<Key>& keys, double t, Sample none) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return {keys.front().x, keys.front().y};
    if (t >= keys.back().time) return {keys.back().x, keys.back().y};
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        if (t < b.time) {
            // Here a.time <= t < b.time, so the divisor is above zero. Linear keys 10 at 0 s and
            // 20 at 2 s give 12.5 at 0.5 s.
            const double f = CurveValue(a.curve, (t - a.time) / (b.time - a.time));
            return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        }
    }
    return {keys.back().x, keys.back().y};
}

}  // namespace

double CurveValue(const Curve& c, double t) {
    if (c.kind == Curve::Linear) return t;
    if (c.kind == Curve::Stepped) return 0;
    // Bisects for the s whose x equals t, then reads y there. This needs x to rise with s, as it
    // does with both x handles in 0..1.
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (BezierAxis(mid, c.bezier[0], c.bezier[2]) < t ? lo : hi) = mid;
    }
    return BezierAxis((lo + hi) / 2, c.bezier[1], c.bezier[3]);
}

PoseState PoseAt(const SkeletonData& data, const std::string& animation, double time) {
    const Rig& rig = *data.rig;
    const Animation* anim = nullptr;
    if (!animation.empty()) {
        const auto it = data.animations.find(animation);
        if (it == data.animations.end()) throw std::runtime_error("no animation named \"" + animation + "\"");
        anim = &it->second;
    }
    PoseState out;
    out.world.resize(rig.bones.size());
    for (size_t i = 0; i < rig.bones.size(); ++i) {
        const Bone& b = rig.bones[i];
        double x = b.x, y = b.y, rot = b.rotation, sx = 1, sy = 1;
        if (anim) {
            const auto it = anim->bones.find(b.name);
            if (it != anim->bones.end()) {
                rot += SampleKeys(it->second.rotate, time, {0, 0}).x;
                const Sample m = SampleKeys(it->second.translate, time, {0, 0});
                x += m.x;
                y += m.y;
                const Sample s = SampleKeys(it->second.scale, time, {1, 1});
                sx *= s.x;
                sy *= s.y;
            }
        }
        const Xf local = Xf::Make({x, y}, rot, sx, sy);
        out.world[i] = b.parent < 0 ? local : out.world[size_t(b.parent)] * local;
    }
    out.attachment.resize(rig.slots.size());
    for (size_t i = 0; i < rig.slots.size(); ++i) {
        const Slot& s = rig.slots[i];
        out.attachment[i] = s.name;
        if (!anim) continue;
        const auto it = anim->attachments.find(s.name);
        if (it == anim->attachments.end() || it->second.empty()) continue;
        // Before its first key a slot already shows that key's name; after that the last listed
        // key not later than `time` wins, so keys must be in time order.
        out.attachment[i] = it->second.front().name;
        for (const AttachmentKey& k : it->second)
            if (k.time <= time) out.attachment[i] = k.name;
    }
    return out;
}

}  // namespace contentgen::character
