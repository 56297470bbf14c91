// The composer: which sprite every slot shows after each operation, per category kind.
#include "character/equip_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "character/equip_character.h"
#include "character/equip_visual_component.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/render/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/skeleton/skeleton_animation.h"
#include "support/character_fixture.h"

namespace {

using testing_support::CharacterWorld;

// One item equipped in a fresh world, and the sprites expected afterwards. Only the parts worth
// checking are listed, so a part left out is not claimed to be empty.
struct PathCase {
    const char* what;
    int uid;
    std::vector<std::pair<std::string, std::string>> shows;  // part -> sprite ("" = nothing)
};

// A category with one part uses the uid alone as the sprite name, while one with several adds the
// part number: the left leg of pants 13001 is 13001_2. For hair the suffix is the colour instead,
// 3 in a fresh world. A part whose sprite is missing falls back to the bare item's part for shirts
// and pants, but not for skirts.
TEST(EquipSystem, SpritePathsPerCategoryKind) {
    const std::vector<PathCase> cases = {
        {"one part", 2002, {{"brow", "Sprites/2002"}}},
        {"several parts",
         13001,
         {{"pants", "Sprites/13001_1"},
          {"pants_leg_L", "Sprites/13001_2"},
          {"pants_leg_R", "Sprites/13001_3"}}},
        {"hair takes its colour", 7002, {{"banghair", "Sprites/7002_3"}}},
        {"bare side hair", 9000, {{"sidehair", "Sprites/9000"}}},
        {"bare shirt: parts 1-3 bare, the rest empty",
         10000,
         {{"shirt", "Sprites/10000_1"},
          {"shirt_arm_L", "Sprites/10000_2"},
          {"shirt_arm_R", "Sprites/10000_3"},
          {"shirt_sleeve_L", ""},
          {"shirt_sleeve_R", ""},
          {"shirt_collar", ""}}},
        {"bare pants", 13000, {{"pants", "Sprites/13000_1"}, {"pants_leg_R", "Sprites/13000_3"}}},
        {"other codes empty the category", 2000, {{"brow", ""}}},
        {"missing shirt part 5 -> bare part 5",
         10002,
         {{"shirt_sleeve_L", "Sprites/10002_4"}, {"shirt_sleeve_R", "Sprites/10000_5"}}},
        {"missing pants part 3 -> bare part 3", 13002, {{"pants_leg_R", "Sprites/13000_3"}}},
        {"missing skirt part stays empty", 12002, {{"skirt", "Sprites/12002_1"}, {"skirt_back", ""}}},
    };
    // A new world for each case keeps the parts of one item from standing in for those of the
    // next.
    for (const auto& c : cases) {
        CharacterWorld w;
        w.composer->SetEquip(c.uid);
        for (const auto& [part, sprite] : c.shows)
            EXPECT_EQ(w.Shows(part), sprite) << c.what << ", part " << part;
    }
}

// The stored colour is read when the item is equipped: 5 gives 7002_5. Item 7003 lacks the stored
// colour 4, so the slot empties and does not keep the old picture. A colour passed as the second
// argument wins over the stored one, hence 7002_2 while 4 is still stored.
TEST(EquipSystem, HairColourChoosesTheSpriteAndReplacesTheAttachment) {
    CharacterWorld w;
    w.game->equipState[data::DataManager::Banghair].hairColor = 5;
    w.composer->SetEquip(7002);
    EXPECT_EQ(w.Shows("banghair"), "Sprites/7002_5");
    w.game->equipState[data::DataManager::Banghair].hairColor = 4;
    w.composer->SetEquip(7003);  // no colour 4 of this item: the slot empties
    EXPECT_EQ(w.Shows("banghair"), "");
    w.composer->SetEquip(7002, 2);
    EXPECT_EQ(w.Shows("banghair"), "Sprites/7002_2");
}

// Layer slots are extra slots beside the normal parts, ruled by a switch per category. The
// switches are changed directly in DataManager's state, and the test equips again after each
// change so that the new value is taken up.
TEST(EquipSystem, LayerSlotsFollowTheLayerSwitch) {
    CharacterWorld w;
    auto& layer = data::DataManager::instance->layerState[0];
    // The shirt's switch starts on: its layer slot shows part 1 of the worn shirt.
    w.composer->SetEquip(10001);
    EXPECT_EQ(w.Shows("shirt_Slot"), "Sprites/10001_1");
    layer[data::DataManager::Shirt] = 0;
    w.composer->SetEquip(10003);
    EXPECT_EQ(w.Shows("shirt_Slot"), "Sprites/10000")
        << "switch off: the shirt code's sprite whatever is worn";
    // Shoes: off by default, so the layer slots stay empty; on, they show the same sprites as the parts.
    w.composer->SetEquip(15001);
    EXPECT_EQ(w.Shows("shoes_L"), "Sprites/15001_1");
    EXPECT_EQ(w.Shows("shoes_L_Slot"), "");
    layer[data::DataManager::Shoes] = 1;
    w.composer->SetEquip(15001);
    EXPECT_EQ(w.Shows("shoes_L_Slot"), "Sprites/15001_1");
    EXPECT_EQ(w.Shows("shoes_R_Slot"), "Sprites/15001_2");
    // A value other than 1 is off.
    layer[data::DataManager::Neckacc2] = 2;
    w.composer->SetEquip(17001);
    EXPECT_EQ(w.Shows("neckacc2"), "Sprites/17001");
    EXPECT_EQ(w.Shows("neckacc2_Slot"), "");
}

// Passing a colour index selects a plainer path. Shirt 10002 has no part 5, and here the right
// sleeve stays empty where the one-argument form would borrow 10000_5. Likewise 10000 empties the
// shirt here, where the other form shows 10000_1.
TEST(EquipSystem, ColourIndexFormNeverTouchesLayersNorReplacesParts) {
    CharacterWorld w;
    w.composer->SetEquip(10001);
    ASSERT_EQ(w.Shows("shirt_Slot"), "Sprites/10001_1");
    w.composer->SetEquip(10002, 3);
    EXPECT_EQ(w.Shows("shirt_Slot"), "Sprites/10001_1");
    EXPECT_EQ(w.Shows("shirt_sleeve_R"), "") << "no bare replacement in this form";
    EXPECT_EQ(w.Shows("shirt"), "Sprites/10002_1");
    w.composer->SetEquip(10000, 3);
    EXPECT_EQ(w.Shows("shirt"), "") << "no bare look in this form";
}

// The sleeveless form mixes two sources: body and collar come from the worn shirt, arms from the
// bare one, and both sleeves are emptied. Unlike the colour index form, it does fill the layer
// slot.
TEST(EquipSystem, SleevelessShirt) {
    CharacterWorld w;
    w.composer->SetEquipShirt(10001);
    EXPECT_EQ(w.Shows("shirt"), "Sprites/10001_1");
    EXPECT_EQ(w.Shows("shirt_arm_L"), "Sprites/10000_2");
    EXPECT_EQ(w.Shows("shirt_arm_R"), "Sprites/10000_3");
    EXPECT_EQ(w.Shows("shirt_sleeve_L"), "");
    EXPECT_EQ(w.Shows("shirt_sleeve_R"), "");
    EXPECT_EQ(w.Shows("shirt_collar"), "Sprites/10001_6");
    EXPECT_EQ(w.Shows("shirt_Slot"), "Sprites/10001_1");
}

// Equipping the same sticker twice adds a second object and does not replace the first. Both carry
// the uid as their name, so the name alone cannot tell them apart.
TEST(EquipSystem, TwoStickersFromOneItem) {
    CharacterWorld w;
    w.composer->SetAccessory(22001);
    w.composer->SetAccessory(22001);
    engine::Transform* parent = w.game->accessoryTransform;
    ASSERT_EQ(parent->childCount(), 2);
    engine::Vec3 pos[2];
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* s = parent->GetChild(i)->gameObject();
        EXPECT_EQ(s->name, "22001");
        EXPECT_TRUE(s->activeSelf()) << "the template waits hidden; its copies show";
        pos[i] = s->transform().position();
        EXPECT_FLOAT_EQ(s->transform().localScale.x, 0.35f);
        auto* sr = s->GetComponent<render::SpriteRenderer>();
        ASSERT_TRUE(sr && sr->sprite);
        EXPECT_EQ(sr->sprite->name, "Sprites/22001");
    }
    // Each at its own free spot, a sticker's width or more apart, so neither hides the other.
    EXPECT_GE(std::hypot(pos[0].x - pos[1].x, pos[0].y - pos[1].y), 1.f);
}

