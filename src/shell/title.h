#pragma once
// The title screen: the title effect and music, then the title character's idle loop once the
// texts are ready; two links to the makers' video pages; the back key closes a popup or asks
// whether to quit. The start control is the layout's (it opens character select).
#include <functional>
#include <string>

#include "platform/engine/component.h"

namespace skeleton {
class SkeletonGraphic;
}
namespace device {
class UrlOpener;
}

namespace data {
class DataManager;
}

namespace shell {

class Popup;

class Title : public engine::Component {
  public:
    skeleton::SkeletonGraphic* skeletonView = nullptr;  // layout: the title character
    Popup* popupScript = nullptr;                       // layout: the screen's popup layer
    device::UrlOpener* urlOpener = nullptr;             // layout: none opens nothing
    std::string shortVideoLink, videoChannelLink;       // layout: from the build settings

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "Title"; }

    engine::Routine TitleAnimation();
    // The start control and a tap on the stage: on to the character-select screen.
    void StartButton();
    void TikTokButton();
    void YouTubeButton();

  private:
    // The run's screen state, taken on first use.
    data::DataManager* Data();
    engine::Ref<data::DataManager> dm_;
};

// On the title's background: a tap anywhere on the stage that no button takes starts the game, as
// the "Tap to start" line under the start button says.
class TitleStage : public engine::Component {
  public:
    std::function<void()> onTap;  // layout
    bool OnPointerClick(const engine::PointerEvent&) override {
        if (onTap) onTap();
        return true;
    }
    const char* TypeName() const override { return "TitleStage"; }
};

}  // namespace shell
