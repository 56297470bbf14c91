// "Reduce motion" in the settings: the switch is written to the store at once, the next run reads
// it back, and then a press plays no sparkle, a photo no white flash (the shutter still sounds) and
// an unlocked item's card no burst. Played with taps, as a player sets it.
#include <gtest/gtest.h>

#include <vector>

#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "photo/screen_share.h"
#include "platform/audio/audio_source.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "shell/popup.h"
#include "shell/touch_effect.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

bool SparklePlays(GameWorld& g) {
    auto* t = g.world().FindObjectOfType<shell::TouchEffect>(true);
    return t && t->skeletonView && t->skeletonView->state().GetCurrent(0) != nullptr;
}

// Every frame's flash opacity while the camera button is pressed and the page opens; -1 hidden.
std::vector<float> FlashSeen(GameWorld& g) {
    std::vector<float> seen;
    auto* share = g.world().FindObjectOfType<photo::ScreenShare>(true);
    auto* hook = g.world().CreateObject("FlashWatch")->AddComponent<testing_support::Hook>();
    hook->onUpdate = [&] { seen.push_back(share->flashObjectShown() ? share->flash()->color.a : -1); };
    EXPECT_TRUE(g.Tap("CameraButton"));
    g.Frames(6);
    hook->onUpdate = nullptr;
    return seen;
}

TEST(ReduceMotion, TheStoredSwitchKeepsTheSparkleTheFlashAndTheBurstStill) {
    GameWorld g;
    g.OpenMainGame();
    ASSERT_TRUE(g.Tap("SettingButton"));
    shell::Popup& popup = *dressup::GameManager::instance->popupScript;
    ASSERT_TRUE(popup.reduceMotionToggle());
    EXPECT_FALSE(popup.reduceMotionToggle()->isOn());  // off on a fresh installation
    ASSERT_TRUE(g.Tap("ReduceMotionToggle"));
    EXPECT_EQ(g.dm().reduceMotion, 1);
    EXPECT_EQ(g.prefs().GetInt("reduceMotion", -1), 1);
    ASSERT_TRUE(g.Tap("SettingCloseButton"));

    g.prefs().SetInt("skipTicket", 1);  // for the unlock below
    g.Restart();
    EXPECT_EQ(g.dm().reduceMotion, 1);
    g.OpenMainGame();
    g.Seconds(1.2f);
    ASSERT_TRUE(g.Tap("SettingButton"));
    EXPECT_TRUE(dressup::GameManager::instance->popupScript->reduceMotionToggle()->isOn());
    ASSERT_TRUE(g.Tap("SettingCloseButton"));

    // A press on an empty spot of the room: no sparkle.
    g.world().QueueInput({engine::InputEvent::Type::PointerDown, {60, 640}});
    g.Frames(1);
    g.world().QueueInput({engine::InputEvent::Type::PointerUp, {60, 640}});
    g.Frames(1);
    EXPECT_FALSE(SparklePlays(g));

    // A locked skin unlocked with the ticket: the card shows, without the burst behind it.
    ASSERT_TRUE(g.Tap("Item1008"));
    g.Frames(2);
    ASSERT_TRUE(g.Visible("GetItem"));
    skeleton::SkeletonGraphic* burst = dressup::GameManager::instance->effectgetSkeleton;
    EXPECT_FALSE(burst->gameObject()->activeInHierarchy());
    EXPECT_EQ(burst->state().GetCurrent(0), nullptr);
    ASSERT_TRUE(g.Tap("WearButton"));

    // A photo: the shutter sounds, nothing flashes.
    const int before = g.sound().efxSource->playCount();
    for (float a : FlashSeen(g)) EXPECT_EQ(a, -1);
    EXPECT_EQ(g.sound().efxSource->playCount() - before, 1);
    EXPECT_EQ(g.sound().efxSource->clip, g.sound().cameraSound);
}

// Switched back off, the same screen moves again at once.
TEST(ReduceMotion, SwitchedOffTheSparkleAndTheFlashComeBack) {
    GameWorld g;
    g.prefs().SetInt("reduceMotion", 1);
    g.Restart();
    g.OpenMainGame();
    ASSERT_TRUE(g.Tap("SettingButton"));
    ASSERT_TRUE(g.Tap("ReduceMotionToggle"));
    EXPECT_EQ(g.prefs().GetInt("reduceMotion", -1), 0);
    ASSERT_TRUE(g.Tap("SettingCloseButton"));
    EXPECT_TRUE(SparklePlays(g));  // the close button's press played it
    bool flashed = false;
    for (float a : FlashSeen(g)) flashed |= a > 0;
    EXPECT_TRUE(flashed);
}

}  // namespace
