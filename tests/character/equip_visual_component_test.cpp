// The visual component: the tap cycle, what blocks it, held poses and the composed skin.
#include "character/equip_visual_component.h"

#include <gtest/gtest.h>

#include "character/equip_character.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/skeleton/skeleton_animation.h"
#include "support/character_fixture.h"

namespace {

using testing_support::CharacterWorld;
using DM = data::DataManager;

// The cycle enters at pose1 from idle and wraps from pose5 to pose2, so pose1 does not come up
// again until idle has been restored. A name outside the cycle gives an empty string, meaning no
// next pose.
TEST(EquipVisual, TapCycleFromIdle) {
    EXPECT_EQ(character::NextTapPose("idle"), "pose1");
    EXPECT_EQ(character::NextTapPose("hold"), "");
    CharacterWorld w;
    ASSERT_EQ(w.CurrentAnimation(), "idle");
    const char* expected[] = {"pose1", "pose2", "pose3", "pose4", "pose5", "pose2"};
    for (const char* name : expected) {
        w.visual->StartPoseAnimation();
        EXPECT_EQ(w.CurrentAnimation(), name);
        EXPECT_FALSE(w.view->state().GetCurrent(0)->loop);
    }
}

TEST(EquipVisual, TapsAreBlockedByPopupsAndByThePoseList) {
    struct Case {
        const char* what;
        bool popup;
        DM::GameState state;
        int menu;
        bool advances;
    };
    // The pose list blocks taps only during MainGame. In CharacterSelect the same menu value is
    // ignored, so the tap still advances.
    const Case cases[] = {
        {"popup open", true, DM::MainGame, DM::Shirt, false},
        {"pose list shown", false, DM::MainGame, DM::Pose, false},
        {"another category", false, DM::MainGame, DM::Shirt, true},
        {"character select ignores the dress-up menu", false, DM::CharacterSelect, DM::Pose, true},
    };
    for (const Case& c : cases) {
        CharacterWorld w;
        DM::instance->isPopup = c.popup;
        DM::instance->gameState = c.state;
        w.game->currentMainMenu = c.menu;
        w.visual->OnPointerUp({});
        EXPECT_EQ(w.CurrentAnimation(), c.advances ? "pose1" : "idle") << c.what;
    }
}

// A frame number picks the moment to freeze: frame 15 of "hold" is 0.5 s in, at 30 frames a
// second.
TEST(EquipVisual, HeldPoseShowsItsFrameAndDoesNotMove) {
    CharacterWorld w;
    w.world->RunFrames(10);  // somewhere into idle
    w.visual->ChangePose("hold", 15);
    // ChangePose only sets the animation; the step applies it to the bones read below.
    w.world->Step();
    skeleton::Bone* body = w.view->skeleton().FindBone("body");
    ASSERT_NE(body, nullptr);
    // "hold" moves body from (0,0) to (30,60) over 1 s on top of its setup y of 10: half way at 0.5 s.
    EXPECT_NEAR(body->x, 15, 1e-3);
    EXPECT_NEAR(body->y, 40, 1e-3);
    w.world->RunFrames(30);
    EXPECT_NEAR(body->x, 15, 1e-3) << "a held pose does not advance";
    EXPECT_NEAR(body->rotation, 0, 1e-3) << "no blending from idle";
    // A held pose not in the cycle stops the tap cycle until idle comes back.
    w.visual->StartPoseAnimation();
    EXPECT_EQ(w.CurrentAnimation(), "hold");
    w.visual->ReStartIdleAnimation();
    EXPECT_EQ(w.CurrentAnimation(), "idle");
    // A mix duration of 0 means idle replaces the held pose at once, with no blend between them.
    EXPECT_EQ(w.view->state().GetCurrent(0)->mixDuration, 0);
}

TEST(EquipVisual, ComposedSkinStartsAsTheTemplateAndUnEquipOfAbsentEntryIsHarmless) {
    CharacterWorld w;
    ASSERT_TRUE(w.visual->equipsSkin);
    EXPECT_EQ(w.visual->equipsSkin->Name(), "Equips");
    EXPECT_EQ(w.Shows("brow"), "Sprites/template");
    EXPECT_EQ(w.Shows("head"), "Sprites/skin") << "no template entry: the default skin's";
    const size_t before = w.visual->equipsSkin->Size();
    // Red has a green value of 0, so the later check for 1 can only pass if the colour was really
    // reset. It shows that UnEquip re-poses the skeleton even when it removes nothing.
    w.visual->ChangeColor("head", {1, 0, 0, 1});
    w.visual->UnEquip(0, "never stored");
    EXPECT_EQ(w.visual->equipsSkin->Size(), before);
    EXPECT_FLOAT_EQ(w.view->skeleton().FindSlot("head")->color.g, 1.f) << "still re-posed: colour reset";
    // Tinted again so that the reset by Equip is proved separately from the one by UnEquip.
    w.visual->ChangeColor("head", {1, 0, 0, 1});
    w.composer->SetEquip(2001);  // an Equip
    EXPECT_FLOAT_EQ(w.view->skeleton().FindSlot("head")->color.g, 1.f);
}

}  // namespace
