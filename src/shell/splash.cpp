#include "shell/splash.h"

#include <cstdio>

#include "data/data_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace shell {

void Splash::OnEnable() {
    // Enabling again plays the logo from its first frame.
    StopAllRoutines();
    StartRoutine(RunSplash());
}

data::DataManager* Splash::Data() {
    if (!dm_) dm_ = data::DataManager::instance;
    return dm_.get();
}

void Splash::Start() {
    data::DataManager* dm = Data();
    if (dm) dm->LoadOrCreateSettings();
}

void Splash::ShowFrame(int index) {
    seq_ = index;
    if (!SplashImage) return;
    SplashImage->sprite = index >= 0 && index < int(sprites_.size()) ? sprites_[size_t(index)] : nullptr;
    // A missing frame shows nothing for its moment rather than a plain block.
    SplashImage->SetEnabled(SplashImage->sprite != nullptr);
}

engine::Routine Splash::RunSplash() {
    seq_ = -1;
    fading_ = false;
    time_ = 0;
    scale_ = kLogoScale;
    if (SplashImage) {
        if (auto* rt = SplashImage->GetComponent<ui::RectTransform>()) rt->sizeDelta = logoSize * scale_;
        SplashImage->SetEnabled(false);
    }
    // Every frame is in memory before the first shows, so no frame change waits for storage.
    sprites_.clear();
    for (int i = 0; i < kFrameCount; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "Sprites/Splash/%02d", i);
        sprites_.push_back(world().hasResources() ? world().resources().LoadSprite(path) : nullptr);
    }
    co_await engine::WaitForSeconds{0.1f};

    // The logo sound is part of the music, so it follows the music setting.
    data::DataManager* dm = Data();
    if (dm && dm->musicOn == 1 && SplashAudio) SplashAudio->Play();

    for (int i = 0; i < kFrameCount; ++i) {
        ShowFrame(i);
        co_await engine::WaitForSeconds{kFrameSeconds};
    }
    co_await engine::WaitForSeconds{0.5f};

    backgroundColor_ = cam ? cam->backgroundColor : engine::Color{1, 1, 1, 1};
    logoColor_ = SplashImage ? SplashImage->color : engine::Color{1, 1, 1, 1};
    time_ = 1;
    fading_ = true;
    do {
        const float dt = world().deltaTime();
        time_ -= dt;
        logoColor_ = {logoColor_.r - dt, logoColor_.g - dt, logoColor_.b - dt, logoColor_.a - dt};
        backgroundColor_ = {backgroundColor_.r - dt, backgroundColor_.g - dt, backgroundColor_.b - dt,
                            backgroundColor_.a};
        if (SplashImage) SplashImage->color = logoColor_;
        if (cam) cam->backgroundColor = backgroundColor_;
        co_await engine::EndOfFrame{};
    } while (time_ > 0);
    OnSplashDone();
}

void Splash::ExitGame() { world().Quit(); }

void Splash::OnSplashDone() {
    if (data::DataManager* dm = Data()) dm->LoadScene(0);
}

}  // namespace shell
