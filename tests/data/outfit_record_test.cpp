// The stored outfit of a slot: what a save writes key by key, that a load gives back the same
// selection and look, stickers and their places, other slots left alone, and stored values that
// are not in the writer's form leaving the game running with that category fresh.
#include "data/outfit_record.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dressup/dressup_world.h"
#include "shell/cdrag.h"
#include "support/case_name.h"

namespace dressup::test {
namespace {

// Turns the whole store into one comparable map. The "int:" prefix keeps the integer 1 apart from
// the string "1", so a value stored as the wrong kind shows up as a difference.
std::map<std::string, std::string> AllStrings(const store::PrefStore& prefs) {
    std::map<std::string, std::string> out;
    prefs.ForEach([&](std::string_view key, bool isInt, int32_t n, std::string_view text) {
        out[std::string(key)] = isInt ? "int:" + std::to_string(n) : std::string(text);
    });
    return out;
}

// ---------------------------------------------------------------- the value forms

TEST(OutfitRecordText, CoordinatesAreTheShortestTextThatReadsBack) {
    // The values include ones with no exact decimal form, such as 1/3, and the comparison after
    // reading back is exact. A comma in the text would be fatal to the record, since commas
    // separate a sticker's fields.
    for (float v : {1.25f, -0.75f, 2.f, 0.1f, 1.f / 3.f, -1.6f, 1e-7f, 123456.78f, 0.f}) {
        const std::string t = data::record::FormatCoordinate(v);
        EXPECT_EQ(t.find(','), std::string::npos) << t;
        const auto back = data::record::ParseCoordinate(t);
        ASSERT_TRUE(back) << t;
        EXPECT_EQ(*back, v) << t;
    }
    EXPECT_EQ(data::record::FormatCoordinate(1.25f), "1.25");
    EXPECT_EQ(data::record::FormatCoordinate(2.f), "2");
    EXPECT_EQ(data::record::FormatCoordinate(0.1f), "0.1");
}

TEST(OutfitRecordText, ReadersRefuseWhatTheWriterNeverWrites) {
    // 2147483648 and -2147483649 lie one step outside the 32-bit range on either side. The other
    // texts are ones a more lenient number parser might accept in whole or in part.
    for (const char* bad :
         {"", " 1", "1 ", "+1", "1.5", "0x10", "1e3", "2147483648", "-2147483649", "abc", "1,2"})
        EXPECT_FALSE(data::record::ParseInt(bad)) << '"' << bad << '"';
    EXPECT_EQ(data::record::ParseInt("-1"), -1);
    EXPECT_EQ(data::record::ParseInt("10001"), 10001);
    // 1e39 is larger than a float can hold (about 3.4e38), so it is refused just like a written
    // "inf".
    for (const char* bad : {"", "nan", "inf", "-inf", "1e39", "1,5", "1.5x", " 1", "0x1p3"})
        EXPECT_FALSE(data::record::ParseCoordinate(bad)) << '"' << bad << '"';
    EXPECT_EQ(data::record::ParseCoordinate("1.5e-3"), 1.5e-3f);

    EXPECT_EQ(data::record::ParseHair("-1", 8).kind, data::record::Hair::NoItem);
    // The second argument is the highest colour number. With 8, colours count from 1, so "7002|0"
    // and "7002|9" are both invalid, and so is an item without any colour.
    const data::record::Hair h = data::record::ParseHair("7002|5", 8);
    EXPECT_EQ(h.kind, data::record::Hair::Item);
    EXPECT_EQ(h.UID, 7002);
    EXPECT_EQ(h.colour, 5);
    for (const char* bad : {"7002", "7002|", "|3", "7002|0", "7002|9", "7002|x", "x|3", "", "-1|"})
        EXPECT_EQ(data::record::ParseHair(bad, 8).kind, data::record::Hair::Invalid) << '"' << bad << '"';

    const auto two = data::record::ParseStickers("22001,1.25,1.5|22002,-0.75,2");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].UID, 22002);
    EXPECT_EQ(two[1].x, -0.75f);
    // The uid has to be in the exact form the writer uses, which rules out a leading zero, a sign
    // or path characters. Two or four fields are refused as well as unreadable numbers.
    for (const char* bad : {"-1", "22001", "22001,1", "22001,,", "22001,1,2,3", "22001,nan,1", "022001,1,1",
                            "-22001,1,1", "../x,1,1", "22001/..,1,1", ",1,1", "22001,1,inf"})
        EXPECT_TRUE(data::record::ParseStickers(bad).empty()) << '"' << bad << '"';
    // Entries are judged one at a time: the empty one and "bad" are dropped, and the two around
    // them are kept.
    EXPECT_EQ(data::record::ParseStickers("22001,1,1||bad|22003,0,0").size(), 2u);
}

