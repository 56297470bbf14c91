#include "platform/ui/list_view.h"

#include <gtest/gtest.h>

#include "ui_test_world.h"

namespace ui {
namespace {

using engine::GameObject;
using engine::Vec2;

// A cell that binds its button to itself when it wakes, as the game's cells do.
class ProbeCell : public engine::Cloneable<ProbeCell> {
  public:
    int index = -1;
    std::vector<int>* taps = nullptr;
    void Awake() override {
        if (auto* b = GetComponent<Button>())
            b->onClick.AddListener([this] {
                if (taps) taps->push_back(index);
            });
    }
    const char* TypeName() const override { return "ProbeCell"; }
};

// A list 600 x 800 canvas units at (60, 240): its top edge at y = 1040. Rows 100 high.
class ListFixture : public testing::Test {
  protected:
    static constexpr float kTop = 1040, kRow = 100, kView = 800;

    ListFixture() {
        listGo = ui.Box("List", 60, 240, 600, kView);
        listGo->AddComponent<Image>();
        list = listGo->AddComponent<ListView>();
        MakeTemplate("RowCell", kRow);
    }

    GameObject* MakeTemplate(const char* name, float size, bool horizontal = false) {
        GameObject* t = ui.world.CreateObject(name, &listGo->transform());
        t->SetActive(false);  // a template never wakes
        auto* rt = t->AddComponent<RectTransform>();
        if (horizontal) {
            rt->anchorMin = {0, 0};
            rt->anchorMax = {0, 1};
            rt->sizeDelta = {size, 0};
        } else {
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            rt->sizeDelta = {0, size};
        }
        t->AddComponent<Image>();
        t->AddComponent<Button>();
        t->AddComponent<ProbeCell>()->taps = &taps;
        list->AddTemplate(t);
        return t;
    }

    void Init(int count, const char* templateName = "RowCell") {
        list->InitListView(count, templateName, [this](int i, GameObject& cell) {
            cell.GetComponent<ProbeCell>()->index = i;
            calls.push_back(i);
        });
        ui.world.Step();
    }

    // Screen point on the middle of the list at `fromTop` canvas units below its top edge.
    Vec2 At(float fromTop) const { return ui.Screen(360, kTop - fromTop); }
    std::vector<int> Shown() const {
        std::vector<int> v;
        for (int i = list->firstShownIndex(); i >= 0 && i <= list->lastShownIndex(); ++i) v.push_back(i);
        return v;
    }
    static std::vector<int> Range(int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; ++i) v.push_back(i);
        return v;
    }
    int ActiveCells() const {
        int n = 0;
        for (engine::Transform* t : list->content()->transform().children())
            n += t->gameObject()->activeSelf();
        return n;
    }
    // Scroll positions over `frames` frames, one per frame.
    std::vector<float> Run(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            ui.world.Step();
            out.push_back(list->scrollPosition());
        }
        return out;
    }

    test::UiWorld ui;
    GameObject* listGo;
    ListView* list;
    std::vector<int> calls, taps;
};

TEST_F(ListFixture, ScrollingAThousandItemsReusesAFewCells) {
    Init(1000);
    EXPECT_EQ(Shown(), Range(0, 7));
    EXPECT_FLOAT_EQ(list->maxScrollPosition(), 1000 * kRow - kView);
    int most = 0;
    for (float s = 0; s <= list->maxScrollPosition(); s += 37) {
        list->SetScrollPosition(s);
        const int first = int(s / kRow), last = std::min(999, int(std::ceil((s + kView) / kRow)) - 1);
        ASSERT_EQ(list->firstShownIndex(), first) << "at " << s;
        ASSERT_EQ(list->lastShownIndex(), last) << "at " << s;
        ASSERT_EQ(ActiveCells(), list->shownItemCount()) << "only cells in view exist";
        most = std::max(most, list->createdCellCount());
    }
    EXPECT_LE(most, 10);
    // Every item came into view once on the way down, and only then was it asked for.
    std::vector<int> sorted = calls;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Range(0, 999));
}