// The collider follows the sprite's own size: 4 by 6 pixels is 0.04 by 0.06 units, and 70 percent
// of that is 0.028 by 0.042.
TEST(EquipSystem, StickerColliderIsSeventyPercentOfTheSprite) {
    CharacterWorld w;
    w.composer->SetAccessory(22002);
    engine::GameObject* s = w.game->accessoryTransform->GetChild(0)->gameObject();
    auto* col = s->GetComponent<render::BoxCollider2D>();
    ASSERT_NE(col, nullptr);
    EXPECT_FLOAT_EQ(col->size.x, 0.04f * 0.7f);  // 4 px at 100 px a unit
    EXPECT_FLOAT_EQ(col->size.y, 0.06f * 0.7f);
}

TEST(EquipSystem, BackgroundAndPose) {
    CharacterWorld w;
    w.composer->SetBackground(23002);
    auto* sr = w.game->bgObject->GetComponent<render::SpriteRenderer>();
    ASSERT_TRUE(sr->sprite);
    EXPECT_EQ(sr->sprite->name, "Sprites/23002");
    w.composer->SetPose(24001);
    EXPECT_EQ(w.CurrentAnimation(), "hold");
    // No frame runs after SetPose, so the half second is where the pose starts in its animation,
    // not time that has passed.
    EXPECT_FLOAT_EQ(w.view->state().GetCurrent(0)->trackTime, 0.5f);
}

