/*
 * Saves encoded pictures as files in album folders and logs the outcome of each attempt. SaveImage
 * checks the permission setting, hands the file work to Write, runs the onWritten hook on success,
 * then records the result whether or not it succeeded. Write tries the numbered names in turn
 * until one can be created.
 */
#include "platform/device/gallery_saver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace device {

namespace {
// Bounds the search for a free name: the last candidate tried for "a.png" is "a (9999).png".
constexpr int kMaxNumbered = 9999;

// Only a plain file name inside the album: no folders, no way out of it.
bool PlainName(std::string_view n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string_view::npos &&
           n.find('\\') == std::string_view::npos && n.find('\0') == std::string_view::npos;
}
}  // namespace

// The number goes before the last dot, so "a.b.png" with 3 gives "a.b (3).png"; a name without a
// dot gets it at the end.
std::string NumberedName(std::string_view fileName, int n) {
    if (n <= 1) return std::string(fileName);
    const std::size_t dot = fileName.rfind('.');
    const std::string_view stem = fileName.substr(0, dot),
                           ext = dot == std::string_view::npos ? "" : fileName.substr(dot);
    return std::string(stem) + " (" + std::to_string(n) + ")" + std::string(ext);
}

const char* PermissionName(GalleryPermission p) {
    switch (p) {
        case GalleryPermission::Granted:
            return "granted";
        case GalleryPermission::Ask:
            return "ask";
        default:
            return "denied";
    }
}

// Ask is refused just like Denied here, since nothing prompts the player.
GallerySaveResult FolderGallerySaver::SaveImage(std::span<const uint8_t> encoded, std::string_view album,
                                                std::string_view fileName) {
    GallerySaveResult r;
    r.permission = settings_.permission;
    if (r.permission == GalleryPermission::Granted) {
        r = Write(encoded, album, fileName);
        if (r.written && settings_.onWritten) settings_.onWritten(r.path);
    } else {
        r.error = "no permission to write to the gallery";
    }
    saves_.push_back({std::string(album), std::string(fileName), r});
    return r;
}

GallerySaveResult FolderGallerySaver::Write(std::span<const uint8_t> encoded, std::string_view album,
                                            std::string_view fileName) {
    GallerySaveResult r;
    r.permission = GalleryPermission::Granted;
    if (encoded.empty() || !PlainName(album) || !PlainName(fileName)) {
        r.error = "nothing to save";
        return r;
    }
    const std::filesystem::path dir = settings_.picturesFolder / std::string(album);
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, the fopen below fails and
    // its errno becomes the reported error.
    std::filesystem::create_directories(dir, ec);
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const std::filesystem::path path = dir / NumberedName(fileName, n);
        // "x": the file is made by this call or not at all, so an earlier picture is never replaced.
        FILE* f = std::fopen(path.c_str(), "wbx");
        if (!f) {
            // Only a taken name moves on to the next number; another failure, such as a missing
            // folder, ends the search at once.
            if (errno == EEXIST) continue;
            r.error = "cannot write " + path.string() + ": " + std::strerror(errno);
            return r;
        }
        const bool ok = std::fwrite(encoded.data(), 1, encoded.size(), f) == encoded.size();
        // Buffered bytes may reach the disk only at fclose, so its result counts as much as
        // fwrite's, and the file is closed even after a short write.
        const bool closed = std::fclose(f) == 0;
        if (!ok || !closed) {
            // A half-written picture is worse than none: the gallery would show a broken one.
            std::filesystem::remove(path, ec);
            r.error = "cannot write " + path.string() + " (disk full?)";
            return r;
        }
        r.written = true;
        r.path = path.string();
        return r;
    }
    r.error = "too many pictures named " + std::string(fileName);
    return r;
}

}  // namespace device