// A resized or mirrored sticker adds its scale and flip; a sticker as placed is written exactly as
// every record before, and such a record reads at the standard size, unmirrored.
TEST(OutfitRecordText, StickerScaleAndFlipAreOptionalFields) {
    std::string value;
    data::record::AppendSticker(value, "22001", 1.25f, 1.5f);
    // Scale and flip are written together or not at all. A changed scale alone still writes the
    // flip as 0, and a flip alone still writes the scale as 1.
    data::record::AppendSticker(value, "22002", -0.75f, 2.f, 1.75f, false);
    data::record::AppendSticker(value, "22003", 0.f, 1.f, 1.f, true);
    data::record::AppendSticker(value, "22004", 0.f, 1.f, 9.f, false);  // beyond the range: the largest
    EXPECT_EQ(value, "22001,1.25,1.5|22002,-0.75,2,1.75,0|22003,0,1,1,1|22004,0,1,2,0");
    const auto read = data::record::ParseStickers(value);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].scale, 1.f);
    EXPECT_FALSE(read[0].flip);
    EXPECT_EQ(read[1].scale, 1.75f);
    EXPECT_FALSE(read[1].flip);
    EXPECT_TRUE(read[2].flip);
    EXPECT_EQ(read[3].scale, 2.f);

    // Four or six fields are refused because the two extras come as a pair. 0.4 and 2.01 are
    // outside the accepted scales, and "1.50" is refused although its value is fine, since the
    // writer would have put "1.5".
    for (const char* bad :
         {"22001,1,1,1.5", "22001,1,1,1.5,1,0", "22001,1,1,0.4,0", "22001,1,1,2.01,0", "22001,1,1,1.50,0",
          "22001,1,1,nan,0", "22001,1,1,1.5,2", "22001,1,1,1.5,true", "22001,1,1,,0", "22001,1,1,1.5,"})
        EXPECT_TRUE(data::record::ParseStickers(bad).empty()) << '"' << bad << '"';
}

// ---------------------------------------------------------------- saving

TEST(OutfitRecordSave, AFreshCharacterWritesItsDefaultsKeyByKey) {
    DressupWorld w;
    w.Open(4);
    w.gm().SaveCoordi();
    const auto stored = AllStrings(w.prefs);
    // Built by hand from the category table, so the test states the record format and does not
    // merely repeat the writer.
    std::map<std::string, std::string> expected;
    for (int c = 1; c <= DM::Pose; ++c) {
        const std::string one = std::to_string(w.Code(c) + 1);
        std::string v = "-1";
        // The fringe and side hair carry a colour with their default item, as in "7001|3". Other
        // categories write the bare uid, or "-1" when they have no default item.
        if (c == DM::Banghair || c == DM::Sidehair)
            v = one + "|3";
        else if (data::Category(c).defaultItem)
            v = one;
        expected[w.Key(4, c)] = v;
    }
    // Layer switches are stored by slot and category code, for example "layer_4_10000" for the
    // shirt, which is the one that starts on.
    expected["layer_4_" + std::to_string(w.Code(DM::Shirt))] = "1";
    expected["layer_4_" + std::to_string(w.Code(DM::Shoes))] = "0";
    expected["layer_4_" + std::to_string(w.Code(DM::Neckacc2))] = "0";
    // Comparing whole maps also fails on a key that was written but not expected.
    EXPECT_EQ(stored, expected);
}