TEST_F(ListFixture, CallbackRunsOnlyForItemsComingIntoView) {
    Init(100);
    EXPECT_EQ(calls, Range(0, 7));
    calls.clear();
    list->SetScrollPosition(150);  // item 0 leaves, items 8 and 9 come in
    EXPECT_EQ(Shown(), Range(1, 9));
    EXPECT_EQ(calls, (std::vector<int>{8, 9}));
    calls.clear();
    ui.world.RunFrames(10);
    EXPECT_TRUE(calls.empty());
    // Cell 4's top stands 4 rows down, less the scroll.
    const Rect r = RectOf(*list->GetShownItemByIndex(4));
    EXPECT_FLOAT_EQ(r.yMax(), kTop - (400 - 150));
    EXPECT_FLOAT_EQ(r.height, kRow);
    EXPECT_FLOAT_EQ(r.x, 60);
    EXPECT_FLOAT_EQ(r.width, 600);
    EXPECT_EQ(list->GetShownItemByIndex(0), nullptr);
}

TEST_F(ListFixture, SetItemCountWithAndWithoutReset) {
    Init(100);
    list->SetScrollPosition(5000);
    calls.clear();
    list->SetItemCount(2000, false);  // keeps its place and the cells in view as they are
    EXPECT_FLOAT_EQ(list->scrollPosition(), 5000);
    EXPECT_TRUE(calls.empty());
    list->SetItemCount(30, false);  // the end moved before the place: pulled back to the new end
    EXPECT_FLOAT_EQ(list->scrollPosition(), 30 * kRow - kView);
    EXPECT_EQ(Shown(), Range(22, 29));
    list->SetItemCount(500, true);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    EXPECT_EQ(Shown(), Range(0, 7));
    list->SetItemCount(3, true);
    EXPECT_EQ(Shown(), Range(0, 2));
    list->SetItemCount(0, true);
    EXPECT_EQ(list->shownItemCount(), 0);
    EXPECT_EQ(ActiveCells(), 0);
}

TEST_F(ListFixture, RefreshAsksAgainForItemsInViewOnly) {
    Init(100);
    GameObject* cell3 = list->GetShownItemByIndex(3);
    std::vector<GameObject*> before;
    for (int i = 0; i <= 7; ++i) before.push_back(list->GetShownItemByIndex(i));
    calls.clear();

    list->RefreshItem(3);
    EXPECT_EQ(calls, (std::vector<int>{3}));
    EXPECT_EQ(list->GetShownItemByIndex(3), cell3);  // refilled in place, not a new cell
    list->RefreshItem(50);
    list->RefreshItem(-1);
    EXPECT_EQ(calls, (std::vector<int>{3}));

    calls.clear();
    list->RefreshAllShownItems();
    EXPECT_EQ(calls, Range(0, 7));
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(list->GetShownItemByIndex(i), before[std::size_t(i)]);
    EXPECT_EQ(list->createdCellCount(), 8);
}

TEST_F(ListFixture, MovePanelToItemIndex) {
    Init(1000);
    list->MovePanelToItemIndex(40, 0);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 4000);
    EXPECT_EQ(list->firstShownIndex(), 40);
    EXPECT_FLOAT_EQ(RectOf(*list->GetShownItemByIndex(40)).yMax(), kTop);

    list->MovePanelToItemIndex(40, 150);
    EXPECT_FLOAT_EQ(RectOf(*list->GetShownItemByIndex(40)).yMax(), kTop - 150);

    list->MovePanelToItemIndex(995, 0);  // cannot stand first: the list ends
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->maxScrollPosition());
    EXPECT_EQ(list->lastShownIndex(), 999);
    list->MovePanelToItemIndex(5000, 0);
    EXPECT_EQ(list->lastShownIndex(), 999);
    list->MovePanelToItemIndex(-3, 0);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
}

