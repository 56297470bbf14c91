/*
 * Builds JSON snapshots of photo mode, the import panel and the device services for the automation
 * dump. The functions only read, through const references and pointers, and put a null, zero or
 * empty value where a picture, finished file or service is absent, so a dump can be taken at any
 * moment, even while a photo is still being encoded.
 */
#include "photo/photo_dump.h"

#include "photo/import_panel.h"
#include "photo/screen_share.h"
#include "platform/device/gallery_saver.h"
#include "platform/device/share_sheet.h"
#include "platform/ui/image.h"

namespace photo {

namespace {
// Anything but Shown and Notice reads as "off", so a state added to the enum needs its own case
// here.
const char* StateName(ScreenShare::State s) {
    switch (s) {
        case ScreenShare::State::Shown:
            return "shown";
        case ScreenShare::State::Notice:
            return "notice";
        default:
            return "off";
    }
}
nlohmann::json Pair(float a, float b) { return nlohmann::json::array({a, b}); }
}  // namespace

nlohmann::json DumpPhoto(const ScreenShare& s) {
    nlohmann::json j;
    j["state"] = StateName(s.state());
    j["willTakeScreenShot"] = s.willTakeScreenShot();
    const render::RgbImage* picture = s.picture();
    j["picture"] = picture ? nlohmann::json::array({picture->width, picture->height}) : nlohmann::json();
    const auto file = s.photoFile();
    // The worker fills png and written before it stores done, so both may be read only behind this
    // flag; before that the dump gives false and 0 bytes.
    const bool done = file && file->done.load();
    j["filePath"] = s.path();
    j["fileWritten"] = done && file->written;
    j["pngBytes"] = done ? file->png.size() : 0;
    j["viewAtCapture"] = Pair(s.viewAtCapture().x, s.viewAtCapture().y);
    j["poseAtCapture"] = s.poseAtCapture();
    const ui::Image* flash = s.flash();
    // The flash routine hides the object but leaves its last alpha: after a full flash this reads
    // shown false with alpha 0.25.
    j["flash"] = {{"shown", s.flashObjectShown() != nullptr}, {"alpha", flash ? flash->color.a : 0.f}};
    j["photoSize"] = Pair(s.photoSize().x, s.photoSize().y);
    j["imageSize"] = Pair(s.imageSize().x, s.imageSize().y);
    j["photosTaken"] = s.photosTaken();
    return j;
}

nlohmann::json DumpImport(const ImportPanel& p) {
    // A braced list made wholly of pairs that begin with a string becomes a JSON object; one entry
    // of another shape would turn it all into an array.
    return {{"shown", p.shown()},           {"file", p.file()},
            {"leftOut", p.leftOut()},       {"lastResult", p.lastResult()},
            {"lastDetail", p.lastDetail()}, {"slot", p.lastSlot()}};
}

nlohmann::json DumpPhotoDevices(const device::FolderGallerySaver* gallery, const device::ShareSheet* share) {
    nlohmann::json j;
    // Made an array from the start, so no gallery or no saves gives [] rather than null.
    nlohmann::json saves = nlohmann::json::array();
    if (gallery)
        for (const device::GalleryRecord& r : gallery->saves())
            saves.push_back({{"album", r.album},
                             {"name", r.name},
                             {"path", r.result.path},
                             {"permission", device::PermissionName(r.result.permission)},
                             {"written", r.result.written},
                             {"error", r.result.error}});
    j["gallery"] = saves;
    j["settingsPageOpens"] = gallery ? gallery->settingsPageOpens() : 0;
    nlohmann::json shares = nlohmann::json::array();
    if (share)
        for (const device::ShareRequest& r : share->shares())
            shares.push_back(
                {{"files", r.files}, {"subject", r.subject}, {"text", r.text}, {"name", r.name}});
    j["shares"] = shares;
    return j;
}

}  // namespace photo