TEST(OutfitRecordSave, TwoStickersAreWrittenInOrderAndPlacedBack) {
    DressupWorld w;
    w.Open(1);
    const int a = w.Code(DM::Pet) + 1, b = w.Code(DM::Pet) + 2;
    w.gm().PlaceSticker(a, 1.25f, 1.5f);
    w.gm().PlaceSticker(b, -0.75f, 2.f);
    w.gm().SaveCoordi();
    EXPECT_EQ(w.prefs.GetString(w.Key(1, DM::Pet)),
              std::to_string(a) + ",1.25,1.5|" + std::to_string(b) + ",-0.75,2");

    // Opening the slot again builds the screen from the store, so everything below comes from the
    // record and not from the objects placed above. References taken from the earlier screen are
    // not to be used after this.
    w.Open(1);
    ASSERT_EQ(w.StickerCount(), 2);
    // Children stand in record order, so index 0 is the first sticker placed.
    const auto& kids = w.gm().accessoryTransform->children();
    const engine::Vec3 p0 = kids[0]->position(), p1 = kids[1]->position();
    EXPECT_EQ(kids[0]->gameObject()->name, std::to_string(a));
    EXPECT_EQ(kids[1]->gameObject()->name, std::to_string(b));
    EXPECT_NEAR(p0.x, 1.25f, 1e-6);
    EXPECT_NEAR(p0.y, 1.5f, 1e-6);
    EXPECT_NEAR(p1.x, -0.75f, 1e-6);
    EXPECT_NEAR(p1.y, 2.f, 1e-6);
    EXPECT_EQ(p0.z, 0);
    EXPECT_EQ(kids[0]->localScale, (engine::Vec3{0.35f, 0.35f, 0}));
    auto* sr = kids[1]->gameObject()->GetComponent<render::SpriteRenderer>();
    ASSERT_TRUE(sr && sr->sprite);
    EXPECT_EQ(sr->sprite->name, "Sprites/" + std::to_string(b));
    EXPECT_TRUE(kids[1]->gameObject()->GetComponent<render::BoxCollider2D>());
}

// Stickers are stored where they stand with the view at rest, so hiding the grid (which moves the
// view down and grows it) before saving changes nothing in the record or in the next run.
TEST(OutfitRecordSave, StickersSavedWhileTheGridIsHiddenComeBackWhereTheyWere) {
    DressupWorld w;
    w.Open(0);
    const int pet = w.Code(DM::Pet) + 1;
    w.gm().PlaceSticker(pet, 1.25f, 1.5f);
    ASSERT_TRUE(w.Tap("HideToggle"));
    // Gives the slide time to finish; the assertion below confirms that it reached its end
    // position.
    w.Frames(8);
    ASSERT_EQ(w.gm().gameUITransform->anchoredPosition.y, -470);
    // The sticker's place relative to the view's resting position. Passing it through the view's
    // present matrix gives the point where it is now drawn.
    const engine::Vec2 rest = {1.25f - dressup::MainGameFrame::kViewPosition.x,
                               1.5f - dressup::MainGameFrame::kViewPosition.y};
    const engine::Vec2 moved = w.gm().coordiViewTransform->WorldMatrix().Apply(rest);
    // Makes sure the view has really moved at the sticker's height. Otherwise the saved text would
    // match even if the save ignored the slide.
    EXPECT_GT(std::abs(moved.y - 1.5f), 0.1f);
    EXPECT_NEAR(w.gm().accessoryTransform->GetChild(0)->position().y, moved.y, 1e-4) << "moved with the view";
    w.gm().SaveCoordi();
    EXPECT_EQ(w.prefs.GetString(w.Key(0, DM::Pet)), std::to_string(pet) + ",1.25,1.5");
    w.Open(0);
    const engine::Vec3 p = w.gm().accessoryTransform->GetChild(0)->position();
    EXPECT_NEAR(p.x, 1.25f, 1e-5);
    EXPECT_NEAR(p.y, 1.5f, 1e-5);
}

// Opened and saved again without a change, a record keeps its exact text, cycle after cycle and with
// the view slid down by the hidden grid: going from the record to the screen and back rounds in float.
TEST(OutfitRecordSave, StickersOpenedAndSavedUnchangedKeepTheirRecordByteForByte) {
    struct Kept {
        const char* value;
        bool gridHidden;
    };
    // The texts mix a zero position, long decimals, negative values and the same uid used twice,
    // each with the number of digits the writer itself would produce.
    const Kept cases[] = {
        {"22001,0,0", false},
        {"22001,0,0", true},
        {"22001,1.2345678,-0.33333334|22002,-1.9,3.3|22001,2.6,-0.3", false},
        {"22001,1.2345678,-0.33333334|22002,-1.9,3.3|22001,2.6,-0.3", true},
        {"22002,0.1,0.7|22001,-2.6000001,2.1", false},
    };
    for (const Kept& c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.gridHidden ? ", grid hidden" : ""));
        DressupWorld w;
        w.prefs.SetString(w.Key(0, DM::Pet), c.value);
        // Repeated because a rounding error too small to change the text once could add up over
        // several save and load cycles.
        for (int cycle = 0; cycle < 12; ++cycle) {
            w.Open(0);
            // With no sticker on screen the loop would not be testing a round trip, so an empty
            // load stops the test here.
            ASSERT_GT(w.StickerCount(), 0);
            if (c.gridHidden) {
                ASSERT_TRUE(w.Tap("HideToggle"));
                w.Frames(8);
            }
            ASSERT_TRUE(w.gm().SaveCoordi());
            ASSERT_EQ(w.prefs.GetString(w.Key(0, DM::Pet)), c.value) << "after cycle " << cycle + 1;
        }
    }
}

