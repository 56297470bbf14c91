#pragma once
// Reads skeleton data from our JSON format (docs/skeleton-format.md).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.h"
#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

// Turns an attachment's `path` into a sprite; none when there is no such sprite. Called once per
// distinct path during the load, on the loading thread.
using SpriteResolver = std::function<render::SpriteHandle(std::string_view path)>;

struct LoadResult {
    std::shared_ptr<const SkeletonData> data;  // none when the file is broken
    // When broken: one line naming the file, the JSON path (or line and column for bad JSON) and
    // what was expected, e.g. `character.json: slots[12].bone: no bone named "arm_L"`.
    std::string error;
    std::vector<std::string> missingSprites;  // attachment paths the resolver found no sprite for

    explicit operator bool() const { return data != nullptr; }
};

// Never throws; any broken input gives an error. `fileName` only names the file in messages.
LoadResult LoadSkeletonData(std::string_view json, std::string_view fileName, const SpriteResolver& sprites);
// Reads the file through SDL_RWops (so it also works from an Android APK).
LoadResult LoadSkeletonFile(const std::string& path, const SpriteResolver& sprites);

}  // namespace skeleton
