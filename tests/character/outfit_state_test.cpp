// The character driven by an outfit state of the test's own instead of the dress-up screen's: it
// reads the choices and hair colours it is handed, tells that state what its rules take off, and
// leaves the screen's selection alone.
#include "character/outfit_state.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "character/equip_character.h"
#include "data/data_enums.h"
#include "dressup/game_manager.h"
#include "support/character_fixture.h"

namespace {

using testing_support::CharacterWorld;
using DM = data::DataEnums;
using Choice = character::OutfitState::Choice;

// Item i (from 1) of category c in the fixture pack, which lists every category's items in UID order.
Choice Item(int c, int i) { return {i - 1, c * 1000 + i}; }

struct FakeOutfit final : character::OutfitState {
    std::map<int32_t, Choice> chosen;
    std::map<int32_t, int32_t> hair;
    int32_t shown = -1;
    HairPick pick;
    std::vector<int32_t> takenOff;
    std::vector<std::pair<int32_t, int32_t>> coloursSet;  // category, colour

    Choice Chosen(int32_t c) const override {
        const auto it = chosen.find(c);
        return it == chosen.end() ? Choice{} : it->second;
    }
    int32_t HairColour(int32_t c) const override {
        const auto it = hair.find(c);
        return it == hair.end() ? data::kDefaultHairColour : it->second;
    }
    int32_t ShownCategory() const override { return shown; }
    void TakeOff(int32_t c) override {
        takenOff.push_back(c);
        chosen.erase(c);
    }
    void SetHairColour(int32_t c, int32_t colour) override {
        coloursSet.emplace_back(c, colour);
        hair[c] = colour;
    }
    HairPick PickedHair() const override { return pick; }
};

TEST(OutfitState, TheCharacterIsDressedFromTheStateItIsHanded) {
    struct Case {
        const char* what;
        std::map<int32_t, Choice> chosen;
        std::map<int32_t, int32_t> hair;
        int c, uid;
        std::vector<std::pair<std::string, std::string>> shows;  // part -> sprite ("" = nothing)
        std::vector<int32_t> takenOff;
    };
    const std::vector<Case> cases = {
        {"hair in the state's colour",
         {},
         {{DM::Banghair, 5}},
         DM::Banghair,
         7001,
         {{"banghair", "Sprites/7001_5"}},
         {}},
        {"a skirt takes the state's pants off",
         {{DM::Pants, Item(DM::Pants, 1)}},
         {},
         DM::Skirt,
         12001,
         {{"skirt", "Sprites/12001_1"}, {"pants", "Sprites/13000_1"}},
         {DM::Pants}},
        {"pants take the state's skirt off",
         {{DM::Skirt, Item(DM::Skirt, 1)}},
         {},
         DM::Pants,
         13003,
         {{"pants", "Sprites/13003_1"}, {"skirt", ""}},
         {DM::Skirt}},
        {"a sleeved outer redraws the state's shirt without sleeves",
         {{DM::Shirt, Item(DM::Shirt, 2)}, {DM::Outer, Item(DM::Outer, 1)}},
         {},
         DM::Outer,
         11001,
         {{"shirt_sleeve_L", ""}, {"shirt_arm_L", "Sprites/10000_2"}, {"shirt_collar", "Sprites/10002_6"}},
         {}},
        {"the outer off gives the state's shirt back in full",
         {{DM::Shirt, Item(DM::Shirt, 2)}},
         {},
         DM::Outer,
         -1,
         {{"shirt_sleeve_L", "Sprites/10002_4"}, {"outer", ""}},
         {}},
        {"nothing chosen: nothing taken off", {}, {}, DM::Skirt, 12002, {{"pants", "Sprites/template"}}, {}},
    };
    for (const Case& c : cases) {
        CharacterWorld w;
        // The screen's own selection has pants and a skirt: a reach past the state would change it.
        w.game->equipState[DM::Pants].index = 0;
        w.game->equipState[DM::Skirt].index = 0;
        FakeOutfit state;
        state.chosen = c.chosen;
        state.hair = c.hair;
        w.composer->outfit = &state;
        w.composer->EquipButton(c.c, c.uid);
        for (const auto& [part, sprite] : c.shows) EXPECT_EQ(w.Shows(part), sprite) << c.what << ", " << part;
        EXPECT_EQ(state.takenOff, c.takenOff) << c.what;
        EXPECT_EQ(w.game->equipState[DM::Pants].index, 0) << c.what;
        EXPECT_EQ(w.game->equipState[DM::Skirt].index, 0) << c.what;
    }
}

// A swatch sets colours through the state, which redraws only the hair parts it has chosen.
TEST(OutfitState, HairColoursAreToldToTheState) {
    CharacterWorld w;
    FakeOutfit state;
    w.composer->outfit = &state;
    state.chosen[DM::Banghair] = Item(DM::Banghair, 1);
    state.shown = DM::Backhair;
    state.pick = {6, false};
    w.composer->HairColorButton(true);
    EXPECT_EQ(state.coloursSet, (std::vector<std::pair<int32_t, int32_t>>{{DM::Backhair, 6}}));
    EXPECT_EQ(w.Shows("backhair"), "Sprites/template") << "nothing chosen there: only the colour is kept";
    EXPECT_EQ(w.Shows("banghair"), "Sprites/template") << "another part, not on screen";

    state.coloursSet.clear();
    state.pick = {6, true};
    w.composer->HairColorButton(true);
    // The back hair already has 6: it is not set again.
    EXPECT_EQ(state.coloursSet,
              (std::vector<std::pair<int32_t, int32_t>>{{DM::Banghair, 6}, {DM::Sidehair, 6}}));
    EXPECT_EQ(w.Shows("banghair"), "Sprites/7001_6");

    state.coloursSet.clear();
    state.pick = {};  // no swatch on, or not a hair list
    w.composer->HairColorButton(true);
    EXPECT_TRUE(state.coloursSet.empty());
}

// Without a state the composer still draws: hair in the default colour, no rule changes anything.
TEST(OutfitState, NoStateDrawsTheDefaultsAndTouchesNoScreen) {
    CharacterWorld w;
    w.game->equipState[DM::Pants].index = 0;
    w.composer->outfit = nullptr;
    w.composer->EquipButton(DM::Banghair, 7002);
    w.composer->EquipButton(DM::Skirt, 12001);
    w.composer->SetAccessory(22001);
    EXPECT_EQ(w.Shows("banghair"), "Sprites/7002_3");
    EXPECT_EQ(w.Shows("skirt"), "Sprites/12001_1");
    EXPECT_EQ(w.game->equipState[DM::Pants].index, 0);
    EXPECT_EQ(w.game->accessoryTransform->childCount(), 0);
}

}  // namespace