// A sticker the player moves is written where it now stands.
TEST(OutfitRecordSave, AMovedStickerIsWrittenWhereItStands) {
    DressupWorld w;
    w.prefs.SetString(w.Key(0, DM::Pet), "22001,0,0|22002,1,1");
    w.Open(0);
    engine::Transform* moved = w.gm().accessoryTransform->GetChild(1);
    // Moves the object in the view's local units, which need not equal the record's units. That is
    // why the check below asks StickerRecordPosition for the expected x and does not assume 1.5.
    moved->localPosition.x += 0.5f;
    ASSERT_TRUE(w.gm().SaveCoordi());
    const auto stickers = data::record::ParseStickers(w.prefs.GetString(w.Key(0, DM::Pet)));
    ASSERT_EQ(stickers.size(), 2u);
    // The sticker that was not moved keeps its exact stored coordinates, even though its neighbour
    // was rewritten.
    EXPECT_EQ(stickers[0].x, 0.f);
    EXPECT_EQ(stickers[0].y, 0.f);
    EXPECT_NE(stickers[1].x, 1.f);
    EXPECT_NEAR(stickers[1].x, w.gm().StickerRecordPosition(*moved).x, 1e-6);
}

// A stored position outside the character view (a hand edit, a record from a wider screen) is
// brought to its nearest point inside, the sticker's touch area whole.
TEST(OutfitRecordLoad, AStickerStoredOutsideTheViewComesBackInside) {
    DressupWorld w;
    // Four cases in one record: out on both axes, out on x only, out on y only, and inside. 1e38
    // still fits in a float, so the parser accepts it and the position has to be corrected on
    // load.
    w.prefs.SetString("0_22000", "22001,1e38,1e38|22001,-1e38,0.5|22001,0.25,-40|22001,1.5,1");
    w.Open(0);
    ASSERT_EQ(w.StickerCount(), 4);
    const auto* drag = w.gm().accessoryTransform->GetChild(0)->gameObject()->GetComponent<shell::CDrag>();
    ASSERT_TRUE(drag && drag->bounded);
    std::vector<engine::Vec2> at;
    for (engine::Transform* t : w.gm().accessoryTransform->children()) {
        // Half the touch area at the sticker's own scale. The checks add it to the centre, so an
        // edge reaching past the bounds fails even when the centre lies inside.
        const engine::Vec2 half =
            t->gameObject()->GetComponent<render::BoxCollider2D>()->size * t->localScale.x * 0.5f;
        const engine::Vec2 p = t->localPosition.xy();
        EXPECT_GE(p.x - half.x, drag->boundsMin.x - 1e-4f);
        EXPECT_LE(p.x + half.x, drag->boundsMax.x + 1e-4f);
        EXPECT_GE(p.y - half.y, drag->boundsMin.y - 1e-4f);
        EXPECT_LE(p.y + half.y, drag->boundsMax.y + 1e-4f);
        at.push_back(w.gm().StickerRecordPosition(*t));
    }
    // The nearest point: only the axis that was out moves; one already inside stays put.
    EXPECT_NEAR(at[1].y, 0.5f, 1e-5);
    EXPECT_NEAR(at[2].x, 0.25f, 1e-5);
    EXPECT_NEAR(at[3].x, 1.5f, 1e-5);
    EXPECT_NEAR(at[3].y, 1.f, 1e-5);
}

