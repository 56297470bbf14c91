#pragma once
// The first screen. Before its first frame it settles the player's settings: each stored one is
// read back, and only those missing or unreadable are stored with DataManager's defaults.
// Meanwhile it plays the studio logo: 42 frames at 30 a second with the logo sound, a short rest,
// then logo and background fade to black together and the title screen opens.
//
// On the fixed 60 fps clock a logo frame lasts 3 frames (the single-precision 1/30 is a hair over
// 2/60), so the sound and frame 00 come at frame 7, the fade at about 2.73 s and the title at
// about 3.7 s. Channels are not clamped while they fade: drawing clamps them.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace ui {
class Image;
}
namespace audio {
class AudioSource;
}
namespace data {
class DataManager;
}
namespace render {
class Camera;
}

namespace shell {

class Splash : public engine::Component {
  public:
    static constexpr int kFrameCount = 42;
    static constexpr float kFrameSeconds = 1.0f / 30;
    static constexpr float kLogoScale = 0.25f;

    ui::Image* SplashImage = nullptr;           // layout: shows the logo frames
    audio::AudioSource* SplashAudio = nullptr;  // layout: the logo sound
    render::Camera* cam = nullptr;              // layout: the camera whose background fades
    // Layout: the logo's size at scale 1, in canvas units; the routine shows it at kLogoScale.
    engine::Vec2 logoSize{1600, 1600};

    void OnEnable() override;
    void Start() override;
    const char* TypeName() const override { return "Splash"; }

    engine::Routine RunSplash();
    void ExitGame();
    void OnSplashDone();

    // Where the routine stands, for the state dump and tests.
    int seq() const { return seq_; }
    float time() const { return time_; }
    float logoScale() const { return scale_; }
    engine::Color logoColor() const { return logoColor_; }
    engine::Color backgroundColor() const { return backgroundColor_; }
    bool fading() const { return fading_; }

  private:
    void ShowFrame(int index);

    std::vector<render::SpriteHandle> sprites_;
    int seq_ = -1;
    float scale_ = 1;
    engine::Color backgroundColor_{1, 1, 1, 1};
    engine::Color logoColor_{1, 1, 1, 1};
    float time_ = 0;
    bool fading_ = false;
    // The run's settings and screen change, taken on first use.
    data::DataManager* Data();
    engine::Ref<data::DataManager> dm_;
};

}  // namespace shell
