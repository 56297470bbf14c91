#pragma once
// Small helpers the checker's stages share; not part of its public face.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "check_pack.h"
#include "platform/render/texture_file.h"

namespace check {

inline std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

inline std::string CategoryName(int category) { return std::string(data::kCategoryNames[size_t(category)]); }

// "Sprites/1001", "Sprites/1001_2".
inline std::string SpritePath(int32_t id) { return "Sprites/" + std::to_string(id); }
inline std::string SpritePath(int32_t id, int n) { return SpritePath(id) + "_" + std::to_string(n); }

// Reports a picture the game asks for at `resourcePath` when it is missing or does not read; `role`
// says who asks ("Shirt item 10003 part 5"). True when the picture is there.
bool RequirePicture(Pack& pack, Report& report, const std::string& resourcePath, const std::string& role);

// The pixels of a picture the pack holds (loose or archived, .tex or PNG); nullopt when it does not decode.
std::optional<render::TexImage> DecodePicture(Pack& pack, const Picture& p);

// Loads a skeleton file of the pack, reporting a missing or broken file (none then) and every
// attachment sprite it lacks. `role` says what the skeleton is for.
std::shared_ptr<const skeleton::SkeletonData> LoadSkeleton(Pack& pack, Report& report,
                                                           const std::string& relPath,
                                                           const std::string& role);

}  // namespace check