// New stickers take free spots around the character, not one pile beside the head.
TEST(OutfitRecordPlay, NewStickersSpreadOverFreeSpotsInsideTheView) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(DM::Pet);
    // Alternates between the first two items, so each is placed three times. Repeats of one item
    // need separate spots just as different items do.
    for (int i = 0; i < 6; ++i) gm.ChangeEquip(i % 2);
    w.Frames(1);
    std::vector<engine::Vec2> at;
    for (engine::Transform* t : gm.accessoryTransform->children()) at.push_back(t->localPosition.xy());
    ASSERT_EQ(at.size(), 6u);
    const auto* drag = gm.accessoryObject->GetComponent<shell::CDrag>();
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_GT(at[i].x, drag->boundsMin.x);
        EXPECT_LT(at[i].x, drag->boundsMax.x);
        EXPECT_GT(at[i].y, drag->boundsMin.y);
        EXPECT_LT(at[i].y, drag->boundsMax.y);
        // Compares each sticker with those before it, which covers every pair once. Centres have
        // to be at least 1 unit apart.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(std::hypot(at[i].x - at[j].x, at[i].y - at[j].y), 1.f) << i << " and " << j;
    }
    // A sticker taken away frees its spot for the next one.
    const engine::Vec2 first = at[0];
    w.world().Destroy(gm.accessoryTransform->GetChild(0)->gameObject());
    // Lets the destruction go through, so that the spot counts as free when the next sticker looks
    // for one.
    w.Frames(1);
    gm.ChangeEquip(0);
    w.Frames(1);
    EXPECT_EQ(gm.accessoryTransform->children().back()->localPosition.xy(), first);
}

TEST(OutfitRecordSave, SavingSlotThreeTouchesNoOtherSlotsKeys) {
    DressupWorld w;
    w.Open(3);
    // Slot 13 is included because its keys end in the same characters as slot 3's: "13_10000"
    // contains "3_10000", so a loose match on the key would hit the wrong slot.
    for (int slot : {0, 1, 13, 2})
        for (int c : {DM::Body, DM::Shirt, DM::Pet}) w.prefs.SetString(w.Key(slot, c), "other");
    w.prefs.SetString("layer_13_10000", "0");
    w.prefs.SetInt("skipTicket", 4);
    const auto before = AllStrings(w.prefs);
    w.gm().SaveCoordi();
    const auto after = AllStrings(w.prefs);
    for (const auto& [key, value] : before) EXPECT_EQ(after.at(key), value) << key;
    for (const auto& [key, value] : after) {
        // What is left are keys the save has added. rfind with position 0 is a starts-with test,
        // so "13_" does not pass for "3_".
        if (before.count(key)) continue;
        EXPECT_TRUE(key.rfind("3_", 0) == 0 || key.rfind("layer_3_", 0) == 0) << "new key " << key;
    }
    // 24 category keys and 3 layer switches make the 27 new keys.
    EXPECT_EQ(after.size(), before.size() + 27);
}

// ---------------------------------------------------------------- save, then load

TEST(OutfitRecordLoad, SaveThenLoadGivesTheSameSelectionAndLook) {
    DressupWorld w;
    w.Open(5);
    GameManager& gm = w.gm();
    // Chooses as the player would: the menu comes first, because ChangeEquip takes only a position
    // and applies it to the menu that is open.
    auto choose = [&](int c, int position) {
        gm.ChangeMenu(c);
        gm.ChangeEquip(position);
    };
    choose(DM::Body, 2);
    choose(DM::Eye, 1);
    choose(DM::Backhair, 1);
    gm.equipCharacter->ChangeHairColor(DM::Backhair, 5);
    gm.equipCharacter->ChangeHairColor(DM::Banghair, 2);
    choose(DM::Outer, 0);  // the shirt goes sleeveless under it
    choose(DM::Skirt, 1);  // the pants come off
    choose(DM::Shoes, 1);
    // Acts on the open menu, which is Shoes at this point, so it has to stay directly after that
    // choice.
    gm.LayerButton(true);
    choose(DM::Faceacc, 0);
    choose(DM::Background, 2);
    choose(DM::Pose, 1);
    gm.ChangeMenu(DM::Glasses);  // leaves the pose for the idle loop, as the look is compared
    w.Frames(2);
    // State and look are copied, since opening the slot again replaces the screen that gm refers
    // to.
    const auto state = gm.equipState;
    const auto look = w.Look();
    const std::string bg = w.Background();
    // Confirms that the skirt took the pants off, so the comparison below also covers a default
    // item that was removed and has to stay removed.
    ASSERT_EQ(gm.equipState[DM::Pants].index, -1);
    gm.SaveCoordi();

    w.Open(5);
    GameManager& again = w.gm();
    for (int c = 1; c <= DM::Pose; ++c) {
        EXPECT_EQ(again.equipState[size_t(c)].index, state[size_t(c)].index) << c;
        // Colour is compared only where hair is worn: a category saved as "-1" stores no colour to
        // bring back.
        if (GameManager::isHairMenu(c) && state[size_t(c)].index >= 0) {
            EXPECT_EQ(again.equipState[size_t(c)].hairColor, state[size_t(c)].hairColor) << c;
        }
    }
    EXPECT_EQ(w.Look(), look);
    EXPECT_EQ(w.Background(), bg);
    EXPECT_TRUE(again.equipCharacter->sleeveless());
}

