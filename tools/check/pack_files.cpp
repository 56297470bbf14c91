/*
 * Resolves a pack's resource paths to loose files or archive entries and records whether each
 * picture decodes. Find keeps what Probe returns, misses included, so each path is probed once.
 * Probe works in the shared buffer_ and image_, which later probes reuse, so a Picture keeps size
 * and pivot but no pixels. PictureBytes therefore goes back to the source.
 */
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

PackFiles::PackFiles(std::filesystem::path root) : root_(std::move(root)) {
    // `root` has been moved from by now, so the body must use root_.
    archive_ = render::SpriteArchive::OpenPack(root_, &archiveError_);
    if (archive_) archiveError_.clear();
    std::error_code ec;
    // Having no archive is allowed, so the error survives only when the archive file is there and
    // does not open.
    if (!archive_ && !std::filesystem::exists(root_ / render::kPackArchiveName, ec)) archiveError_.clear();
}

const Picture& PackFiles::Find(const std::string& resourcePath) {
    auto it = pictures_.find(resourcePath);
    // The map never drops an entry, and growing it does not move the stored pictures, so
    // references given out earlier stay good.
    if (it == pictures_.end()) it = pictures_.emplace(resourcePath, Probe(resourcePath)).first;
    return it->second;
}

Picture PackFiles::Probe(const std::string& resourcePath) {
    Picture p;
    p.resource = resourcePath;
    const std::string tex = resourcePath + ".tex", png = resourcePath + ".png";
    std::error_code ec;
    // Whatever stands at the path (a folder too) is what the game tries, and fails on.
    const bool isTex = std::filesystem::exists(root_ / tex, ec);
    const bool isPng = !isTex && std::filesystem::exists(root_ / png, ec);
    const render::SpriteArchive::Entry* entry = archive_ ? archive_->Find(resourcePath) : nullptr;
    if (!isTex && !isPng) {
        // Nothing loose and no entry: `p` goes back as Missing, with `file` empty.
        if (!entry) return p;
        p.file = resourcePath + " (" + render::kPackArchiveName + ")";
        p.archived = true;
        std::string_view bytes;
        // `bytes` may point into buffer_, so it has to be decoded before the buffer is used again.
        if (!archive_->Bytes(*entry, bytes, buffer_, &p.error) ||
            !render::ReadTexFile(bytes.data(), bytes.size(), image_, &p.error)) {
            p.status = Picture::Status::Broken;
            return p;
        }
    }
    if (!p.archived) p.file = isTex ? tex : png;
    // Every pixel is decoded, by the game's decoder with the game's limits: "present" means the game
    // shows it.
    if (!p.archived && (!ReadInto(root_ / p.file, buffer_, &p.error) ||
                        !(isTex ? render::ReadTexFile(buffer_.data(), buffer_.size(), image_, &p.error)
                                : render::DecodePng(buffer_.data(), buffer_.size(), image_, &p.error)))) {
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
    // A missing path leaves `why` untouched, which lets a caller tell it from an unreadable one.
    if (!std::filesystem::exists(root_ / relPath, ec)) return std::nullopt;
    std::string text;
    if (!ReadInto(root_ / relPath, text, why)) return std::nullopt;
    return text;
}

std::optional<std::string> PackFiles::PictureBytes(const Picture& p) const {
    if (p.file.empty()) return std::nullopt;
    if (!p.archived) return Read(p.file);
    // For an archived picture `file` is a label such as "Sprites/1001 (textures.pak)", not a path,
    // so the entry is found again by `resource`.
    const render::SpriteArchive::Entry* entry = archive_ ? archive_->Find(p.resource) : nullptr;
    std::string scratch;
    std::string_view bytes;
    if (!entry || !archive_->Bytes(*entry, bytes, scratch, nullptr)) return std::nullopt;
    // Copied because the view may point into `scratch`, which ends with this call.
    return std::string(bytes);
}

bool PackFiles::IsFile(std::string_view relPath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / relPath, ec);
}

}  // namespace check