// Equipping even a brow puts the head's green back from 128/255 to 1, so a caller that equips must
// call ChangeSkinColorAll afterwards to keep the skin tint.
TEST(EquipSystem, SkinTintIsLostOnEquipUntilReapplied) {
    CharacterWorld w;
    w.composer->SetSkin(1002);
    auto* head = w.view->skeleton().FindSlot("head");
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->color.g, 128.f / 255.f);
    w.composer->SetEquip(2002);
    EXPECT_FLOAT_EQ(head->color.g, 1.f);
    w.composer->ChangeSkinColorAll();
    EXPECT_FLOAT_EQ(head->color.g, 128.f / 255.f);
}

// Goes through EquipButton and lets three frames run after each change before looking at what is
// loaded.
TEST(EquipSystem, ResourceReleaseLeavesNoTakenOffSprite) {
    CharacterWorld w;
    w.composer->EquipButton(data::DataManager::Pants, 13001);
    w.world->RunFrames(3);
    // Shows that the sprite really was loaded; without this, its absence after the swap would
    // prove nothing.
    ASSERT_TRUE(w.resources->IsSpriteLoaded("Sprites/13001_1"));
    w.composer->EquipButton(data::DataManager::Pants, 13003);
    w.world->RunFrames(3);
    EXPECT_FALSE(w.resources->IsSpriteLoaded("Sprites/13001_1"));
    EXPECT_FALSE(w.resources->IsSpriteLoaded("Sprites/13001_2"));
    EXPECT_TRUE(w.resources->IsSpriteLoaded("Sprites/13003_1"));
}

}  // namespace
