// The dress-up controller: the rules that tie categories together, hair colours and the item-get popup.
#include "character/equip_character.h"

#include <gtest/gtest.h>

#include "character/equip_visual_component.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "support/character_fixture.h"

namespace {

using testing_support::CharacterWorld;
using DM = data::DataManager;

// Chooses like the grid does: the selection first, then the controller.
void Choose(CharacterWorld& w, int c, int uid) {
    // An index of -1 stands for nothing chosen, so a negative uid takes the category off; other
    // uids are turned into their position in the category's list. The controller gets the uid
    // itself.
    w.game->equipState[c].index = uid < 0 ? -1 : w.game->GetIndex(c, uid);
    w.composer->EquipButton(c, uid);
}

// The shirt and the outer share the sleeve slots, so the result must not depend on which was put
// on first. Each block starts from a fresh world, so no sleeve state carries over from the order
// before.
TEST(EquipCharacter, ShirtAndOuterInBothOrders) {
    {
        CharacterWorld w;
        Choose(w, DM::Shirt, 10001);
        EXPECT_EQ(w.Shows("shirt_sleeve_L"), "Sprites/10001_4");
        Choose(w, DM::Outer, 11001);
        EXPECT_TRUE(w.composer->sleeveless());
        EXPECT_EQ(w.Shows("shirt_sleeve_L"), "") << "sleeveless under the outer";
        // The arms under a sleeveless shirt come from the bare shirt 10000, whose part 2 is the
        // left arm, and not from the worn 10001.
        EXPECT_EQ(w.Shows("shirt_arm_L"), "Sprites/10000_2");
        // Another outer: the shirt is not redrawn (a changed shirt sprite would show otherwise).
        w.visual->Equip(w.composer->SlotIndexOf("shirt_sleeve_L"), "shirt_sleeve_L", nullptr);
        Choose(w, DM::Outer, 11002);
        EXPECT_EQ(w.Shows("shirt_sleeve_L"), "");
        // Outer off with a shirt chosen: the shirt in full again.
        Choose(w, DM::Outer, -1);
        EXPECT_FALSE(w.composer->sleeveless());
        EXPECT_EQ(w.Shows("shirt_sleeve_L"), "Sprites/10001_4");
        EXPECT_EQ(w.Shows("outer"), "");
    }
    {
        CharacterWorld w;
        Choose(w, DM::Outer, 11001);
        // With the outer already on, the shirt goes straight to its sleeveless form: the sleeve
        // stays empty, while the collar, part 6, still comes from the worn shirt.
        Choose(w, DM::Shirt, 10002);
        EXPECT_TRUE(w.composer->sleeveless());
        EXPECT_EQ(w.Shows("shirt_sleeve_R"), "");
        EXPECT_EQ(w.Shows("shirt_collar"), "Sprites/10002_6");
    }
    {
        CharacterWorld w;  // outer off with no shirt chosen: nothing else changes
        // No shirt is chosen here, so taking the outer off has none to bring back. The slot still
        // showing the template sprite proves that nothing was drawn into it.
        w.game->equipState[DM::Shirt].index = -1;
        Choose(w, DM::Outer, 11001);
        Choose(w, DM::Outer, -1);
        EXPECT_EQ(w.Shows("shirt"), "Sprites/template");
    }
}

// Putting on one of the pair also clears the other's stored index, so the selection agrees with
// what is drawn. The two are taken off differently: pants fall back to the bare sprites of 13000,
// while the skirt slot is left empty.
TEST(EquipCharacter, SkirtAndPantsExcludeEachOther) {
    CharacterWorld w;
    Choose(w, DM::Pants, 13001);
    Choose(w, DM::Skirt, 12001);
    EXPECT_EQ(w.game->equipState[DM::Pants].index, -1);
    EXPECT_EQ(w.Shows("pants"), "Sprites/13000_1") << "the pants' bare look";
    EXPECT_EQ(w.Shows("skirt"), "Sprites/12001_1");
    Choose(w, DM::Pants, 13003);
    EXPECT_EQ(w.game->equipState[DM::Skirt].index, -1);
    EXPECT_EQ(w.Shows("skirt"), "");
    EXPECT_EQ(w.Shows("pants"), "Sprites/13003_1");
}

TEST(EquipCharacter, PoseAnimationOnlyWhenSomethingIsPutOn) {
    CharacterWorld w;
    Choose(w, DM::Faceacc, 5001);
    EXPECT_EQ(w.CurrentAnimation(), "pose1");
    // Goes back to idle first; otherwise the pose1 left from putting the item on would hide
    // whether taking it off plays a pose.
    w.visual->ReStartIdleAnimation();
    Choose(w, DM::Faceacc, -1);
    EXPECT_EQ(w.CurrentAnimation(), "idle");
}

// Eight colour toggles in a group, plus the all-hair toggle, as the side panel lays them out.
struct HairPanel {
    std::vector<ui::Toggle*> colours;
    ui::Toggle* all = nullptr;
    // Hands the group and the all-hair toggle to the game manager, where the controller can find
    // them, then steps the world once before a test uses the panel.
    explicit HairPanel(CharacterWorld& w) {
        engine::GameObject* group = w.world->CreateObject("Colours");
        w.game->colorToggleGroup = group->AddComponent<ui::ToggleGroup>();
        for (int i = 0; i < 8; ++i) {
            auto* t = w.world->CreateObject("HairColor" + std::to_string(i + 1), &group->transform())
                          ->AddComponent<ui::Toggle>();
            t->SetGroup(w.game->colorToggleGroup);
            colours.push_back(t);
        }
        all = w.world->CreateObject("HairAll")->AddComponent<ui::Toggle>();
        w.game->colorHairAllToggle = all;
        w.world->Step();
    }
    // Colours count from 1 and the list from 0, so colour 5 is colours[4]. The toggle is switched
    // without notifying, so the direct call to HairColorButton is the one that applies the colour.
    void Pick(CharacterWorld& w, int colour) {
        colours[colour - 1]->SetIsOnWithoutNotify(true);
        w.composer->HairColorButton(true);
    }
};

// Starts with only the bang hair on screen, then repeats the pick with the all-hair toggle on.
// Side hair 9002 keeps its starting colour 3 through the first pick and follows to colour 2 on the
// second. Back hair has nothing worn, so it can only store the colour for later.
TEST(EquipCharacter, HairColourForOnePartOrAll) {
    CharacterWorld w;
    HairPanel panel(w);
    Choose(w, DM::Banghair, 7001);
    Choose(w, DM::Sidehair, 9002);
    w.game->equipState[DM::Backhair].index = -1;
    w.game->currentMainMenu = DM::Banghair;
    panel.Pick(w, 5);
    EXPECT_EQ(w.Shows("banghair"), "Sprites/7001_5");
    EXPECT_EQ(w.Shows("sidehair"), "Sprites/9002_3") << "only the category on screen";
    panel.all->SetIsOnWithoutNotify(true);
    panel.Pick(w, 2);
    EXPECT_EQ(w.Shows("banghair"), "Sprites/7001_2");
    EXPECT_EQ(w.Shows("sidehair"), "Sprites/9002_2");
    EXPECT_EQ(w.game->equipState[DM::Backhair].hairColor, 2) << "remembered though nothing is worn";
    EXPECT_EQ(w.Shows("backhair"), "Sprites/template") << "and not redrawn";
}

// A vest (an outer marked sleeveless in its row) leaves the shirt's sleeves on, whichever comes
// first and whatever outer it is swapped with; a sleeved outer takes them as before.
TEST(EquipCharacter, AVestKeepsTheShirtsSleevesAndASleevedOuterTakesThem) {
    constexpr int kVest = 11003, kJacket = 11001;
    struct Step {
        int c, uid;
        bool sleeveless;
        const char* sleeve;  // shirt_sleeve_L after the step
    };
    // The first order swaps vest, jacket and vest again over one shirt, so the sleeve has to come
    // back without the shirt being chosen anew. In the second the vest goes on with no shirt
    // drawn, which leaves the template in the sleeve slot until shirt 10002 fills it with its part
    // 4.
    const std::vector<std::vector<Step>> orders = {
        {{DM::Shirt, 10001, false, "Sprites/10001_4"},
         {DM::Outer, kVest, false, "Sprites/10001_4"},
         {DM::Outer, kJacket, true, ""},
         {DM::Outer, kVest, false, "Sprites/10001_4"},
         {DM::Outer, -1, false, "Sprites/10001_4"}},
        {{DM::Outer, kVest, false, "Sprites/template"},
         {DM::Shirt, 10002, false, "Sprites/10002_4"},
         {DM::Outer, kJacket, true, ""}},
    };
    for (const auto& order : orders) {
        CharacterWorld w;
        // Checks the fixture's rows first: if the two outers were not marked differently, the
        // steps below would say nothing about the rule.
        ASSERT_TRUE(DM::instance->IsSleevelessOuter(kVest));
        ASSERT_FALSE(DM::instance->IsSleevelessOuter(kJacket));
        for (const Step& s : order) {
            Choose(w, s.c, s.uid);
            EXPECT_EQ(w.composer->sleeveless(), s.sleeveless) << s.uid;
            EXPECT_EQ(w.Shows("shirt_sleeve_L"), s.sleeve) << s.uid;
        }
    }
}

// Bang hair 7002 is worn in colour 3, so asking for 3 again must change nothing, while asking for
// 4 must load and show a new sprite.
TEST(EquipCharacter, SameHairColourLoadsNothing) {
    CharacterWorld w;
    Choose(w, DM::Banghair, 7002);
    w.world->RunFrames(3);
    // Unused sprites are released before counting, so that the count cannot shift because of
    // leftovers from the setup.
    w.resources->UnloadUnusedAssets();
    const size_t loaded = w.resources->loadedSpriteCount();
    w.composer->ChangeHairColor(DM::Banghair, 3);
    EXPECT_EQ(w.resources->loadedSpriteCount(), loaded);
    EXPECT_FALSE(w.resources->IsSpriteLoaded("Sprites/7002_4"));
    w.composer->ChangeHairColor(DM::Banghair, 4);
    EXPECT_EQ(w.Shows("banghair"), "Sprites/7002_4");
}

TEST(EquipCharacter, ItemGetPopupPerCategoryKind) {
    struct Case {
        // In each case, sticker means that one child appears under the accessory parent, and pose
        // means that the character plays pose1.
        int menu, uid;
        bool sticker, pose;
    };
    // Pets become stickers; worn items such as glasses and shirts play pose1; a background does
    // neither. The pose item 24003 is the odd one: it plays its own animation, pose3, so its pose
    // flag is false.
    const Case cases[] = {
        {DM::Pet, 22003, true, false},   {DM::Background, 23003, false, false},
        {DM::Pose, 24003, false, false}, {DM::Glasses, 21003, false, true},
        {DM::Shirt, 10003, false, true},
    };
    for (const Case& c : cases) {
        CharacterWorld w;
        engine::GameObject* popup = w.world->CreateObject("Popup");
        engine::GameObject* panel = w.world->CreateObject("GetItem", &popup->transform());
        w.game->PopupObject = popup;
        w.game->currentMainMenu = c.menu;
        DM::instance->rewardCategory = c.menu;
        DM::instance->rewardUID = c.uid;
        // The reward sprite starts out set, so finding it null afterwards shows that the button
        // let go of it.
        DM::instance->rewardSprite = std::make_shared<render::Sprite>();
        // The tint goes on before the reward is taken, because equipping resets slot colours. For
        // the shirt, a head still at 128/255 green means the controller tinted the skin again
        // after equipping.
        w.composer->SetSkin(1002);
        w.composer->PopupItemButton();
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(DM::instance->rewardSprite, nullptr);
        EXPECT_EQ(w.game->accessoryTransform->childCount(), c.sticker ? 1 : 0) << c.uid;
        EXPECT_EQ(w.CurrentAnimation(), c.pose ? "pose1" : c.menu == DM::Pose ? "pose3" : "idle") << c.uid;
        if (c.menu == DM::Shirt) {
            EXPECT_EQ(w.Shows("shirt"), "Sprites/10003_1");
            EXPECT_FLOAT_EQ(w.view->skeleton().FindSlot("head")->color.g, 128.f / 255.f)
                << "skin colour re-applied";
        }
    }
}

}  // namespace
