#pragma once
// The character-select screen's state as the automation driver's dump shows it (docs/automation.md).
#include <nlohmann/json.hpp>

namespace charselect {

class CharacterSelect;

nlohmann::json DumpState(CharacterSelect& screen);

}  // namespace charselect
