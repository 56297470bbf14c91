#pragma once
// TrueType fonts from the content pack, one open face per file and pixel size, shared through the
// resource cache (so UnloadUnusedAssets closes the sizes nothing draws with any more).
#include <memory>
#include <string>
#include <string_view>

// SDL_ttf's own name for its face, declared here so that this header needs no SDL_ttf.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace render {
class Resources;
}

namespace ui {

inline constexpr std::string_view kDefaultFont = "Fonts/DejaVuSans.ttf";
inline constexpr std::string_view kBoldFont = "Fonts/DejaVuSans-Bold.ttf";
// Drawn instead of the main font for a string with characters the main font lacks (Japanese in
// DejaVu Sans); optional in a pack.
inline constexpr std::string_view kFallbackFont = "Fonts/Fallback.ttf";

struct Font {
    TTF_Font* ttf = nullptr;
    int pixelSize = 0;
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();
};

// Opens `path` (relative to the pack root) at `pixelSize` (em height in pixels), or gives the face
// already open. Null when the file is missing or not a font, said once on stderr (until
// UnloadUnusedAssets forgets the failure).
// Opens a font file's bytes as the game does, or false with FreeType's reason. For the pack checker.
bool ProbeFont(const std::string& bytes, std::string* error);

std::shared_ptr<Font> LoadFont(render::Resources& resources, std::string_view path, int pixelSize);

}  // namespace ui
