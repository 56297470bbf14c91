#include "platform/ui/dropdown.h"

#include <gtest/gtest.h>

#include "ui_test_world.h"

namespace ui {
namespace {

using engine::GameObject;

// A dropdown 300 x 88 at (200, 800) canvas units; its list opens below it, 88 units per option.
class DropdownInput : public testing::Test {
  protected:
    void Build(int optionCount) {
        go = ui.Box("Language", 200, 800, 300, 88);
        go->AddComponent<Image>();
        dropdown = go->AddComponent<Dropdown>();
        GameObject* label = ui.world.CreateObject("Label", &go->transform());
        label->AddComponent<RectTransform>()->SetStretch();
        dropdown->captionText = label->AddComponent<Text>();
        for (int i = 0; i < optionCount; ++i)
            dropdown->options.push_back({"Option " + std::to_string(i), nullptr});
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
        ui.world.Step();
    }
    // Centre of option i while the list shows the first options (list top at y = 800).
    engine::Vec2 OptionPoint(int i) const { return ui.Screen(350, 800 - 88 * float(i) - 44); }
    void TapDropdown() { ui.Tap(ui.Screen(350, 844)); }
    const std::string& Caption() const { return dropdown->captionText->text; }

    test::UiWorld ui;
    GameObject* go = nullptr;
    Dropdown* dropdown = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownInput, TapOpensAndAnOptionChooses) {
    Build(3);
    EXPECT_EQ(Caption(), "Option 0");
    int opened = 0;
    dropdown->onClick.AddListener([&] { ++opened; });
    TapDropdown();
    ASSERT_TRUE(dropdown->expanded());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dropdown->optionList()->shownItemCount(), 3);

    ui.Tap(OptionPoint(2));
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(Caption(), "Option 2");
    EXPECT_EQ(changes, (std::vector<int>{2}));

    // Choosing the option that is already chosen closes the list and tells no one.
    TapDropdown();
    ui.Tap(OptionPoint(2));
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(DropdownInput, TapOutsideClosesWithoutChange) {
    Build(3);
    int below = 0;
    GameObject* other = ui.Box("Other", 0, 0, 720, 200);  // something the open list must shield
    other->AddComponent<Image>();
    other->AddComponent<Button>()->onClick.AddListener([&] { ++below; });
    ui.world.Step();

    TapDropdown();
    ui.Tap(ui.Screen(100, 100));
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(below, 0);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(changes.empty());
    ui.Tap(ui.Screen(100, 100));  // closed: taps reach the screen again
    EXPECT_EQ(below, 1);
}

TEST_F(DropdownInput, ValueIsClampedAndCanBeSetSilently) {
    Build(4);
    dropdown->SetValueWithoutNotify(3);
    EXPECT_EQ(Caption(), "Option 3");
    dropdown->SetValue(99);
    EXPECT_EQ(dropdown->value(), 3);
    dropdown->SetValue(-5);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(changes, (std::vector<int>{0}));
    dropdown->ClearOptions();
    EXPECT_EQ(Caption(), "");
    TapDropdown();
    EXPECT_FALSE(dropdown->expanded());  // nothing to choose from
}

TEST_F(DropdownInput, LongListScrollsAndStillChooses) {
    Build(20);
    TapDropdown();
    ListView* list = dropdown->optionList();
    ASSERT_TRUE(list);
    EXPECT_FLOAT_EQ(list->viewportLength(), dropdown->maxListHeight);
    EXPECT_LT(list->shownItemCount(), 20);
    // Scroll four options up with a drag, then tap the first option in view.
    const engine::Vec2 start = OptionPoint(4);
    ui.Drag(start, {{start.x, start.y - 20}, {start.x, start.y - 200}, {start.x, start.y - 372}});
    ui.world.RunFrames(120);  // let any glide settle
    ASSERT_TRUE(dropdown->expanded());
    const int first = list->firstShownIndex();
    const float into = list->scrollPosition() - list->ItemStart(first);
    ui.Tap(ui.Screen(350, 800 - (88 - into) / 2));
    EXPECT_EQ(dropdown->value(), first);
    EXPECT_EQ(changes, (std::vector<int>{first}));
}

TEST_F(DropdownInput, ListOpensAboveWhenNoRoomBelow) {
    Build(3);
    go->GetComponent<RectTransform>()->anchoredPosition = {200, 100};
    TapDropdown();  // the dropdown is elsewhere now
    EXPECT_FALSE(dropdown->expanded());
    ui.Tap(ui.Screen(350, 144));
    ASSERT_TRUE(dropdown->expanded());
    const Rect panel = RectOf(*dropdown->list()->FindChild("Panel"));
    EXPECT_FLOAT_EQ(panel.y, 188);
    EXPECT_FLOAT_EQ(panel.height, 264);
    ui.Tap(ui.Screen(350, 188 + 264 - 44));  // the top option is option 0
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_FALSE(dropdown->expanded());
}

}  // namespace
}  // namespace ui
