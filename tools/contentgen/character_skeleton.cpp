/*
 * Turns key poses into animation tracks and writes the finished skeleton out as JSON text.
 * AnimationFromPoses splits whole-body poses into separate bone and slot tracks; once those are
 * stored in a SkeletonData, ToJson goes through the bones, slots, skins and animations in turn.
 * Tracks and skin entries are looked up by walking the rig, so the rig sets their order in the
 * output, and names it lacks are left out. Numbers taken from bones, regions and keys are rounded
 * by R on the way.
 */
#include "character_skeleton.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace contentgen::character {

namespace {

using Json = nlohmann::ordered_json;

double R(double v, double unit = 100.0) {
    const double r = std::round(v * unit) / unit;
    return r == 0 ? 0.0 : r;  // no "-0" in the file
}

Json CurveJson(const Curve& c) {
    if (c.kind == Curve::Stepped) return "stepped";
    if (c.kind == Curve::Bezier)
        return Json::array(
            {R(c.bezier[0], 1000), R(c.bezier[1], 1000), R(c.bezier[2], 1000), R(c.bezier[3], 1000)});
    return "linear";
}

Json KeysJson(const std::vector<Key>& keys, bool rotate) {
    Json arr = Json::array();
    for (size_t i = 0; i < keys.size(); ++i) {
        const Key& k = keys[i];
        Json j;
        j["time"] = R(k.time, 1000);
        if (rotate) {
            j["value"] = R(k.x);
        } else {
            j["x"] = R(k.x, 1000);
            j["y"] = R(k.y, 1000);
        }
        // The last key's curve leads nowhere; leave it at the default.
        if (i + 1 < keys.size() && k.curve.kind != Curve::Linear) j["curve"] = CurveJson(k.curve);
        arr.push_back(std::move(j));
    }
    return arr;
}

Json RegionJson(const Region& r) {
    Json j;
    j["type"] = "region";
    j["path"] = r.path;
    j["x"] = R(r.place.x);
    j["y"] = R(r.place.y);
    j["rotation"] = R(r.place.rotation);
    j["width"] = R(r.width);
    j["height"] = R(r.height);
    return j;
}

}  // namespace

// Returns a pointer into entries, which adding entries can invalidate; the first match wins.
const SkinEntry* Skin::Find(const std::string& slot, const std::string& n) const {
    for (const SkinEntry& e : entries)
        if (e.slot == slot && e.name == n) return &e;
    return nullptr;
}

// Reads only the last key of each track, so keys have to be in ascending time order. No keys gives
// 0.
double Animation::Duration() const {
    double d = 0;
    for (const auto& [bone, t] : bones)
        for (const auto* keys : {&t.rotate, &t.translate, &t.scale})
            if (!keys->empty()) d = std::max(d, keys->back().time);
    for (const auto& [slot, keys] : attachments)
        if (!keys.empty()) d = std::max(d, keys.back().time);
    return d;
}

const Skin* SkeletonData::FindSkin(const std::string& n) const {
    for (const Skin& s : skins)
        if (s.name == n) return &s;
    return nullptr;
}

