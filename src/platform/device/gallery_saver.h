#pragma once
// The gallery: where a player's saved photos go, in an album of the game's own name, as a phone's
// gallery keeps them.
//
//   GallerySaveResult r = gallery->SaveImage(pngBytes, "dressup", "Screenshot_..._dressup.png");
//   if (r.written) ...;                    // r.path is the new file
//   else if (r.permission != Granted && gallery->CanOpenAppSettings()) gallery->OpenAppSettings();
//
// A save never overwrites a picture: a name that is taken gets " (2)", " (3)" ... before its
// extension. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace device {

enum class GalleryPermission { Denied, Granted, Ask };

struct GallerySaveResult {
    GalleryPermission permission = GalleryPermission::Denied;
    bool written = false;  // the whole file is on disk
    std::string path;      // the file written; empty when none was
    std::string error;     // why nothing was written, for the log and the dump
};

class GallerySaver {
  public:
    virtual ~GallerySaver() = default;
    // Asks for permission when needed, then writes the encoded picture (the name's extension says
    // its format) into the album.
    virtual GallerySaveResult SaveImage(std::span<const uint8_t> encoded, std::string_view album,
                                        std::string_view fileName) = 0;
    virtual bool CanOpenAppSettings() const = 0;
    // The system's settings page of this application, where a player grants the permission.
    virtual void OpenAppSettings() = 0;
};

struct GallerySettings {
    std::filesystem::path picturesFolder;  // the album folders go here
    // The desktop never asks; these stand in for a phone's answers (--gallery-permission,
    // --app-settings).
    GalleryPermission permission = GalleryPermission::Granted;
    bool canOpenAppSettings = true;
    // Called with each picture written, as it was named in the album. A browser has no gallery
    // the page may write to: there the picture is also handed to the player as a download.
    std::function<void(const std::filesystem::path& written)> onWritten;
};

// One save as the dump shows it.
struct GalleryRecord {
    std::string album, name;
    GallerySaveResult result;
};

// The desktop's gallery: album folders under the pictures folder. Tests point it at a temporary one.
class FolderGallerySaver final : public GallerySaver {
  public:
    explicit FolderGallerySaver(GallerySettings settings) : settings_(std::move(settings)) {}

    GallerySaveResult SaveImage(std::span<const uint8_t> encoded, std::string_view album,
                                std::string_view fileName) override;
    bool CanOpenAppSettings() const override { return settings_.canOpenAppSettings; }
    void OpenAppSettings() override { ++settingsPageOpens_; }

    GallerySettings& settings() { return settings_; }
    const std::vector<GalleryRecord>& saves() const { return saves_; }
    int settingsPageOpens() const { return settingsPageOpens_; }

  private:
    GallerySaveResult Write(std::span<const uint8_t> encoded, std::string_view album,
                            std::string_view fileName);

    GallerySettings settings_;
    std::vector<GalleryRecord> saves_;
    int settingsPageOpens_ = 0;
};

// "name.png", "name (2).png", ...: the n-th candidate for a file name (n from 1).
std::string NumberedName(std::string_view fileName, int n);
const char* PermissionName(GalleryPermission p);

}  // namespace device