TEST_F(ListFixture, DragFollowsTheFingerThenGlidesToAStop) {
    Init(1000);
    ui.Down(At(700));
    ui.Move(At(680));  // past the drag threshold: the list takes the drag here
    EXPECT_TRUE(list->dragging());
    for (float y : {620.f, 560.f, 500.f}) {  // the finger moves up
        ui.Move(At(y));
        EXPECT_FLOAT_EQ(list->scrollPosition(), 680 - y);  // content moves with the finger
    }
    ui.Up(At(500));
    EXPECT_FALSE(list->dragging());
    EXPECT_GT(list->velocity(), 1000);

    const std::vector<float> glide = Run(300);
    float lastStep = glide[0] - 180;
    EXPECT_GT(lastStep, 0);
    for (std::size_t i = 1; i < glide.size(); ++i) {
        const float step = glide[i] - glide[i - 1];
        ASSERT_GE(step, 0) << "frame " << i;
        ASSERT_LE(step, lastStep + 1e-3f) << "a glide only slows down (frame " << i << ")";
        lastStep = step;
    }
    EXPECT_EQ(list->velocity(), 0) << "stopped within five seconds";
    EXPECT_GT(list->scrollPosition(), 400);
}

TEST_F(ListFixture, Resting_FingerBeforeReleaseDoesNotFling) {
    Init(1000);
    ui.Down(At(700));
    for (float y : {680.f, 600.f, 500.f}) ui.Move(At(y));
    ui.world.RunFrames(30);  // the finger rests half a second
    ui.Up(At(500));
    const float released = list->scrollPosition();
    ui.world.RunFrames(60);
    EXPECT_NEAR(list->scrollPosition(), released, 1.f);
}

TEST_F(ListFixture, PressStopsAGlide) {
    Init(1000);
    ui.Drag(At(700), {At(680), At(560), At(440)});
    ui.world.RunFrames(3);
    ASSERT_NE(list->velocity(), 0);
    ui.Down(At(300));
    const float held = list->scrollPosition();
    ui.world.RunFrames(10);
    EXPECT_FLOAT_EQ(list->scrollPosition(), held);
    ui.Up(At(300));
}

TEST_F(ListFixture, ClampedListNeverPassesItsEnd) {
    list->movement = ListMovement::Clamped;
    Init(100);
    list->SetScrollPosition(list->maxScrollPosition() - 300);
    ui.Drag(At(700), {At(680), At(500), At(300), At(100)});  // hard fling towards the end
    EXPECT_LE(list->scrollPosition(), list->maxScrollPosition());
    for (float s : Run(120)) ASSERT_LE(s, list->maxScrollPosition());
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->maxScrollPosition());
    // Pulled past the start, it stays at the start.
    list->SetScrollPosition(0);
    ui.Down(At(100));
    ui.Move(At(120));
    ui.Move(At(300));
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    ui.Up(At(300));
}

TEST_F(ListFixture, ElasticListStretchesAndSpringsBack) {
    Init(100);
    ui.Down(At(100));
    ui.Move(At(120));  // drag begins; the finger moving down pulls the content past its start
    ui.Move(At(320));
    // 200 units past the start shows as 200 * 800 / (2 * 200 + 2 * 800) = 80.
    EXPECT_FLOAT_EQ(list->scrollPosition(), -80);
    ui.Up(At(320));
    const std::vector<float> back = Run(60);
    for (float s : back) ASSERT_LE(s, 0) << "a critically damped spring does not overshoot";
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    EXPECT_EQ(list->velocity(), 0);
    EXPECT_EQ(list->firstShownIndex(), 0);
}

TEST_F(ListFixture, TapAfterScrollingReachesTheCellUnderTheFinger) {
    Init(1000);
    ui.Down(At(700));
    for (float y : {680.f, 600.f, 500.f}) ui.Move(At(y));
    ui.world.RunFrames(30);
    ui.Up(At(500));
    ASSERT_NEAR(list->scrollPosition(), 180, 0.5f);
    // Item 5 spans 500..600 of the content, so 320..420 below the list's top.
    ui.Tap(At(370));
    EXPECT_EQ(taps, (std::vector<int>{5}));
    // Item 1 shows only its last 20 units, at the top edge.
    ui.Tap(At(10));
    EXPECT_EQ(taps, (std::vector<int>{5, 1}));
    // Its clipped part above the list does not catch taps.
    ui.Tap(At(-40));
    EXPECT_EQ(taps, (std::vector<int>{5, 1}));
}

