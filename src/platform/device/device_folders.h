#pragma once
// The desktop's folders for what the game writes outside its own data: the cache (temporary photo
// files) and the pictures folder (the gallery). A phone build asks its system for the same two.
#include <filesystem>
#include <string>

namespace device {

// `chosen` when given, else $XDG_CACHE_HOME/<app>, else ~/.cache/<app>; created when missing.
// Empty, with the reason in `error`, when no folder can be made there.
std::filesystem::path CacheFolder(const std::string& app, const std::filesystem::path& chosen,
                                  std::string* error);

// `chosen` when given, else what `xdg-user-dir PICTURES` answers, else $XDG_PICTURES_DIR, else
// ~/Pictures. Not created here: the gallery makes its album folder when it first saves.
std::filesystem::path PicturesFolder(const std::filesystem::path& chosen);

}  // namespace device