// The layer switch flipped with the item worn or taken off: what the screen draws is what the
// saved slot draws when it is opened again (the way in reads the stored switches over fresh ones).
TEST(OutfitRecordLoad, TheLayerSwitchDrawsWhatAReloadDraws) {
    // One way to reach a layer switch state: the category, the item chosen in it, and how often
    // the switch is tapped. Two flips return to the starting state, and that has to survive a
    // reload as well.
    struct Case {
        int c;
        int position;  // -1: taken off
        int flips;
    };
    const Case cases[] = {
        {DM::Shirt, -1, 1}, {DM::Shirt, -1, 2}, {DM::Shirt, 1, 1},     {DM::Shirt, 0, 1},
        {DM::Shoes, -1, 1}, {DM::Shoes, 1, 1},  {DM::Neckacc2, -1, 1}, {DM::Neckacc2, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "category " << k.c << ", position " << k.position << ", " << k.flips << " flips");
        // A new world for each case, so that no switch or stored key carries over from the one
        // before.
        DressupWorld w;
        w.Open(0);
        GameManager& gm = w.gm();
        gm.ChangeMenu(k.c);
        gm.ChangeEquip(k.position);
        auto* toggle = w.world().Find("LayerToggle")->GetComponent<ui::Toggle>();
        for (int i = 0; i < k.flips; ++i) {
            ASSERT_TRUE(w.Tap("LayerToggle"));
            w.Frames(2);
        }
        const bool on = toggle->isOn();
        // Taken before saving, as the picture that the reopened slot has to match.
        const auto shown = w.Look();
        gm.SaveCoordi();

        auto& row = w.dm()->layerState[0];
        // Puts the switches in memory back to their fresh values, with only the shirt on, and then
        // reads the stored ones over them. Without this reset the row would still hold the tapped
        // values, and a switch missing from the record would go unnoticed.
        for (int c : data::kLayerSwitchCategories) row[size_t(c)] = c == DM::Shirt;
        data::record::ReadLayerSwitches(w.prefs, *w.dm(), 0);
        w.Open(0);
        w.Frames(2);
        EXPECT_EQ(w.dm()->layerState[0][size_t(k.c)], on ? 1 : 0);
        EXPECT_EQ(w.Look(), shown);
    }
}

// Saves untouched defaults and reads them back. The stored default uids and "-1" values must leave
// the same picture as having no record at all.
TEST(OutfitRecordLoad, AFreshRecordReadBackEquipsNothing) {
    DressupWorld fresh;
    fresh.Open(0);
    const auto look = fresh.Look();
    fresh.gm().SaveCoordi();
    fresh.Open(0);
    EXPECT_EQ(fresh.Look(), look);
}

TEST(OutfitRecordLoad, SidehairMinusOneShowsTheBareLookAndBacksOthersDoNothing) {
    DressupWorld w;
    // The same "-1" has a different effect in each category: it takes the side hair off and shows
    // the bare sprite 9000, while the fringe ignores it and keeps its default item at index 0.
    w.prefs.SetString("0_9000", "-1");
    w.prefs.SetString("0_7000", "-1");
    w.prefs.SetString("0_8000", "8001|3");  // a back hair in the bar form is always put on
    w.Open(0);
    GameManager& gm = w.gm();
    EXPECT_EQ(gm.equipState[DM::Sidehair].index, -1);
    EXPECT_EQ(w.SpriteIn(gm.equipCharacter->PartName(DM::Sidehair, 1)), "Sprites/9000");
    EXPECT_EQ(gm.equipState[DM::Banghair].index, 0);
    EXPECT_EQ(gm.equipState[DM::Backhair].index, 0);
    // The sprite name joins uid and colour, so "8001|3" in the record appears as "8001_3".
    EXPECT_EQ(w.SpriteIn(gm.equipCharacter->PartName(DM::Backhair, 1)), "Sprites/8001_3");
}

// ---------------------------------------------------------------- hostile stored values

