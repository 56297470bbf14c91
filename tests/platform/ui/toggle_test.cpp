#include "platform/ui/toggle.h"

#include <gtest/gtest.h>

#include "platform/ui/toggle_group.h"
#include "ui_test_world.h"

namespace ui {
namespace {

using engine::GameObject;

// Four toggles in a row (each 100 x 100, at x = 0, 150, 300, 450) with a check mark each, and a
// log of every notification as "index:value".
class Toggles : public testing::Test {
  protected:
    void Build(bool inGroup, bool allowSwitchOff = false) {
        if (inGroup) {
            group = ui.canvasGo->AddComponent<ToggleGroup>();
            group->allowSwitchOff = allowSwitchOff;
        }
        for (int i = 0; i < 4; ++i) {
            GameObject* go = ui.Box("Toggle", float(i) * 150, 100, 100, 100);
            go->AddComponent<Image>();
            auto* t = go->AddComponent<Toggle>();
            GameObject* mark = ui.Box("Check", 25, 25, 50, 50, go);
            t->graphic = mark->AddComponent<Image>();
            t->SetGroup(group);
            t->onValueChanged.AddListener(
                [this, i](bool on) { log.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
            toggles.push_back(t);
        }
    }
    void TapToggle(int i) { ui.Tap(ui.Screen(float(i) * 150 + 50, 150)); }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (Toggle* t : toggles) s.push_back(t->isOn());
        return s;
    }

    test::UiWorld ui;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(Toggles, TapFlipsAndTells) {
    Build(false);
    ui.world.Step();
    TapToggle(1);
    TapToggle(1);
    TapToggle(2);
    EXPECT_EQ(log, (std::vector<std::string>{"1:on", "1:off", "2:on"}));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true, false}));
    // The check mark follows the value.
    EXPECT_TRUE(toggles[2]->graphic->enabled());
    EXPECT_FALSE(toggles[1]->graphic->enabled());
    EXPECT_FALSE(toggles[3]->graphic->enabled()) << "never touched, given its mark after creation";
}

TEST_F(Toggles, SetWithoutNotifyTellsNoOne) {
    Build(false);
    toggles[0]->SetIsOnWithoutNotify(true);
    toggles[0]->SetIsOn(true);  // already on: nothing to tell
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[0]->graphic->enabled());
    EXPECT_TRUE(log.empty());
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(log, (std::vector<std::string>{"0:off"}));
}

TEST_F(Toggles, GroupSwitchesTheOthersOff) {
    Build(true);
    ui.world.Step();  // the group's first frame turns toggle 0 on, silently
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(log.empty());

    TapToggle(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"0:off", "2:on"}));
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);

    // The only toggle on stays on when tapped, and nobody hears of it.
    log.clear();
    TapToggle(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(log.empty());
}

TEST_F(Toggles, GroupSwitchWithoutNotifyIsSilentEverywhere) {
    // How a screen shows the stored hair colour without applying it again.
    Build(true);
    ui.world.Step();
    toggles[3]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(toggles[0]->graphic->enabled());
}

TEST_F(Toggles, GroupThatAllowsSwitchOff) {
    Build(true, true);
    ui.world.Step();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false, false}));  // none forced on
    TapToggle(1);
    TapToggle(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"1:on", "1:off"}));
}

TEST_F(Toggles, OnlyActiveTogglesAreMembers) {
    Build(true);
    ui.world.Step();
    toggles[1]->gameObject()->SetActive(false);
    EXPECT_EQ(group->toggles().size(), 3u);
    toggles[1]->SetIsOnWithoutNotify(true);  // not a member now: toggle 0 stays on
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false, false}));
    // Coming back on while on leaves one toggle on in the group.
    toggles[1]->gameObject()->SetActive(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(log.empty());

    toggles[1]->SetGroup(nullptr);
    TapToggle(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, true, false}));
}

TEST_F(Toggles, GroupFirstFrameKeepsOneOfSeveral) {
    Build(true);
    toggles[1]->SetIsOnWithoutNotify(true);
    toggles[3]->SetIsOnWithoutNotify(true);
    ui.world.Step();
    const std::vector<bool> states = States();
    EXPECT_EQ(std::count(states.begin(), states.end(), true), 1);

    group->SetAllTogglesOff(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace ui
