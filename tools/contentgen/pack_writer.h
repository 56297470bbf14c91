#pragma once
// Writes the demo content pack: sprites as .tex files and any other resource as plain bytes.
#include <cairo.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace contentgen {

class PackWriter {
  public:
    PackWriter(std::filesystem::path contentDir, std::filesystem::path outDir);

    const std::filesystem::path& contentDir() const { return contentDir_; }
    const std::filesystem::path& outDir() const { return outDir_; }

    // When set, every sprite and texture is also written as <dir>/<path>.png for a look by eye.
    void SetPreviewDir(std::filesystem::path dir) { previewDir_ = std::move(dir); }
    const std::filesystem::path& previewDir() const { return previewDir_; }

    // A sprite resource, loaded by the game as "Sprites/<name>": written as <out>/Sprites/<name>.tex
    // (premultiplied RGBA, LZ4) from a CAIRO_FORMAT_ARGB32 image surface. Pivot is normalised,
    // (0,0) = bottom-left. `name` may contain folders ("Icon/1001", "UI/menu_on_3").
    void WriteSprite(const std::string& name, cairo_surface_t* surface, float pivotX = 0.5f,
                     float pivotY = 0.5f);
    // Any other resource path relative to the pack root ("Skeletons/character.json", "Audio/x.wav").
    void WriteFile(const std::string& relPath, std::string_view bytes);
    // Same as WriteSprite, but at an arbitrary pack path without the Sprites/ prefix
    // (e.g. "Skeletons/character/torso" -> <out>/Skeletons/character/torso.tex).
    void WriteTexture(const std::string& relPathNoExt, cairo_surface_t* surface, float pivotX = 0.5f,
                      float pivotY = 0.5f);
    // All three are thread-safe. Writing one path twice is a generator bug and throws
    // std::runtime_error naming the path, as does a surface that is not a finished ARGB32 image.

    size_t filesWritten() const;

  private:
    void Claim(const std::string& relPath);
    void WriteBytes(const std::filesystem::path& relPath, std::string_view bytes);

    std::filesystem::path contentDir_, outDir_, previewDir_;
    mutable std::mutex mutex_;
    std::set<std::string> written_;
};

// Entry points the driver (main.cpp) calls, each from its own thread:
void DrawCharacterPack(PackWriter& w);  // the character skeleton, its items, icons and the title character
void DrawUiPack(PackWriter& w);         // menus, slots, splash, backgrounds, pets, audio, effects

}  // namespace contentgen
