#pragma once
// Builds the title scene ("Title"): the background, the logo, the title character, the start control
// (to character select), the settings button, the two link buttons and the popup layer.
//
// Names a script can reach (docs/automation.md): "TitleCharacter", "TitleStartButton",
// "ShortVideoButton", "VideoButton", "TitleSettingButton", and the popup layer's names.
#include <string>

#include "shell/shell_services.h"

namespace engine {
class Scene;
}

namespace shell {

struct TitleLinks {
    std::string shortVideo;    // the makers' profile on a short-video service
    std::string videoChannel;  // the makers' channel on a video service
};

void BuildTitle(engine::Scene& scene, const ShellServices& services, const TitleLinks& links);

}  // namespace shell
