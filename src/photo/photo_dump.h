#pragma once
// What photo mode, the photo import and their device services show in the automation dump
// (docs/automation.md: "photo", "photoImport", "device").
#include <nlohmann/json.hpp>

namespace device {
class FolderGallerySaver;
class ShareSheet;
}  // namespace device

namespace photo {

class ScreenShare;
class ImportPanel;

nlohmann::json DumpPhoto(const ScreenShare& share);
nlohmann::json DumpImport(const ImportPanel& panel);
nlohmann::json DumpPhotoDevices(const device::FolderGallerySaver* gallery, const device::ShareSheet* share);

}  // namespace photo