// rig must be set before the call. The ordered JSON type keeps keys in the order they are added
// here.
std::string SkeletonData::ToJson() const {
    Json root;
    root["skeleton"] = {{"name", name}, {"generator", "contentgen character pack"}};

    Json bones = Json::array();
    for (const Bone& b : rig->bones) {
        Json j;
        j["name"] = b.name;
        // A root bone has parent -1 and gets no parent key.
        if (b.parent >= 0) j["parent"] = rig->bones[size_t(b.parent)].name;
        j["x"] = R(b.x);
        j["y"] = R(b.y);
        j["rotation"] = R(b.rotation);
        j["length"] = R(b.length);
        bones.push_back(std::move(j));
    }
    root["bones"] = std::move(bones);

    Json slots = Json::array();
    for (const Slot& s : rig->slots) {
        const auto c = slotColour.find(s.name);
        slots.push_back({{"name", s.name},
                         {"bone", s.bone},
                         {"color", c == slotColour.end() ? std::string("#FFFFFFFF") : c->second},
                         {"attachment", s.name}});
    }
    root["slots"] = std::move(slots);

    Json skinsJson = Json::array();
    for (const Skin& skin : skins) {
        // Two entries with the same slot and name share one key here, and the later one is
        // written.
        Json atts = Json::object();
        // Slots in draw order, so the file reads like the figure from back to front.
        for (const Slot& s : rig->slots)
            for (const SkinEntry& e : skin.entries)
                if (e.slot == s.name) atts[s.name][e.name] = RegionJson(e.region);
        skinsJson.push_back({{"name", skin.name}, {"attachments", std::move(atts)}});
    }
    root["skins"] = std::move(skinsJson);

    Json anims = Json::object();
    for (const auto& [animName, anim] : animations) {
        Json a = Json::object();
        Json bonesJ = Json::object();
        for (const Bone& b : rig->bones) {
            const auto it = anim.bones.find(b.name);
            if (it == anim.bones.end()) continue;
            Json t = Json::object();
            if (!it->second.rotate.empty()) t["rotate"] = KeysJson(it->second.rotate, true);
            if (!it->second.translate.empty()) t["translate"] = KeysJson(it->second.translate, false);
            if (!it->second.scale.empty()) t["scale"] = KeysJson(it->second.scale, false);
            bonesJ[b.name] = std::move(t);
        }
        if (!bonesJ.empty()) a["bones"] = std::move(bonesJ);
        Json slotsJ = Json::object();
        for (const Slot& s : rig->slots) {
            const auto it = anim.attachments.find(s.name);
            if (it == anim.attachments.end()) continue;
            Json keys = Json::array();
            for (const AttachmentKey& k : it->second)
                keys.push_back({{"time", R(k.time, 1000)}, {"name", k.name ? Json(*k.name) : Json(nullptr)}});
            slotsJ[s.name] = {{"attachment", std::move(keys)}};
        }
        if (!slotsJ.empty()) a["slots"] = std::move(slotsJ);
        anims[animName] = std::move(a);
    }
    root["animations"] = std::move(anims);
    root["mix"] = {{"default", mixDefault}, {"pairs", Json::array()}};
    return root.dump(1, '\t') + "\n";
}

// Works in two passes: collect each bone and slot name used by any pose, then build its track
// across all poses. Poses must come in time order, because keys are appended as given.
Animation AnimationFromPoses(const std::vector<KeyPose>& keys) {
    std::set<std::string> boneNames, slotNames;
    for (const KeyPose& k : keys) {
        for (const auto& [b, p] : k.pose.bones) boneNames.insert(b);
        for (const auto& [s, a] : k.pose.attachments) slotNames.insert(s);
    }
    Animation anim;
    for (const std::string& b : boneNames) {
        // A channel is written only if some pose moves it off the setup value, but then it gets a
        // key in every pose. A rot of 10 in the first pose and none in the second gives keys 10
        // and 0, so the bone returns.
        bool rot = false, move = false, scale = false;
        for (const KeyPose& k : keys) {
            const auto it = k.pose.bones.find(b);
            if (it == k.pose.bones.end()) continue;
            rot |= it->second.rot != 0;
            move |= it->second.x != 0 || it->second.y != 0;
            scale |= it->second.sx != 1 || it->second.sy != 1;
        }
        BoneTrack t;
        for (const KeyPose& k : keys) {
            const auto it = k.pose.bones.find(b);
            const BonePose p = it == k.pose.bones.end() ? BonePose{} : it->second;
            if (rot) t.rotate.push_back({k.time, p.rot, 0, k.curve});
            if (move) t.translate.push_back({k.time, p.x, p.y, k.curve});
            if (scale) t.scale.push_back({k.time, p.sx, p.sy, k.curve});
        }
        if (rot || move || scale) anim.bones[b] = std::move(t);
    }
    for (const std::string& s : slotNames) {
        std::vector<AttachmentKey> out;
        for (const KeyPose& k : keys) {
            const auto it = k.pose.attachments.find(s);
            // A pose that does not mention the slot shows the slot's own name, which is its setup
            // attachment.
            const std::string n = it == k.pose.attachments.end() ? s : it->second;
            // Repeats are dropped, since an attachment holds until the next key: a, b, b, a at
            // times 0, 1, 2, 3 leaves keys at 0, 1 and 3. Each key made here has a name, so the
            // dereference is valid.
            if (out.empty() || *out.back().name != n) out.push_back({k.time, n});
        }
        anim.attachments[s] = std::move(out);
    }
    return anim;
}

}  // namespace contentgen::character