struct Hostile {
    // A category and the text stored for it. The text "<int>" is a marker: the test then stores an
    // integer in place of a string.
    int category;
    const char* value;
};
// What the case is, in listings and in its name.
void PrintTo(const Hostile& c, std::ostream* os) {
    *os << data::kCategoryNames[size_t(c.category)] << " \"" << c.value << "\"";
}

class HostileValue : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileValue, LeavesTheGameRunningWithThatCategoryFresh) {
    // The fresh look, state and background are computed by the first case and reused by the rest,
    // which saves opening a second world for each value.
    static std::map<std::string, std::string> freshLook;
    static std::vector<GameManager::EquipState> freshState;
    static std::string freshBg;
    if (freshLook.empty()) {
        DressupWorld fresh;
        fresh.Open(0);
        fresh.Frames(2);
        freshLook = fresh.Look();
        freshState = fresh.gm().equipState;
        freshBg = fresh.Background();
    }
    const Hostile h = GetParam();
    DressupWorld w;
    // Category codes are the category number times 1000, so Brow in slot 0 is stored under
    // "0_2000".
    const std::string key = std::to_string(0) + "_" + std::to_string(h.category * 1000);
    // The number would be a well-formed uid, 2002 for Brow, so it is only the stored kind that is
    // wrong here.
    if (std::string(h.value) == "<int>")
        w.prefs.SetInt(key, h.category * 1000 + 2);
    else
        w.prefs.SetString(key, h.value);
    w.Open(0);
    w.Frames(5);
    GameManager& gm = w.gm();
    for (int c = 1; c <= DM::Pose; ++c) {
        // Every category is compared, not just the one with the bad value, so a reader that stops
        // early or disturbs a neighbour is caught too.
        EXPECT_EQ(gm.equipState[size_t(c)].index, freshState[size_t(c)].index) << c;
        EXPECT_EQ(gm.equipState[size_t(c)].hairColor, freshState[size_t(c)].hairColor) << c;
    }
    EXPECT_EQ(w.Look(), freshLook);
    EXPECT_EQ(w.Background(), freshBg);
    EXPECT_EQ(w.StickerCount(), 0);
    // The screen still works.
    gm.ChangeMenu(h.category);
    // Opening the affected menu and running some frames checks that the screen can still show the
    // category whose record was refused.
    w.Frames(10);
}

// Some values are malformed, while others are well formed but unusable: 2999 has no item, 3002
// belongs to another category, and "0x7d2" is 2002 written in hexadecimal. Each has to end in the
// same fresh category.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileValue,
    ::testing::Values(
        Hostile{DM::Brow, "abc"}, Hostile{DM::Brow, ""}, Hostile{DM::Brow, " 2002"},
        Hostile{DM::Brow, "2002 "}, Hostile{DM::Brow, "+2002"}, Hostile{DM::Brow, "99999999999"},
        Hostile{DM::Brow, "2002.5"}, Hostile{DM::Brow, "0x7d2"}, Hostile{DM::Brow, "2999"},
        Hostile{DM::Brow, "3002"}, Hostile{DM::Brow, "<int>"}, Hostile{DM::Body, "1999"},
        Hostile{DM::Body, "-5"}, Hostile{DM::Body, "1e3"}, Hostile{DM::Faceacc, "5999"},
        Hostile{DM::Outer, "11999"}, Hostile{DM::Outer, "garbage"}, Hostile{DM::Skirt, "12999"},
        Hostile{DM::Background, "23999"}, Hostile{DM::Background, "x"}, Hostile{DM::Pose, "24999"},
        Hostile{DM::Pose, "2147483647"}, Hostile{DM::Banghair, "7002"}, Hostile{DM::Banghair, "7002|"},
        Hostile{DM::Banghair, "|3"}, Hostile{DM::Banghair, "7002|0"}, Hostile{DM::Banghair, "7002|9"},
        Hostile{DM::Banghair, "7002|x"}, Hostile{DM::Banghair, "7002|99999999999"},
        Hostile{DM::Banghair, "7999|3"}, Hostile{DM::Backhair, "8999|2"}, Hostile{DM::Backhair, "8001|-3"},
        Hostile{DM::Backhair, "<int>"}, Hostile{DM::Sidehair, "9002|"}, Hostile{DM::Sidehair, "nope"},
        Hostile{DM::Pet, "22001,1"}, Hostile{DM::Pet, "22001,,"}, Hostile{DM::Pet, "22001,nan,1"},
        Hostile{DM::Pet, "22001,inf,2"}, Hostile{DM::Pet, "22001,1e39,0"},
        Hostile{DM::Pet, "../../etc/passwd,1,1"}, Hostile{DM::Pet, "22001/x,1,1"},
        Hostile{DM::Pet, "022001,1,1"}, Hostile{DM::Pet, "-22001,1,1"}, Hostile{DM::Pet, "1001,1,1"},
        Hostile{DM::Pet, "22999,1,1"}, Hostile{DM::Pet, "22001,1,2,3"}, Hostile{DM::Pet, ",,|,,"}),
    // Numbered: two hostile texts can differ only in characters a name cannot hold ("+2002", " 2002").
    [](const testing::TestParamInfo<Hostile>& info) {
        return std::to_string(info.index) + "_" +
               testing_support::CaseName(testing::PrintToString(info.param));
    });