TEST_F(ListFixture, DragOverACellDoesNotTapIt) {
    Init(1000);
    ui.Drag(At(350), {At(335), At(300), At(250)});  // ends over the same cell it began on
    EXPECT_TRUE(taps.empty());
    EXPECT_GT(list->scrollPosition(), 0);
    EXPECT_FALSE(list->GetShownItemByIndex(2)->GetComponent<Button>()->pressed());
}

TEST_F(ListFixture, ViewportResizeShowsMoreItems) {
    Init(100);
    listGo->GetComponent<RectTransform>()->sizeDelta.y = 1000;
    ui.world.Step();
    EXPECT_EQ(Shown(), Range(0, 9));
}

TEST_F(ListFixture, SeveralTemplatesSizesAndGaps) {
    MakeTemplate("HeaderCell", 60);
    list->spacing = 10;
    list->paddingStart = 20;
    list->itemSizeOf = [](int i) { return i % 10 == 0 ? 60.f : 100.f; };
    list->InitListView(200, [this](ListView& v, int i) -> GameObject* {
        if (i == 3) return nullptr;  // no cell: the slot stays empty
        GameObject* cell = v.NewListViewItem(i % 10 == 0 ? "HeaderCell" : "RowCell");
        cell->GetComponent<ProbeCell>()->index = i;
        calls.push_back(i);
        return cell;
    });
    // 20 padding, then 60 + 10 + (100 + 10) per row: item 4 starts at 20 + 70 + 3 * 110 = 420.
    EXPECT_FLOAT_EQ(list->ItemStart(4), 420);
    EXPECT_EQ(list->GetShownItemByIndex(0)->name, "HeaderCell");
    EXPECT_EQ(list->GetShownItemByIndex(1)->name, "RowCell");
    EXPECT_EQ(list->GetShownItemByIndex(3), nullptr);
    EXPECT_FLOAT_EQ(RectOf(*list->GetShownItemByIndex(4)).yMax(), kTop - 420);
    EXPECT_FLOAT_EQ(RectOf(*list->GetShownItemByIndex(0)).height, 60);

    for (float s = 0; s < list->maxScrollPosition(); s += 53) list->SetScrollPosition(s);
    EXPECT_LE(list->createdCellCount(), 14);
    list->MovePanelToItemIndex(50, 0);
    EXPECT_EQ(list->firstShownIndex(), 50);
    EXPECT_EQ(list->GetShownItemByIndex(50)->name, "HeaderCell");
    const int last = list->lastShownIndex();
    EXPECT_GE(list->ItemStart(last + 1), list->scrollPosition() + kView);
    EXPECT_LT(list->ItemStart(last), list->scrollPosition() + kView);
}

TEST_F(ListFixture, HorizontalListRunsLeftToRight) {
    GameObject* rowGo = ui.Box("Strip", 60, 100, 600, 120);
    auto* strip = rowGo->AddComponent<ListView>();
    strip->direction = ListDirection::Horizontal;
    strip->spacing = 10;
    std::swap(list, strip);  // let MakeTemplate fill the strip
    std::swap(listGo, rowGo);
    MakeTemplate("Chip", 150, true);
    Init(50, "Chip");
    EXPECT_EQ(Shown(), Range(0, 3));  // 0, 160, 320, 480 < 600
    EXPECT_FLOAT_EQ(RectOf(*list->GetShownItemByIndex(2)).x, 60 + 320);
    EXPECT_FLOAT_EQ(RectOf(*list->GetShownItemByIndex(2)).height, 120);
    // Finger moving left moves the strip forward.
    ui.Down(ui.Screen(500, 160));
    ui.Move(ui.Screen(480, 160));
    ui.Move(ui.Screen(300, 160));
    EXPECT_FLOAT_EQ(list->scrollPosition(), 180);
    ui.Up(ui.Screen(300, 160));
}

}  // namespace
}  // namespace ui
