#pragma once
// Builds the character-select scene ("CharacterSelect"): the background, the two preview characters
// ("Previews/0" and "Previews/1", 100 units apart), the loading animation, the slot list with its
// arrows, the add-slot and start controls, the top bar (ticket counter, settings) and the popups.
//
// Names a script can reach (docs/automation.md): "Slot1".."Slot20" (the list's cells), "PrevButton",
// "NextButton", "AddSlotButton", "StartButton", "TicketButton", "SettingButton", "LoadingAnimation",
// "Previews/0", "Previews/1", and the popup layer's names.
#include "shell/shell_services.h"

namespace engine {
class Scene;
}

namespace charselect {

struct SelectFrame {
    // Where the shown preview stands (its feet) and its size.
    static constexpr float kPreviewX = 0, kPreviewY = -2.2f, kPreviewScale = 0.88f;
    static constexpr float kCell = 132, kCellHeight = 140, kCellGap = 16;
};

void BuildCharacterSelect(engine::Scene& scene, const shell::ShellServices& services);

}  // namespace charselect