TEST(OutfitRecordLoad, GoodStickerEntriesSurviveBadNeighbours) {
    DressupWorld w;
    // The second entry has an unreadable coordinate and the third an unreadable uid. The remaining
    // two close up, so 22002 becomes child 1.
    w.prefs.SetString("0_22000", "22001,1,1|22001,nan,0|../x,1,1|22002,-1,2.5");
    w.Open(0);
    ASSERT_EQ(w.StickerCount(), 2);
    EXPECT_EQ(w.gm().accessoryTransform->GetChild(1)->gameObject()->name, "22002");
}

// ---------------------------------------------------------------- through the screen

TEST(OutfitRecordPlay, ChooseTakeOffRecolourSaveAndReopen) {
    DressupWorld w;
    w.Open(2);
    GameManager& gm = w.gm();
    // Button names use the uid, which counts from 1, while equipState.index counts from 0: tapping
    // "Item3002" gives index 1.
    auto item = [&](int c, int n) { return "Item" + std::to_string(w.Code(c) + n); };
    ASSERT_TRUE(w.Tap("Menu3"));  // Eye
    ASSERT_TRUE(w.Tap(item(DM::Eye, 2)));
    ASSERT_TRUE(w.Tap("Menu7"));  // Banghair
    w.Frames(8);
    ASSERT_TRUE(w.Tap(item(DM::Banghair, 2)));
    ASSERT_TRUE(w.Tap("HairColor6"));
    ASSERT_TRUE(w.Tap("Menu12"));  // Skirt
    w.Frames(8);
    ASSERT_TRUE(w.Tap(item(DM::Skirt, 1)));
    ASSERT_TRUE(w.Tap("Menu21"));  // Glasses
    ASSERT_TRUE(w.Tap(item(DM::Glasses, 1)));
    // Tapping an item that is already worn takes it off, so Glasses ends at -1.
    ASSERT_TRUE(w.Tap(item(DM::Glasses, 1)));  // and off again
    ASSERT_TRUE(w.Tap("Menu10"));              // Shirt
    // Clears the open menu's category, here the shirt, which otherwise starts with its default
    // item on.
    ASSERT_TRUE(w.Tap("RecycleButton"));
    w.Frames(5);
    EXPECT_EQ(gm.equipState[DM::Eye].index, 1);
    EXPECT_EQ(gm.equipState[DM::Banghair].index, 1);
    EXPECT_EQ(gm.equipState[DM::Banghair].hairColor, 6);
    EXPECT_EQ(gm.equipState[DM::Skirt].index, 0);
    // The player never touched the pants; putting the skirt on removed them.
    EXPECT_EQ(gm.equipState[DM::Pants].index, -1);
    EXPECT_EQ(gm.equipState[DM::Glasses].index, -1);
    EXPECT_EQ(gm.equipState[DM::Shirt].index, -1);
    // Uid and chosen colour together name the sprite, here "Sprites/7002_6".
    EXPECT_EQ(w.SpriteIn(gm.equipCharacter->PartName(DM::Banghair, 1)),
              "Sprites/" + std::to_string(w.Code(DM::Banghair) + 2) + "_6");
    // Copied before the slot is opened again, because that replaces the screen behind gm.
    const auto state = gm.equipState;
    const auto look = w.Look();
    // The save popup is the popups' part; its confirm button runs this.
    gm.SaveCoordi();

    w.Open(2);
    for (int c = 1; c <= DM::Pose; ++c)
        EXPECT_EQ(w.gm().equipState[size_t(c)].index, state[size_t(c)].index) << c;
    EXPECT_EQ(w.gm().equipState[DM::Banghair].hairColor, 6);
    EXPECT_EQ(w.Look(), look);
}

}  // namespace
}  // namespace dressup::test
