#pragma once
// Builds the dress-up scene ("MainGame"): the camera, the background, the character view with the
// character and the pet stickers, the screen's UI (category menu, item grid, hair-colour side
// panel, layer / reset / hide controls, the top bar) and the popup root, then GameManager.
//
// Names a script can reach (docs/automation.md): menu cells "Menu{c}", item cells "Item{UID}",
// "HomeButton", "SaveButton", "SettingButton", "CameraButton", "TicketButton", "LayerToggle",
// "RecycleButton", "HideToggle", "HairColor1".."HairColor8", "HairAllToggle".
#include "dressup/stylist_layout.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class Scene;
class GameObject;
}  // namespace engine
namespace device {
class LocalClock;
}
namespace render {
class Camera;
}
namespace ui {
class Button;
}

namespace dressup {

class GameManager;

// Where the layout puts things, for the screens and tests that need the same numbers.
struct MainGameFrame {
    // World position of the character view while the UI is shown; hiding moves it 1.0 down, the
    // photo mode moves it to (0, -1), where the character stands in the middle of the frame.
    static constexpr engine::Vec3 kViewPosition{0, -0.125f, 0};
    // The character view's own rectangle, in its local units: the screen's width, from the top of
    // the category menu up to a little above the tallest look (ears, buns, a held pose). Stickers
    // stay inside it, and it is what is fitted between the menu and the top bar.
    static constexpr engine::Vec2 kViewAreaMin{-3.6f, -1.575f}, kViewAreaMax{3.6f, 4.325f};
    // The character inside the view: its origin (between the feet) and its scale.
    static constexpr engine::Vec3 kCharacterOffset{0, -1.5f, 0};
    static constexpr float kCharacterScale = 0.85f;
    // The part of the UI that the hide toggle slides away, all of it: the category menu on top of
    // the item grid, as tall as the slide is long, so that hidden it is wholly off the screen.
    static constexpr float kGameUIHeight = 470;
    static constexpr float kMenuBarHeight = 156;
    static constexpr float kGridHeight = kGameUIHeight - kMenuBarHeight;
    static constexpr int kHairColours = 8;
};

// What a mode built beside the screen (photo mode, which start-up attaches) is given: the screen's
// manager, the camera it may stand on, the popup layer's camera page it fills and the top bar's
// camera button, which does nothing until a mode answers it.
struct MainGameScene {
    engine::Ref<GameManager> manager;
    render::Camera* camera = nullptr;
    engine::GameObject* cameraPage = nullptr;
    ui::Button* cameraButton = nullptr;
};

// `clock`: the player's day for the popup layer (none: the system's).
MainGameScene BuildMainGame(engine::Scene& scene, const device::LocalClock* clock = nullptr,
                            const StylistOptions& stylist = {});

}  // namespace dressup
