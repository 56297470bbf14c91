#pragma once
// Shared, read-only skeleton data: bones, slots, skins, animations and default mix durations.
// Load it once (skeleton_loader.h) and share it; Skeleton and AnimationState are per character.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/skeleton/animation.h"
#include "platform/skeleton/skin.h"

namespace skeleton {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // always an earlier bone, or -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    engine::Color color;         // setup colour, straight alpha
    std::string attachmentName;  // setup attachment name; empty: the slot starts empty
};

struct MixPair {
    const Animation* from;
    const Animation* to;
    float duration;
};

struct SkeletonData {
    std::string name;
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // setup draw order, back to front
    std::vector<std::shared_ptr<const Skin>> skins;
    std::shared_ptr<const Skin> defaultSkin;  // the skin named "default", if any
    std::vector<Animation> animations;
    float defaultMix = 0;
    std::vector<MixPair> mixPairs;

    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;  // mix pairs point into `animations`
    SkeletonData& operator=(const SkeletonData&) = delete;

    // -1 or none when absent.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    std::shared_ptr<const Skin> FindSkin(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    // Cross-fade for `from` -> `to`: the pair's duration, else the default.
    float MixDuration(const Animation* from, const Animation* to) const;
};

}  // namespace skeleton
