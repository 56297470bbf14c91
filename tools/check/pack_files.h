#pragma once
// What a content pack holds, looked up the way the game looks it up, each path once.
//
// A picture resource "Sprites/1001" is <pack>/Sprites/1001.tex, else <pack>/Sprites/1001.png, else
// the entry "Sprites/1001" of the pack's sprite archive (textures.pak): the game's resource loader
// takes the .tex file whenever there is one, even a broken one, so a broken .tex is not rescued by
// a good .png beside it, nor by the archive. Every picture is read and decoded whole by the game's
// own reader and decoders, with the game's limits, so a picture the checker passes is one the game shows.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/sprite_archive.h"
#include "platform/render/texture_file.h"

namespace check {

struct Picture {
    enum class Status { Present, Missing, Broken };
    Status status = Status::Missing;
    // The file that was read, "Sprites/1001.tex", or for an archived one "Sprites/1001 (textures.pak)";
    // empty when missing.
    std::string file;
    std::string resource;  // the resource path it was found for, "Sprites/1001"
    bool archived = false;
    std::string error;  // why a broken file does not read
    int width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
};

class PackFiles {
  public:
    // Opens the pack's sprite archive with the game's reader, as the game does at start-up.
    explicit PackFiles(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // A picture resource by its path without extension ("Sprites/UI/menu_on_3"). The reference stays
    // valid for the life of this object.
    const Picture& Find(const std::string& resourcePath);
    bool HasPicture(const std::string& resourcePath) {
        return Find(resourcePath).status == Picture::Status::Present;
    }
    size_t picturesLooked() const { return pictures_.size(); }
    bool Looked(const std::string& resourcePath) const { return pictures_.count(resourcePath) > 0; }

    // A whole file by its path relative to the pack root, read as the game reads it; nullopt when it
    // is missing or unreadable, and then `why` says what is wrong with a path that is there.
    std::optional<std::string> Read(std::string_view relPath, std::string* why = nullptr) const;
    bool IsFile(std::string_view relPath) const;
    // The bytes of a picture Find gave (loose file or archive entry); nullopt when it is not there.
    std::optional<std::string> PictureBytes(const Picture& p) const;

    // The sprite archive, or null when there is none or it is broken (archiveError() says why).
    const render::SpriteArchive* archive() const { return archive_.get(); }
    const std::string& archiveError() const { return archiveError_; }

  private:
    Picture Probe(const std::string& resourcePath);

    std::filesystem::path root_;
    std::shared_ptr<const render::SpriteArchive> archive_;
    std::string archiveError_;
    std::unordered_map<std::string, Picture> pictures_;
    std::string buffer_;      // reused for every picture file
    render::TexImage image_;  // and its pixels
};

}  // namespace check
