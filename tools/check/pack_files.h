#pragma once
// What a content pack holds, looked up the way the game looks it up, each path once.
//
// A picture resource "Sprites/1001" is <pack>/Sprites/1001.tex, else <pack>/Sprites/1001.png: the
// game's resource loader takes the .tex file whenever there is one, even a broken one, so a broken
// .tex is not rescued by a good .png beside it. Every picture is read and decoded whole by the game's
// own reader and decoders, with the game's limits, so a picture the checker passes is one the game shows.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/texture_file.h"

namespace check {

struct Picture {
    enum class Status { Present, Missing, Broken };
    Status status = Status::Missing;
    std::string file;   // the file that was read, "Sprites/1001.tex"; empty when missing
    std::string error;  // why a broken file does not read
    int width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
};

class PackFiles {
  public:
    explicit PackFiles(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // A picture resource by its path without extension ("Sprites/UI/menu_on_3"). The reference stays
    // valid for the life of this object.
    const Picture& Find(const std::string& resourcePath);
    bool HasPicture(const std::string& resourcePath) {
        return Find(resourcePath).status == Picture::Status::Present;
    }
    size_t picturesLooked() const { return pictures_.size(); }

    // A whole file by its path relative to the pack root, read as the game reads it; nullopt when it
    // is missing or unreadable, and then `why` says what is wrong with a path that is there.
    std::optional<std::string> Read(std::string_view relPath, std::string* why = nullptr) const;
    bool IsFile(std::string_view relPath) const;

  private:
    Picture Probe(const std::string& resourcePath);

    std::filesystem::path root_;
    std::unordered_map<std::string, Picture> pictures_;
    std::string buffer_;      // reused for every picture file
    render::TexImage image_;  // and its pixels
};

}  // namespace check
