/*
 * Drives a button through simulated pointer input and checks when it clicks, how it tints its
 * image and what it does while disabled or inactive. The fixture places one button in a test
 * world, runs a frame so it has started, and counts clicks through a listener; each test then
 * sends presses, releases or drags in canvas units converted by Screen. A last test works on the
 * event type alone, with listeners that edit the list during a call.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "ui_test_world.h"

namespace ui {
namespace {

using engine::GameObject;
using engine::Vec2;

class ButtonInput : public testing::Test {
  protected:
    ButtonInput() {
        go = ui.Box("Save", 200, 200, 200, 100);  // centre (300, 250)
        image = go->AddComponent<Image>();
        button = go->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        ui.world.Step();  // first frame: Start
    }
    test::UiWorld ui;
    GameObject* go;
    Image* image;
    Button* button;
    int clicks = 0;
};

TEST_F(ButtonInput, TapClicksOnce) {
    ui.Tap(ui.Screen(300, 250));
    EXPECT_EQ(clicks, 1);
    // Further frames without input would expose a click that arrives late or repeats.
    ui.world.RunFrames(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonInput, ClickNeedsPressAndReleaseOverTheButton) {
    ui.Down(ui.Screen(300, 250));
    ui.Up(ui.Screen(600, 900));  // slid off before letting go
    EXPECT_EQ(clicks, 0);
    ui.Down(ui.Screen(600, 900));
    ui.Up(ui.Screen(300, 250));  // pressed elsewhere, released on it
    EXPECT_EQ(clicks, 0);
    ui.Tap(ui.Screen(100, 100));
    EXPECT_EQ(clicks, 0);
}

// The box spans canvas x 200..400 and y 200..300, so the whole path from (250, 250) to (320, 260)
// stays on it.
TEST_F(ButtonInput, DragWithinTheButtonStillClicks) {
    // Nothing around the button takes the drag, so a shaky tap that stays on it counts.
    ui.Drag(ui.Screen(250, 250), {ui.Screen(280, 250), ui.Screen(320, 260)});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonInput, PressedLookWhileHeldAndDisabledLook) {
    ui.Down(ui.Screen(300, 250));
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(image->stateTint, button->pressedColor);
    ui.Up(ui.Screen(300, 250));
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(image->stateTint, button->normalColor);

    // The press and release above also make a full click, which sets the baseline of 1 for the
    // disabled tap below.
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    ui.world.Step();
    EXPECT_EQ(image->stateTint, button->disabledColor);
    ui.Tap(ui.Screen(300, 250));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonInput, InactiveButtonIgnoresTaps) {
    go->SetActive(false);
    ui.Tap(ui.Screen(300, 250));
    EXPECT_EQ(clicks, 0);
    // A direct call involves no pointer hit, so the button itself has to refuse while inactive.
    button->Press();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonInput, DisabledButtonStillShieldsItsParent) {
    // A button inside a tappable card: the card reacts to taps beside the button, not on it.
    GameObject* card = ui.Box("Card", 0, 500, 720, 300);
    card->AddComponent<Image>();
    int cardClicks = 0;
    card->AddComponent<Button>()->onClick.AddListener([&] { ++cardClicks; });
    GameObject* inner = ui.Box("Inner", 100, 100, 200, 100, card);  // canvas (100..300, 600..700)
    inner->AddComponent<Image>();
    auto* innerButton = inner->AddComponent<Button>();
    innerButton->interactable = false;
    ui.world.Step();

    ui.Tap(ui.Screen(200, 650));
    EXPECT_EQ(cardClicks, 0);
    // x = 500 is past the inner button's right edge at 300 but still within the card's 0..720.
    ui.Tap(ui.Screen(500, 650));
    EXPECT_EQ(cardClicks, 1);
}

TEST(UiEvent, ListenersMayChangeTheListWhileItRuns) {
    Event<int> e;
    std::vector<int> calls;
    int second = 0;
    e.AddListener([&](int v) {
        calls.push_back(v);
        e.RemoveListener(second);                                 // removed before its turn: skipped
        e.AddListener([&](int w) { calls.push_back(100 + w); });  // waits for the next Invoke
    });
    // The first listener captures this id by reference, so it must be assigned before the first
    // Invoke.
    second = e.AddListener([&](int v) { calls.push_back(-v); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    e.Invoke(2);
    // 2 comes from the first listener and 102 from the one added during Invoke(1).
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
    // The first listener plus one added by each of the two calls.
    EXPECT_EQ(e.listenerCount(), 3u);
    e.RemoveAllListeners();
    e.Invoke(3);
    EXPECT_EQ(e.listenerCount(), 0u);
}

}  // namespace
}  // namespace ui
