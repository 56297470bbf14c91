/*
 * Looks up setup data by linear search, where the first match wins and a miss gives -1, null or
 * the default mix.
 */
#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

int SkeletonData::FindBone(std::string_view name) const {
    for (const BoneData& b : bones) {
        if (b.name == name) return b.index;
    }
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (const SlotData& s : slots) {
        if (s.name == name) return s.index;
    }
    return -1;
}

std::shared_ptr<const Skin> SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& skin : skins) {
        if (skin->Name() == name) return skin;
    }
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& a : animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// Pairs match by animation address and direction, so a duration for A to B does not apply to B to
// A, which falls back to defaultMix.
float SkeletonData::MixDuration(const Animation* from, const Animation* to) const {
    for (const MixPair& p : mixPairs) {
        if (p.from == from && p.to == to) return p.duration;
    }
    return defaultMix;
}

}  // namespace skeleton
