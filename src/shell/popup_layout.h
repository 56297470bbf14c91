#pragma once
// Builds a screen's popup layer: the panels at the child positions of Popup::PopupState, with
// their buttons bound to the Popup component. Object names (for scripts, see docs/automation.md):
//
//   PopupObject                      the root: a dimmer over the screen that swallows taps
//     0 GetItem     ItemGetEffect, ItemCard/ItemPicture, ItemGetTitle, WearButton
//     1 Home        HomeCloseButton, SaveAndLeaveButton, LeaveButton
//     2 Save        SaveCloseButton, SaveYesButton, SaveNoButton
//     3 Setting     MusicToggle, SoundToggle, ReduceMotionToggle, LanguageDropdown (options Option0, Option1
//     ...),
//                   SettingCloseButton
//     4 Camera      empty: photo mode fills it
//     5 Quit        QuitCloseButton, QuitYesButton, QuitNoButton
//     6 SkipTicket  SkipCloseButton, FreeGiftButton (the one-time gift)
//     7 Draft       DraftRestoreButton, DraftDiscardButton (the dress-up screen opened on a draft)
//
// Layout rules the code relies on: the item picture that shows DataManager::rewardSprite is the first
// child of the GetItem page's second child; the Setting page's first child carries the music toggle
// and its second the sound toggle.
#include <array>
#include <memory>

namespace engine {
class GameObject;
class World;
class Transform;
}  // namespace engine
namespace render {
class Resources;
}
namespace ui {
class Image;
class Localization;
class Toggle;
}  // namespace ui
namespace skeleton {
class SkeletonGraphic;
}

namespace shell {

class LocaleDropdown;
class Popup;

struct PopupPanels {
    Popup* popup = nullptr;
    engine::GameObject* root = nullptr;
    std::array<engine::GameObject*, 8> panels{};         // one per Popup::PopupState
    skeleton::SkeletonGraphic* itemGetEffect = nullptr;  // the "effect" burst behind the item
    ui::Image* itemPicture = nullptr;
    ui::Toggle* musicToggle = nullptr;
    ui::Toggle* soundToggle = nullptr;
    ui::Toggle* reduceMotionToggle = nullptr;
    LocaleDropdown* language = nullptr;
    engine::GameObject* ticketFree = nullptr;
};

// Builds the panels under `popupObject`, which becomes the hidden popup root, and links `popup` to
// them (popupObject, objectTicketFree). Texts come from `localization`; without one, from the run's
// shared table (shell/locale_service.h). Call from a screen layout, before the creation
// steps run.
PopupPanels BuildPopupPanels(engine::GameObject& popupObject, Popup& popup,
                             std::shared_ptr<const ui::Localization> localization = nullptr);

// The whole layer for a screen: a canvas "PopupCanvas" (at `sortingOrder`, above the screen's own
// UI) holding the Popup component and the root "PopupObject" with its panels.
PopupPanels BuildPopupLayer(engine::World& world,
                            std::shared_ptr<const ui::Localization> localization = nullptr,
                            int sortingOrder = 100);

// Reads the pack's locale table, for the system's language; null when the pack has none. Screens
// do not call this: they take the run's one table from SharedLocalization (shell/locale_service.h).
std::shared_ptr<ui::Localization> LoadLocalization(render::Resources& resources);

}  // namespace shell
