// Colourways on the dress-up screen: the grid shows one cell per design, the side panel the worn
// design's swatches; a swatch puts its colourway on, a locked one goes through the unlock grant, and
// the outfit record keeps the colourway's own UID.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/list_item_data.h"
#include "dressup/colourway_panel.h"
#include "dressup/dressup_state.h"
#include "dressup_world.h"
#include "platform/store/prefs.h"

namespace dressup::test {
namespace {

// Shirts: 10001 with five more colourways (10012 locked), and 10003 and 10004 as designs of one.
constexpr int kDesign = 10001, kSingle = 10003, kOther = 10004, kLocked = 10012;
const std::vector<int> kColourways = {10001, 10009, 10002, 10005, 10011, 10012};

data::Catalogue ShirtDesigns() {
    data::Catalogue cat = DemoCatalogue();
    auto& rows = cat.equipTable[DM::Shirt].dataArray;
    rows.clear();
    for (int uid : kColourways) {
        data::ItemRow& r = rows.emplace_back(uid, uid == kLocked ? DM::Reward : DM::None);
        if (uid != kDesign) r.SetDesign(kDesign);
    }
    // A design of its own between the colourways: the grid keeps table order by design.
    rows.insert(rows.begin() + 2, data::ItemRow(kSingle, DM::None));
    rows.emplace_back(kOther, DM::None);
    return cat;
}

struct Screen {
    DressupWorld w{ShirtDesigns()};
    Screen() {
        w.Open(0);
        w.gm().ChangeMenu(DM::Shirt);
        w.Frames(10);
    }
    nlohmann::json State() { return DumpState(w.gm()); }
    std::vector<int> Cells() {
        std::vector<int> out;
        for (const auto& e : w.gm().m_EquipList) out.push_back(e->Id());
        return out;
    }
    // The swatches shown: UID, with "*" for the ringed one and "L" for a locked one.
    std::vector<std::string> Swatches() {
        std::vector<std::string> out;
        const nlohmann::json s = State();
        if (!s.contains("colourways")) return out;
        for (const auto& e : s["colourways"])
            out.push_back(std::to_string(e["uid"].get<int>()) + (e["chosen"].get<bool>() ? "*" : "") +
                          (e["locked"].get<bool>() ? "L" : ""));
        return out;
    }
    bool SideOut() { return w.gm().sideUITransform->anchoredPosition.x == GameManager::kSideOpenX; }
    bool LockShown(int uid) {
        engine::GameObject* go = w.world().Find("Colourway" + std::to_string(uid));
        return go && go->FindChild(ColourwayPanel::kLockName)->activeInHierarchy();
    }
};

TEST(Colourways, TheGridShowsOneCellPerDesignInTableOrder) {
    Screen s;
    EXPECT_EQ(s.Cells(), (std::vector<int>{kDesign, kSingle, kOther}));
    // The fresh character's shirt is the design's first colourway: its cell is marked, its swatches out.
    EXPECT_EQ(s.State()["gridMarked"], nlohmann::json::array({kDesign}));
    EXPECT_TRUE(s.SideOut());
    EXPECT_EQ(s.Swatches(),
              (std::vector<std::string>{"10001*", "10009", "10002", "10005", "10011", "10012L"}));
    EXPECT_TRUE(s.LockShown(kLocked));
    EXPECT_FALSE(s.LockShown(10009));
}

TEST(Colourways, ASwatchPutsItsColourwayOnAndTheDesignStaysMarked) {
    Screen s;
    ASSERT_TRUE(s.w.Tap("Colourway10005"));
    EXPECT_EQ(s.w.SpriteIn("shirt"), "Sprites/10005_1");
    EXPECT_EQ(s.w.gm().GetUID(DM::Shirt, s.w.gm().equipState[DM::Shirt].index), 10005);
    EXPECT_EQ(s.State()["gridMarked"], nlohmann::json::array({kDesign}));
    EXPECT_EQ(s.Swatches()[3], "10005*");
    EXPECT_EQ(s.Swatches()[0], "10001");

    // The record holds the colourway's UID, as it holds any item's, and reads back to it.
    ASSERT_TRUE(s.w.gm().SaveCoordi());
    EXPECT_EQ(s.w.prefs.GetString(s.w.Key(0, DM::Shirt), ""), "10005");
    s.w.Open(0);
    s.w.gm().ChangeMenu(DM::Shirt);
    s.w.Frames(10);
    EXPECT_EQ(s.w.SpriteIn("shirt"), "Sprites/10005_1");
    EXPECT_EQ(s.Swatches()[3], "10005*");
    EXPECT_EQ(s.State()["gridMarked"], nlohmann::json::array({kDesign}));
}

TEST(Colourways, ADesignOfOneHasNoSwatchesAndTakingTheItemOffPutsThemAway) {
    Screen s;
    ASSERT_TRUE(s.w.Tap("Item10003"));
    s.w.Frames(10);
    EXPECT_EQ(s.w.SpriteIn("shirt"), "Sprites/10003_1");
    EXPECT_FALSE(s.SideOut());
    EXPECT_TRUE(s.Swatches().empty());
    EXPECT_EQ(s.State()["gridMarked"], nlohmann::json::array({kSingle}));

    // Back to the design with colourways: the first one goes on and the swatches come out again.
    ASSERT_TRUE(s.w.Tap("Item10001"));
    s.w.Frames(10);
    EXPECT_TRUE(s.SideOut());
    EXPECT_EQ(s.Swatches().front(), "10001*");
    // A tap on the marked design takes the shirt off, whichever colourway was on.
    ASSERT_TRUE(s.w.Tap("Colourway10011"));
    ASSERT_TRUE(s.w.Tap("Item10001"));
    s.w.Frames(10);
    EXPECT_EQ(s.w.gm().equipState[DM::Shirt].index, -1);
    EXPECT_FALSE(s.SideOut());
    EXPECT_EQ(s.State()["gridMarked"], nlohmann::json::array());
}

// Shirt has the layer switch, at the left edge above the menu where the swatches open: it stands
// beside them while they are out, takes its taps there, and goes back to the edge when they go.
TEST(Colourways, TheLayerSwitchStandsBesideTheSwatchesAndTakesItsTaps) {
    Screen s;
    ASSERT_TRUE(s.SideOut());
    engine::GameObject* layer = s.w.world().Find("LayerToggle");
    ASSERT_TRUE(layer && layer->activeInHierarchy());
    const ui::Rect beside = ui::RectOf(*layer);
    for (int uid : {10001, 10009, 10002, 10005, 10011, 10012}) {
        engine::GameObject* sw = s.w.world().Find("Colourway" + std::to_string(uid));
        ASSERT_TRUE(sw && sw->activeInHierarchy()) << uid;
        EXPECT_LE(ui::RectOf(*sw).xMax(), beside.x) << uid;
    }
    const int before = s.w.dm()->layerState[0][DM::Shirt];
    ASSERT_TRUE(s.w.Tap("LayerToggle"));
    EXPECT_EQ(s.w.dm()->layerState[0][DM::Shirt], 1 - before);
    EXPECT_EQ(s.w.gm().GetUID(DM::Shirt, s.w.gm().equipState[DM::Shirt].index), kDesign)
        << "no swatch took the tap";

    // The shirt off: the panel goes, the switch comes back to the edge.
    ASSERT_TRUE(s.w.Tap("Item10001"));
    s.w.Frames(20);
    ASSERT_FALSE(s.SideOut());
    EXPECT_LT(ui::RectOf(*layer).x, beside.x);
    ASSERT_TRUE(s.w.Tap("LayerToggle"));
    EXPECT_EQ(s.w.dm()->layerState[0][DM::Shirt], before);
}

TEST(Colourways, ALockedSwatchAsksForTheUnlockAndTheGrantPutsItOn) {
    Screen s;
    GameManager& gm = s.w.gm();
    ASSERT_TRUE(s.w.Tap("Colourway10009"));
    ASSERT_TRUE(s.w.Tap("Colourway10012"));
    // Not worn yet: the unlock flow holds it as the pending reward.
    EXPECT_EQ(s.w.SpriteIn("shirt"), "Sprites/10009_1");
    EXPECT_EQ(s.w.dm()->rewardUID, kLocked);
    EXPECT_EQ(s.w.dm()->rewardCategory, DM::Shirt);
    EXPECT_EQ(gm.GetUID(DM::Shirt, s.w.dm()->rewardIndex), kLocked);

    // The ad's reward (or a ticket) grants it.
    gm.StartRoutine(gm.EarnedRewardAD());
    s.w.Frames(2);
    EXPECT_TRUE(s.w.prefs.HasKey("item_10012"));
    EXPECT_EQ(gm.GetUID(DM::Shirt, gm.equipState[DM::Shirt].index), kLocked);
    EXPECT_EQ(s.Swatches().back(), "10012*");
    EXPECT_FALSE(s.LockShown(kLocked));
    EXPECT_EQ(s.State()["gridMarked"], nlohmann::json::array({kDesign}));
}

TEST(Colourways, ASwatchOfAnotherDesignOrOfNothingChangesNothing) {
    Screen s;
    GameManager& gm = s.w.gm();
    ASSERT_TRUE(s.w.Tap("Item10004"));
    const int32_t worn = gm.equipState[DM::Shirt].index;
    gm.ChooseColourway(gm.GetIndex(DM::Shirt, 10009));  // a swatch left from the design before
    gm.ChooseColourway(-1);
    gm.ChooseColourway(99);
    EXPECT_EQ(gm.equipState[DM::Shirt].index, worn);
    EXPECT_EQ(s.w.SpriteIn("shirt"), "Sprites/10004_1");
}

}  // namespace
}  // namespace dressup::test
