#include "pack_files.h"

#include "platform/engine/file_read.h"
#include "platform/render/texture_file.h"

namespace check {
namespace {

// The game's own reader, with its limits: what it refuses, the checker refuses, in its words.
bool ReadInto(const std::filesystem::path& file, std::string& out, std::string* error = nullptr) {
    return engine::ReadWholeFile(file.string(), out, error);
}

}  // namespace

const Picture& PackFiles::Find(const std::string& resourcePath) {
    auto it = pictures_.find(resourcePath);
    if (it == pictures_.end()) it = pictures_.emplace(resourcePath, Probe(resourcePath)).first;
    return it->second;
}

Picture PackFiles::Probe(const std::string& resourcePath) {
    Picture p;
    const std::string tex = resourcePath + ".tex", png = resourcePath + ".png";
    std::error_code ec;
    // Whatever stands at the path (a folder too) is what the game tries, and fails on.
    const bool isTex = std::filesystem::exists(root_ / tex, ec);
    if (!isTex && !std::filesystem::exists(root_ / png, ec)) return p;
    p.file = isTex ? tex : png;
    // Every pixel is decoded, by the game's decoder with the game's limits: "present" means the game
    // shows it.
    if (!ReadInto(root_ / p.file, buffer_, &p.error) ||
        !(isTex ? render::ReadTexFile(buffer_.data(), buffer_.size(), image_, &p.error)
                : render::DecodePng(buffer_.data(), buffer_.size(), image_, &p.error))) {
        p.status = Picture::Status::Broken;
        return p;
    }
    p.status = Picture::Status::Present;
    p.width = image_.width;
    p.height = image_.height;
    p.pivotX = image_.pivotX;
    p.pivotY = image_.pivotY;
    return p;
}

std::optional<std::string> PackFiles::Read(std::string_view relPath, std::string* why) const {
    std::error_code ec;
    if (!std::filesystem::exists(root_ / relPath, ec)) return std::nullopt;
    std::string text;
    if (!ReadInto(root_ / relPath, text, why)) return std::nullopt;
    return text;
}

bool PackFiles::IsFile(std::string_view relPath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / relPath, ec);
}

}  // namespace check
