#pragma once
// Adds the stylist's tools to a built dress-up scene: undo, redo and shuffle under the top bar,
// the shuffle options card, the category lock beside the hide toggle, padlock badges on the menu
// cells, the sticker bin over the character view, and the zoom's touch area on the camera.
//
// Names a script can reach (docs/automation.md): "UndoButton", "RedoButton", "ShuffleButton",
// "ShuffleOptionsButton", "ShuffleOptions" with "ShufflePetToggle", "ShuffleBackgroundToggle",
// "ShufflePoseToggle", "LockToggle", "StickerBin", "ViewZoom".
#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class GameObject;
}
namespace ui {
class Localization;
}

namespace dressup {

class GameManager;

struct StylistOptions {
    std::optional<uint32_t> shuffleSeed;  // --shuffle-seed
};

// Call once the screen is built and `gm` has its fields: the tools' UI goes under the popup layer.
void BuildStylistTools(GameManager& gm, engine::GameObject& canvas,
                       const std::shared_ptr<const ui::Localization>& localization,
                       const StylistOptions& options);

}  // namespace dressup
