// The preview loader: a slot's record replayed onto a preview character. What it must show is what
// the dress-up screen shows for the same record, for records a save writes and for values no save
// ever wrote; how its work spreads over frames; what it never shows; the layer keys it reads.
#include <gtest/gtest.h>

#include "character/equip_character.h"
#include "data/data_manager.h"
#include "dressup/dressup_state.h"
#include "dressup/game_manager.h"
#include "platform/render/sprite_renderer.h"
#include "select_world.h"

namespace charselect::test {
namespace {

// Attachment, sprite and colour of every slot: the look, whatever the pose.
nlohmann::json Look(skeleton::SkeletonAnimation* view) { return dressup::DumpSkeletonSlots(view); }

skeleton::SkeletonAnimation* PreviewView(GameWorld& g) {
    return Screen(g)->characterObject[0]->GetComponent<skeleton::SkeletonAnimation>();
}

struct RecordCase {
    const char* name;
    std::vector<std::pair<int, std::string>> values;  // category, stored value
    const char* shirtLayer;                           // nullptr: no layer key
};

class PreviewMatchesDressUp : public ::testing::TestWithParam<RecordCase> {};

TEST_P(PreviewMatchesDressUp, ForTheSameRecord) {
    const RecordCase& p = GetParam();
    GameWorld g;
    if (std::string(p.name) == "FullRecord") PutFullRecord(g.prefs(), 0);
    for (const auto& [c, v] : p.values) Put(g.prefs(), 0, c, v);
    if (p.shirtLayer) g.prefs().SetString(data::record::LayerKey(0, 10000), p.shirtLayer);
    g.Open("CharacterSelect");
    const nlohmann::json preview = Look(PreviewView(g));
    ASSERT_TRUE(g.Tap("StartButton"));
    g.Frames(1);
    dressup::GameManager* gm = dressup::GameManager::instance;
    ASSERT_NE(gm, nullptr);
    const nlohmann::json dressup = Look(gm->equipCharacter->GetComponent<skeleton::SkeletonAnimation>());
    ASSERT_EQ(preview.size(), dressup.size());
    for (size_t i = 0; i < preview.size(); ++i) EXPECT_EQ(preview[i], dressup[i]) << p.name;
}

INSTANTIATE_TEST_SUITE_P(
    LoadCharacter, PreviewMatchesDressUp,
    ::testing::Values(
        RecordCase{"NoRecord", {}, nullptr}, RecordCase{"FullRecord", {}, nullptr},
        RecordCase{
            "OnlyDefaults", {{1, "1001"}, {7, "7001|3"}, {9, "9001|3"}, {10, "10001"}, {13, "13001"}}, "1"},
        RecordCase{"DefaultShirtUnderAnOuter", {{10, "10001"}, {11, "11002"}, {13, "13001"}}, "1"},
        RecordCase{"DefaultShirtWithItsLayerOff", {{10, "10001"}, {13, "13001"}}, "0"},
        RecordCase{"BareShirtAndSideHair", {{9, "-1"}, {10, "-1"}, {13, "13002"}}, nullptr},
        RecordCase{"SkinTone", {{1, "1004"}}, nullptr},
        RecordCase{
            "ValuesNoSaveWrites",
            {{2, ""}, {3, "abc"}, {7, "7002|x"}, {8, "8002|99"}, {21, "5001"}, {10, "10999"}, {1, "1e3"}},
            "yes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs a delayed load of `slot` on preview "1" and counts the frames it takes after its first step.
int DelayedLoadFrames(GameWorld& g, int slot) {
    g.dm().characterSlot = slot;
    LoadCharacter* loader = Loader(g, 1);
    Screen(g)->characterObject[1]->SetActive(true);
    loader->StartRoutine(loader->LoadCoordi(true));
    int frames = 0;
    while (loader->loading() && frames < 100) {
        g.Frames(1);
        ++frames;
    }
    return frames;
}

TEST(LoadCharacter, SpreadsOneCategoryWithARecordPerFrame) {
    GameWorld g;
    g.dm().characterSlotMax = 5;
    PutFullRecord(g.prefs(), 2);
    for (int c : {3, 7, 10, 13, 15}) Put(g.prefs(), 3, c, c == 7 ? "7003|2" : std::to_string(c * 1000 + 3));
    g.prefs().SetString(data::record::LayerKey(4, 10000), "0");
    Put(g.prefs(), 4, 10, "10002");
    g.Open("CharacterSelect");
    EXPECT_EQ(DelayedLoadFrames(g, 2), 24);
    EXPECT_EQ(DelayedLoadFrames(g, 3), 5);
    EXPECT_EQ(DelayedLoadFrames(g, 1), 0);  // no record
    EXPECT_EQ(g.dm().layerState[4][DM::Shirt], 1);
    EXPECT_EQ(DelayedLoadFrames(g, 4), 1);
    EXPECT_EQ(g.dm().layerState[4][DM::Shirt], 0);
    EXPECT_EQ(Loader(g, 1)->currentCharacterSlot, 4);
}

TEST(LoadCharacter, NeverShowsStickersTheBackgroundOrAPose) {
    GameWorld g;
    PutFullRecord(g.prefs(), 0);
    Put(g.prefs(), 0, 24, "24003");
    g.Open("CharacterSelect");
    g.Frames(2);
    EXPECT_EQ(g.world().Find("22002"), nullptr);
    auto* bg = g.world().Find("Background")->GetComponent<render::SpriteRenderer>();
    ASSERT_TRUE(bg->sprite);
    EXPECT_EQ(bg->sprite->name, "Sprites/UI/select_bg");
    skeleton::TrackEntry* t = PreviewView(g)->state().GetCurrent(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->AnimationName(), "idle");
}

// The preview is its own composer's outfit state: what the record chose, and nothing a value no save
// writes, nor anything of an earlier load.
TEST(LoadCharacter, ItsOutfitStateIsWhatTheRecordChose) {
    GameWorld g;
    g.dm().characterSlotMax = 3;
    PutFullRecord(g.prefs(), 0);
    Put(g.prefs(), 0, 3, "3999");
    Put(g.prefs(), 1, 8, "8003|6");
    g.Open("CharacterSelect");
    g.Frames(2);
    LoadCharacter* loader = Loader(g, 0);
    ASSERT_EQ(loader->outfit, loader);
    const auto backhair = loader->Chosen(DM::Backhair);
    EXPECT_EQ(backhair.UID, 8002);
    ASSERT_GE(backhair.index, 0);
    EXPECT_EQ(g.dm().equipData[DM::Backhair][size_t(backhair.index)].Id(), 8002);
    EXPECT_EQ(loader->HairColour(DM::Backhair), 5);
    EXPECT_EQ(loader->Chosen(DM::Shirt).UID, 10002);
    EXPECT_EQ(loader->Chosen(DM::Eye).index, -1) << "an item the catalogue does not have";
    EXPECT_EQ(loader->Chosen(DM::Skirt).index, -1) << "\"-1\"";
    EXPECT_EQ(loader->Chosen(DM::Pet).index, -1) << "never shown here";
    EXPECT_EQ(loader->ShownCategory(), -1);

    g.dm().characterSlot = 1;
    loader->StartRoutine(loader->LoadCoordi(false));
    EXPECT_EQ(loader->Chosen(DM::Backhair).UID, 8003);
    EXPECT_EQ(loader->HairColour(DM::Backhair), 6);
    EXPECT_EQ(loader->Chosen(DM::Shirt).index, -1) << "nothing of the first load stays";
    EXPECT_EQ(loader->HairColour(DM::Banghair), 3);
}

TEST(LoadCharacter, ALayerValueNotInTheWritersFormLeavesTheSwitchAsItWas) {
    GameWorld g;
    for (const char* bad : {"2", "", "on", "-1"}) {
        g.dm().layerState[0][DM::Shirt] = 1;
        g.prefs().SetString(data::record::LayerKey(0, 10000), bad);
        Put(g.prefs(), 0, 10, "10002");
        g.Open("CharacterSelect");
        EXPECT_EQ(g.dm().layerState[0][DM::Shirt], 1) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace charselect::test
