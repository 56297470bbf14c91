#pragma once
// The character's animations: the breathing idle loop, the five tap poses and the held poses the
// Pose table picks frames from; and the title character's loop.
#include <map>
#include <string>

#include "character_skeleton.h"

namespace contentgen::character {

// "idle", "pose1".."pose5" and the held-pose animations (each one second long, with a distinct
// key pose at frames 0, 15 and 30).
std::map<std::string, Animation> CharacterAnimations(const Rig& rig);
// "idle_02" (looping) and "idle".
std::map<std::string, Animation> TitleAnimations(const Rig& rig);

}  // namespace contentgen::character
