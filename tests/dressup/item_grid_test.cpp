// The category menu and the item grid: rows per item count, what a tap on a cell does in each kind
// of category, the Body icons, locked items, and marks that outlive their cells.
#include <gtest/gtest.h>

#include "dressup/equip_item_ui.h"
#include "dressup/menu_item_ui.h"
#include "dressup_world.h"
#include "platform/engine/html_color.h"

namespace dressup::test {
namespace {

// Cells are found in the world by object name. The UID is the category's code plus the item's
// place counted from 1, so the first item of a category is Item(w.Code(c) + 1).
std::string Item(int UID) { return "Item" + std::to_string(UID); }

// A cell that is not in the world counts as unmarked, so a false result alone does not prove the
// cell is on screen. The object found must have an "On" child, as it is read without a check.
bool MarkShown(DressupWorld& w, const std::string& cell) {
    engine::GameObject* go = w.world().Find(cell);
    return go && go->FindChild("On")->activeSelf();
}

// The cells of the shown grid row `row`, hidden ones included.
std::vector<EquipItemUI*> RowCells(DressupWorld& w, int row) {
    std::vector<EquipItemUI*> out;
    // A row the view is not showing yields an empty list, and a loop over it then checks nothing.
    // Callers that depend on the row being there check the size or count the cells they saw.
    if (engine::GameObject* cell = w.gm().m_EquipView->GetShownItemByIndex(row))
        cell->GetComponentsInChildren<EquipItemUI>(out, true);
    return out;
}

TEST(ItemGrid, RowsFollowTheItemCountSixToARow) {
    data::Catalogue cat = DemoCatalogue();
    // 13 items need three rows (6 + 6 + 1), 12 fill two exactly, and 0 give none. The counts are
    // set before the world takes the catalogue.
    SetItems(cat, DM::Socks, 13);
    SetItems(cat, DM::Bag, 12);
    SetItems(cat, DM::Glasses, 0);
    DressupWorld w(std::move(cat));
    w.Open(0);
    GameManager& gm = w.gm();

    gm.ChangeMenu(DM::Socks);
    ASSERT_EQ(gm.m_EquipView->itemCount(), 3);
    auto third = RowCells(w, 2);
    // A short row still has all six cells. Item 13 takes the first, and the other five are
    // switched off rather than left out.
    ASSERT_EQ(third.size(), 6u);
    EXPECT_TRUE(third[0]->gameObject()->activeSelf());
    EXPECT_EQ(third[0]->m_data->Id(), w.Code(DM::Socks) + 13);
    for (int k = 1; k < 6; ++k) EXPECT_FALSE(third[size_t(k)]->gameObject()->activeSelf()) << k;

    gm.ChangeMenu(DM::Bag);
    ASSERT_EQ(gm.m_EquipView->itemCount(), 2);
    for (int row = 0; row < 2; ++row)
        for (EquipItemUI* c : RowCells(w, row)) EXPECT_TRUE(c->gameObject()->activeSelf());
    // Back from a short row to full rows: every cell shows its item again.
    gm.ChangeMenu(DM::Socks);
    gm.ChangeMenu(DM::Bag);
    for (EquipItemUI* c : RowCells(w, 1)) EXPECT_TRUE(c->gameObject()->activeSelf());

    gm.ChangeMenu(DM::Glasses);
    EXPECT_EQ(gm.m_EquipView->itemCount(), 0);
    EXPECT_EQ(gm.m_EquipView->shownItemCount(), 0);
    // The row count rounds up: 6 items still fit in one row and the 7th opens a second, while 0
    // must not leave an empty row.
    EXPECT_EQ(gm.GetEquipViewCount(0), 0);
    EXPECT_EQ(gm.GetEquipViewCount(1), 1);
    EXPECT_EQ(gm.GetEquipViewCount(6), 1);
    EXPECT_EQ(gm.GetEquipViewCount(7), 2);
}

TEST(ItemGrid, MenuTapMarksTheNewCategoryAndATapOnTheMarkedOneDoesNothing) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    // Body is the category shown at the start, so this is the tap on the entry already marked.
    ASSERT_TRUE(w.Tap("Menu1"));
    EXPECT_EQ(gm.currentMainMenu, DM::Body);
    EXPECT_TRUE(gm.m_MenuList[0]->IsSelected);
    ASSERT_TRUE(w.Tap("Menu3"));
    EXPECT_EQ(gm.currentMainMenu, DM::Eye);
    EXPECT_FALSE(gm.m_MenuList[0]->IsSelected);
    EXPECT_TRUE(gm.m_MenuList[2]->IsSelected);
    EXPECT_FALSE(MarkShown(w, "Menu1"));
    EXPECT_TRUE(MarkShown(w, "Menu3"));
    EXPECT_EQ(gm.m_EquipList.front()->Id(), w.Code(DM::Eye) + 1);
    // Each marked entry adds 1. The sum catches a stale mark on entries that the checks above do
    // not look at.
    int marked = 0;
    for (const auto& e : gm.m_MenuList) marked += e->IsSelected;
    EXPECT_EQ(marked, 1);
}

// What a tap on the chosen item and on another one does, by kind of category.
struct TapCase {
    int category;
    bool marksStay;  // the chosen item cannot come off
};
// What the case is, in listings and in its name.
void PrintTo(const TapCase& c, std::ostream* os) { *os << data::kCategoryNames[size_t(c.category)]; }

class ItemTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(ItemTap, ChosenItemStaysOrComesOffAndAnotherIsChosen) {
    const TapCase tc = GetParam();
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(tc.category);
    w.Frames(1);
    const auto& items = w.dm()->equipData[size_t(tc.category)];
    // A free design other than the first (a colourway has no cell of its own).
    int second = -1;
    // The search starts at 1 because a fresh slot already wears the first item in categories with
    // a default. Ad types 1 and 2 are passed over since their tap starts the unlock flow instead
    // of choosing, and an entry whose DesignIndex is not its own position is a colourway.
    for (size_t i = 1; i < items.size() && second < 0; ++i)
        if (items[i].Adtype() != 1 && items[i].Adtype() != 2 && items[i].DesignIndex() == int(i))
            second = int(i);
    // Must stop the test here: -1 cast to size_t below would index far outside the list.
    ASSERT_GE(second, 0);
    const int secondUID = items[size_t(second)].Id();

