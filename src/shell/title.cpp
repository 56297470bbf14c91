#include "shell/title.h"

#include "data/data_manager.h"
#include "platform/device/url_opener.h"
#include "platform/engine/world.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "shell/popup.h"
#include "shell/sound_manager.h"

namespace shell {

data::DataManager* Title::Data() {
    if (!dm_) dm_ = data::DataManager::instance;
    return dm_.get();
}

void Title::Start() {
    if (data::DataManager* dm = Data()) dm->gameState = data::DataManager::Title;
    StartRoutine(TitleAnimation());
}

void Title::StartButton() {
    if (data::DataManager* dm = Data()) dm->LoadScene(1);
}

void Title::Update() {
    if (!world().backKeyDown() || !popupScript) return;
    const data::DataManager* dm = Data();
    if (dm && dm->isPopup)
        popupScript->ClosePopup();
    else
        popupScript->QuitButton(0);
}

engine::Routine Title::TitleAnimation() {
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->titleSfxSound);
        sound->PlayMusic(sound->titleSound);
    }
    // The idle loop waits for the texts in the player's language; the locale table is read once,
    // before the first screen, so it is ready by now (a failed read leaves it as ready as it gets).
    if (!skeletonView || !skeletonView->valid()) co_return;
    skeleton::Skeleton& sk = skeletonView->skeleton();
    if (auto skin = sk.Data().FindSkin(skeletonView->initialSkinName)) sk.SetSkin(skin);
    sk.SetSlotsToSetupPose();
    skeletonView->state().Apply(sk);
    skeletonView->state().AddAnimation(0, "idle_02", true, 0);
}

void Title::TikTokButton() {
    if (urlOpener) urlOpener->Open(shortVideoLink);
}

void Title::YouTubeButton() {
    if (urlOpener) urlOpener->Open(videoChannelLink);
}

}  // namespace shell
