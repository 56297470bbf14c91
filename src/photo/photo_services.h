#pragma once
// The device services photo mode and the photo import work with. Start-up (src/app) or a test
// world owns them and keeps them for the whole run; any may be missing, and photo mode then does
// without (no capture: no picture; no gallery: save does nothing; no share sheet: share does nothing).
#include <filesystem>
#include <string>

namespace device {
class FrameCapture;
class GallerySaver;
class ShareSheet;
class LocalClock;
}  // namespace device

namespace photo {

struct PhotoServices {
    device::FrameCapture* capture = nullptr;
    device::GallerySaver* gallery = nullptr;
    device::ShareSheet* share = nullptr;
    const device::LocalClock* clock = nullptr;
    std::filesystem::path cacheFolder;  // empty: no temporary file, so nothing to share
    // The PNG written a slice of rows a frame on the frame's own thread, not on a worker (always
    // so in a page, which has no threads).
    bool encodeBetweenFrames = false;
    // Under the fixed clock a save or share asked for before the worker has written the file waits
    // for it in that frame, so a scripted run repeats exactly however busy the machine is; a
    // player's game lets frames go by instead.
    bool fileInTheFrame = false;
};

// The game's names for its photo files.
inline constexpr const char* kTempFileName = "dressupTempImage.png";
inline constexpr const char* kAlbum = "dressupScreenshots";
// "Screenshot_{stamp}_dressup.png", stamp "yyyyMMdd-HHmmss".
inline std::string GalleryFileName(const std::string& stamp) {
    return "Screenshot_" + stamp + "_dressup.png";
}

}  // namespace photo