    ASSERT_TRUE(w.Tap(Item(secondUID)));
    EXPECT_EQ(gm.equipState[size_t(tc.category)].index, second);
    EXPECT_TRUE(MarkShown(w, Item(secondUID)));
    EXPECT_FALSE(MarkShown(w, Item(items[0].Id())));

    // The same item again: the tap works as a switch only where the category may be left empty.
    ASSERT_TRUE(w.Tap(Item(secondUID)));
    if (tc.marksStay) {
        EXPECT_EQ(gm.equipState[size_t(tc.category)].index, second);
        EXPECT_TRUE(MarkShown(w, Item(secondUID)));
    } else {
        EXPECT_EQ(gm.equipState[size_t(tc.category)].index, -1);
        EXPECT_FALSE(MarkShown(w, Item(secondUID)));
        // equipState holds a position in the catalogue list, but m_EquipList follows the grid,
        // where colourways have no entry, so the index is translated first. The entry's own flag
        // is checked too, because MarkShown is also false for an absent cell.
        ASSERT_GE(gm.GridPosition(tc.category, second), 0);
        EXPECT_FALSE(gm.m_EquipList[size_t(gm.GridPosition(tc.category, second))]->IsSelected);
    }
}

// The last argument names each case after its category. GoogleTest needs these names to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Categories, ItemTap,
    ::testing::Values(TapCase{DM::Body, true}, TapCase{DM::Brow, true}, TapCase{DM::Eye, true},
                      TapCase{DM::Mouth, true}, TapCase{DM::Banghair, true}, TapCase{DM::Background, true},
                      TapCase{DM::Pose, true}, TapCase{DM::Faceacc, false}, TapCase{DM::Backhair, false},
                      TapCase{DM::Sidehair, false}, TapCase{DM::Shirt, false}, TapCase{DM::Skirt, false},
                      TapCase{DM::Shoes, false}, TapCase{DM::Glasses, false}),
    [](const auto& info) { return std::string(data::kCategoryNames[size_t(info.param.category)]); });

