#pragma once
// The dress-up screen's state as the automation driver's dump shows it (docs/automation.md):
// the category shown, the selection per category, what each skeleton slot shows, the stickers,
// and where the side panel, the main UI and the character view stand.
#include <nlohmann/json.hpp>

namespace skeleton {
class SkeletonAnimation;
}
namespace engine {
class World;
}

namespace dressup {

class GameManager;

nlohmann::json DumpState(GameManager& gm);
// The screen's whole part of the dump, DumpState with the stylist tools' (stylist_tools.h) in it;
// null while the screen is not up.
nlohmann::json DumpScreen(engine::World& world);
// What each slot of a character's skeleton shows (attachment, sprite, colour); the previews of
// character select are dumped the same way.
nlohmann::json DumpSkeletonSlots(skeleton::SkeletonAnimation* view);

}  // namespace dressup
