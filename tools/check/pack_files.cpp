#include "pack_files.h"

#include <stb_image.h>

#include <fstream>

#include "platform/render/texture_file.h"

namespace check {
namespace {

bool ReadInto(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(size_t(size));
    in.seekg(0);
    return bool(in.read(out.data(), size));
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
    if (std::filesystem::is_regular_file(root_ / tex, ec)) {
        p.file = tex;
        render::TexHeader header;
        if (!ReadInto(root_ / tex, buffer_)) {
            p.status = Picture::Status::Broken;
            p.error = "cannot be read";
        } else if (!render::ReadTexHeader(buffer_.data(), buffer_.size(), header, &p.error)) {
            p.status = Picture::Status::Broken;
        } else {
            p.status = Picture::Status::Present;
            p.width = header.width;
            p.height = header.height;
            p.pivotX = header.pivotX;
            p.pivotY = header.pivotY;
        }
        return p;
    }
    if (std::filesystem::is_regular_file(root_ / png, ec)) {
        p.file = png;
        int w = 0, h = 0, channels = 0;
        if (!ReadInto(root_ / png, buffer_)) {
            p.status = Picture::Status::Broken;
            p.error = "cannot be read";
        } else if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(buffer_.data()),
                                          int(buffer_.size()), &w, &h, &channels)) {
            p.status = Picture::Status::Broken;
            p.error = std::string("not a picture stb_image reads (") + stbi_failure_reason() + ")";
        } else if (!render::CheckSpriteSize(w, h, &p.error)) {
            p.status = Picture::Status::Broken;
        } else {
            p.status = Picture::Status::Present;
            p.width = w;
            p.height = h;
        }
    }
    return p;
}

std::optional<std::string> PackFiles::Read(std::string_view relPath) const {
    std::string text;
    if (!IsFile(relPath) || !ReadInto(root_ / relPath, text)) return std::nullopt;
    return text;
}

bool PackFiles::IsFile(std::string_view relPath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / relPath, ec);
}

}  // namespace check
