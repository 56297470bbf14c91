#pragma once
// The dress-up screen's state as the automation driver's dump shows it (docs/automation.md):
// the category shown, the selection per category, what each skeleton slot shows, the stickers,
// and where the side panel, the main UI and the character view stand.
#include <nlohmann/json.hpp>

namespace dressup {

class GameManager;

nlohmann::json DumpState(GameManager& gm);

}  // namespace dressup
