#pragma once
// Whole-file reads for everything that comes from outside the program (pack files, scripts). A size is
// only trusted once it is the size of a regular file and within a stated limit, so a folder where a
// file should be, a device node or a file that claims gigabytes is refused before anything is
// allocated for it.
#include <cstdint>
#include <string>

namespace engine {

// The largest single file the game reads whole: long music clips are the biggest pack files.
inline constexpr uint64_t kMaxReadFileBytes = uint64_t(128) << 20;

// What the file system says about `path` before it is opened: false, with why, for a folder, a device
// or a file above `maxBytes`. A path the file system does not know (an APK asset) passes.
bool CheckFileBeforeRead(const std::string& path, std::string* error, uint64_t maxBytes = kMaxReadFileBytes);

// Reads `path` into `out`: a file on the file system is opened without waiting and read only when it
// is a regular file (a FIFO is refused at once, never waited on); a path the file system does not
// know goes to SDL_RWops, which also reads from an Android APK. On failure
// `error` says why in a few words ("is a folder, not a file", "is 300 MB, more than the 128 MB a
// file may be") and `out` is left empty.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr,
                   uint64_t maxBytes = kMaxReadFileBytes);

}  // namespace engine