TEST(ItemGrid, APetTapAddsAStickerAndMarksNothing) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(DM::Pet);
    const int pet = w.Code(DM::Pet) + 2;
    // Repeated taps on one pet add up instead of switching it off: the third tap gives three
    // stickers.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(w.Tap(Item(pet)));
        EXPECT_EQ(w.StickerCount(), i);
    }
    EXPECT_EQ(gm.equipState[DM::Pet].index, -1);
    EXPECT_FALSE(MarkShown(w, Item(pet)));
    for (engine::Transform* t : gm.accessoryTransform->children()) {
        // A sticker is named by the bare UID, without the "Item" prefix, so looking up the cell by
        // name cannot find a sticker instead.
        EXPECT_EQ(t->gameObject()->name, std::to_string(pet));
        EXPECT_TRUE(t->gameObject()->activeInHierarchy());
    }
}

TEST(ItemGrid, BodyCellsShowOneFigureTintedWithEachSkinColour) {
    DressupWorld w;
    w.Open(0);
    const auto& tones = w.character().skinColor;
    // Colours and Body items are paired by index, so the two lists must have the same length.
    ASSERT_EQ(tones.size(), w.dm()->equipData[DM::Body].size());
    int seen = 0;
    for (int row = 0; row < w.gm().m_EquipView->itemCount(); ++row)
        for (EquipItemUI* cell : RowCells(w, row)) {
            // The unused cells that fill up the last row are switched off and have no colour to
            // compare.
            if (!cell->gameObject()->activeSelf()) continue;
            ASSERT_TRUE(cell->m_imgIcon->sprite);
            EXPECT_EQ(cell->m_imgIcon->sprite->name, "Sprites/Icon/icon_1001");
            engine::Color expected;
            ASSERT_TRUE(engine::TryParseHtmlColor(tones[size_t(cell->m_data->Index())], expected));
            EXPECT_EQ(cell->m_imgIcon->color, expected);
            EXPECT_EQ(cell->color, expected);
            ++seen;
        }
    // Guards the loop above: a row that was not shown would give no cells and pass unnoticed.
    EXPECT_EQ(seen, int(tones.size()));
    // Elsewhere the icons are the items' own, untinted.
    w.gm().ChangeMenu(DM::Eye);
    auto cells = RowCells(w, 0);
    EXPECT_EQ(cells[1]->m_imgIcon->sprite->name, "Sprites/Icon/icon_" + std::to_string(w.Code(DM::Eye) + 2));
    // White leaves a sprite's own colours unchanged, so a tint left over from the Body list would
    // show up here.
    EXPECT_EQ(cells[1]->m_imgIcon->color, (engine::Color{1, 1, 1, 1}));
}

// The tap itself never marks a locked item; it notes the pending reward for the unlock flow (which,
// with no ad manager in this world, goes no further).
TEST(ItemGrid, ALockedItemIsNeverMarkedByItsTapAndNotesThePendingReward) {
    data::Catalogue cat = DemoCatalogue();
    SetItems(cat, DM::Glasses, 4);
    // dataArray counts from 0 and UIDs from 1: entry 1 is the item code + 2, and entry 2 is code +
    // 3.
    cat.equipTable[DM::Glasses].dataArray[1].SetAdtype(1);
    cat.equipTable[DM::Glasses].dataArray[2].SetAdtype(2);
    DressupWorld w(std::move(cat));
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(DM::Glasses);
    w.Frames(1);
    const int code = w.Code(DM::Glasses);
    EXPECT_TRUE(w.world().Find(Item(code + 2))->FindChild("Ad")->activeSelf());
    EXPECT_TRUE(w.world().Find(Item(code + 3))->FindChild("Ad")->activeSelf());
    EXPECT_FALSE(w.world().Find(Item(code + 1))->FindChild("Ad")->activeSelf());
    const auto look = w.Look();
    // Set to another value first, so that finding GetItem afterwards proves the tap wrote it.
    w.dm()->rewardType = DM::AddSlot;
    ASSERT_TRUE(w.Tap(Item(code + 3)));
    EXPECT_FALSE(MarkShown(w, Item(code + 3)));
    EXPECT_FALSE(gm.m_EquipList[2]->IsSelected);
    EXPECT_EQ(gm.equipState[DM::Glasses].index, -1);
    EXPECT_EQ(w.Look(), look);
    EXPECT_EQ(w.dm()->rewardType, DM::GetItem);
    EXPECT_EQ(w.dm()->rewardUID, code + 3);
    // The index counts from 0, so UID code + 3 is noted as 2.
    EXPECT_EQ(w.dm()->rewardIndex, 2);
    ASSERT_TRUE(w.dm()->rewardSprite);
    EXPECT_EQ(w.dm()->rewardSprite->name, "Sprites/Icon/icon_" + std::to_string(code + 3));
}

