#pragma once
// Poses the generator's own skeleton data at a moment of an animation, the way the game's runtime
// reads the same file: for the previews and for the pose icons.
#include <optional>
#include <string>
#include <vector>

#include "character_skeleton.h"

namespace contentgen::character {

struct PoseState {
    std::vector<Xf> world;                               // per bone
    std::vector<std::optional<std::string>> attachment;  // per slot; none = empty
};

// `animation` empty = the setup pose. Times past the end hold the last key.
PoseState PoseAt(const SkeletonData& data, const std::string& animation, double time);

// The value of a curve segment at fraction t (0..1) of the way through it.
double CurveValue(const Curve& c, double t);

}  // namespace contentgen::character