TEST(ItemGrid, AnyOtherAdTypeShowsNoMarkAndIsChosenLikeAFreeItem) {
    data::Catalogue cat = DemoCatalogue();
    SetItems(cat, DM::Glasses, 3);
    // Only 1 and 2 lock an item. A value above them and a negative one stand for the rest.
    cat.equipTable[DM::Glasses].dataArray[0].SetAdtype(3);
    cat.equipTable[DM::Glasses].dataArray[1].SetAdtype(-1);
    DressupWorld w(std::move(cat));
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(DM::Glasses);
    w.Frames(1);
    const int code = w.Code(DM::Glasses);
    for (int uid : {code + 1, code + 2}) {
        SCOPED_TRACE(uid);
        EXPECT_FALSE(w.world().Find(Item(uid))->FindChild("Ad")->activeSelf());
        ASSERT_TRUE(w.Tap(Item(uid)));
        // Turns the UID back into a list index: code + 2 gives 1. The second pass also moves the
        // choice from the first item to its neighbour.
        EXPECT_EQ(gm.equipState[DM::Glasses].index, uid - code - 1);
        EXPECT_TRUE(MarkShown(w, Item(uid)));
    }
}

TEST(ItemGrid, AMarkSurvivesScrollingOutOfViewAndBack) {
    data::Catalogue cat = DemoCatalogue();
    // 90 items make 15 rows, more than the view keeps cells for, so rows have to be reused.
    SetItems(cat, DM::Hairacc, 90);
    DressupWorld w(std::move(cat));
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(DM::Hairacc);
    w.Frames(1);
    const int uid = w.Code(DM::Hairacc) + 3;
    ASSERT_TRUE(w.Tap(Item(uid)));
    ASSERT_TRUE(MarkShown(w, Item(uid)));
    // Flick the grid to its far end with the pointer, then back.
    const auto at = w.ScreenPointOf("EquipView");
    ASSERT_TRUE(at);
    for (int i = 0; i < 6; ++i) w.Drag({at->x, at->y + 110}, {at->x, at->y - 110});
    // Gives the scrolling time to settle before the rows are looked at.
    w.Frames(120);
    // No cell carries this name any more, so the mark can only be read from the list entry: the
    // third item is m_EquipList[2].
    EXPECT_EQ(w.world().Find(Item(uid)), nullptr) << "scrolled out";
    EXPECT_GT(gm.m_EquipView->firstShownIndex(), 0);
    // Its cell went back to the pool and shows other items; the mark went with the entry.
    EXPECT_TRUE(gm.m_EquipList[2]->IsSelected);
    for (int i = 0; i < 6; ++i) w.Drag({at->x, at->y - 110}, {at->x, at->y + 110});
    w.Frames(120);
    ASSERT_NE(w.world().Find(Item(uid)), nullptr);
    EXPECT_TRUE(MarkShown(w, Item(uid)));
    // The neighbour shows that a reused cell takes its mark from the entry it now displays, not
    // from the one it had before.
    EXPECT_FALSE(MarkShown(w, Item(uid + 1)));
    EXPECT_LE(gm.m_EquipView->createdCellCount(), 8) << "rows are reused, not made per row";
}

}  // namespace
}  // namespace dressup::test
