// The language choice: one table for the whole run, a dropdown in the settings panel that lists its
// languages with the current one chosen, a switch that every text follows at once (the open screen,
// the next one, the toasts), and a choice that holds in the next run.
#include "shell/locale_dropdown.h"

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "platform/device/localization.h"
#include "platform/ui/dropdown.h"
#include "shell/locale_service.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

ui::Text& Label(GameWorld& g, const std::string& name) {
    engine::GameObject* go = g.world().Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go->GetComponent<ui::Text>();
}

void OpenSettings(GameWorld& g) {
    g.Tap("SettingButton");
    g.Frames(2);  // the dropdown fills itself
}

void Choose(GameWorld& g, const std::string& option) {
    g.Tap("LanguageDropdown");
    g.Frames(1);
    g.Tap(option);
}

TEST(LocaleDropdown, ListsTheTablesLanguagesWithTheCurrentOneChosen) {
    GameWorld g;
    g.locales().Select("ja");
    g.OpenMainGame();
    OpenSettings(g);
    auto* d = g.world().Find("LanguageDropdown")->GetComponent<ui::Dropdown>();
    ASSERT_EQ(d->options.size(), 3u);
    EXPECT_EQ(d->options[0].text, "English");
    EXPECT_EQ(d->options[1].text, "Bahasa Indonesia");  // the table's own names
    EXPECT_EQ(d->options[2].text, "日本語");
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(Label(g, "LanguageDropdownLabel").text, "日本語");
    // Filling it switched nothing.
    EXPECT_EQ(g.locales().selected(), "ja");
    EXPECT_EQ(g.prefs().GetString(shell::LocaleService::kPrefKey, ""), "ja");
    // The open list names its options, so a script can pick one.
    g.Tap("LanguageDropdown");
    EXPECT_TRUE(g.Visible("Option0"));
    EXPECT_TRUE(g.Visible("Option2"));
}

TEST(LocaleDropdown, ChoosingALanguageChangesEveryTextNowLaterAndInTheNextRun) {
    GameWorld g;
    g.OpenMainGame();
    OpenSettings(g);
    EXPECT_EQ(Label(g, "SettingTitleText").shownText(), "Settings");
    Choose(g, "Option1");
    // The open screen, at once: the panel's own labels and the screen's.
    EXPECT_EQ(g.locales().selected(), "id");
    EXPECT_EQ(Label(g, "SettingTitleText").shownText(), "Pengaturan");
    EXPECT_EQ(Label(g, "MusicToggleNameText").shownText(), "Musik");
    EXPECT_EQ(Label(g, "LanguageDropdownLabel").text, "Bahasa Indonesia");
    EXPECT_EQ(g.prefs().GetString(shell::LocaleService::kPrefKey, ""), "id");
    // The next toast.
    g.ads().ShowToast(data::DataManager::GetTicketFree);
    EXPECT_EQ(g.ToastText(), "Kamu mendapat 5 tiket!");
    // The next screen.
    g.Open("CharacterSelect");
    g.OpenMainGame();
    EXPECT_EQ(Label(g, "TicketCount").shownText(), "x 0");
    OpenSettings(g);
    EXPECT_EQ(Label(g, "SoundToggleNameText").shownText(), "Suara");
    // The next run.
    g.Restart();
    g.OpenMainGame();
    EXPECT_EQ(g.locales().selected(), "id");
    OpenSettings(g);
    EXPECT_EQ(Label(g, "SettingTitleText").shownText(), "Pengaturan");
    EXPECT_EQ(g.world().Find("LanguageDropdown")->GetComponent<ui::Dropdown>()->value(), 1);
    Choose(g, "Option0");
    EXPECT_EQ(Label(g, "SettingTitleText").shownText(), "Settings");
}

TEST(LocaleDropdown, EveryLabelOfEveryScreenReadsTheOneSharedTable) {
    GameWorld g;
    const ui::Localization* shared = &g.locales();
    for (const char* screen : {"Title", "CharacterSelect", "MainGame"}) {
        SCOPED_TRACE(screen);
        g.Open(screen);
        int keyed = 0;
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& go) {
            if (auto* t = go.GetComponent<ui::Text>(); t && !t->localizationKey.empty()) {
                ++keyed;
                EXPECT_EQ(t->localization.get(), shared) << go.name;
            }
            for (engine::Transform* c : go.transform().children()) walk(*c->gameObject());
        };
        g.world().ForEachRoot(walk);
        EXPECT_GT(keyed, 20);  // the popup layer's labels at least
    }
}

TEST(LocaleDropdown, AStoredCodeTheTableLacksLeavesTheLanguageAlone) {
    GameWorld g;
    g.prefs().SetString(shell::LocaleService::kPrefKey, "xx");
    g.Restart();
    EXPECT_EQ(g.locales().selected(), "en");
    g.prefs().SetInt(shell::LocaleService::kPrefKey, 7);  // a value of the wrong kind
    g.Restart();
    EXPECT_EQ(g.locales().selected(), "en");
    g.OpenMainGame();
    OpenSettings(g);
    EXPECT_EQ(g.world().Find("LanguageDropdown")->GetComponent<ui::Dropdown>()->value(), 0);
}

// The real start: splash (quiet), title, character select, dress-up; the language is switched from
// the title's settings and again from character select's, and every screen after follows.
TEST(LocaleDropdown, EveryScreensSettingsSwitchTheWholeGame) {
    testing_support::GameWorldOptions o;
    o.splash = true;
    GameWorld g(o);
    ASSERT_TRUE(g.FramesUntil([&] { return g.world().activeScene()->name() == "Title"; }, 900));
    g.Frames(2);
    g.Tap("TitleSettingButton");
    g.Frames(2);
    Choose(g, "Option1");
    EXPECT_EQ(Label(g, "SettingTitleText").shownText(), "Pengaturan");
    g.Tap("SettingCloseButton");

    g.Open("CharacterSelect");
    OpenSettings(g);
    EXPECT_EQ(g.world().Find("LanguageDropdown")->GetComponent<ui::Dropdown>()->value(), 1);
    EXPECT_EQ(Label(g, "MusicToggleNameText").shownText(), "Musik");
    Choose(g, "Option2");
    EXPECT_EQ(Label(g, "SettingTitleText").shownText(), "設定");
    g.Tap("SettingCloseButton");

    g.OpenMainGame();
    OpenSettings(g);
    EXPECT_EQ(Label(g, "SoundToggleNameText").shownText(), "効果音");
    EXPECT_EQ(g.prefs().GetString(shell::LocaleService::kPrefKey, ""), "ja");
}

struct FontCase {
    const char* name;
    const char* label;
    int size;
};

class LocaleLabelFont : public testing::TestWithParam<FontCase> {};

TEST_P(LocaleLabelFont, SmallerOnlyForBahasaIndonesia) {
    GameWorld g;
    g.OpenMainGame();
    OpenSettings(g);
    auto* chooser = g.world().Find("LanguageDropdown")->GetComponent<shell::LocaleDropdown>();
    chooser->textLabel->text = GetParam().label;
    chooser->ClickDropdown();
    EXPECT_EQ(chooser->textLabel->fontSize, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Labels, LocaleLabelFont,
                         testing::Values(FontCase{"Indonesian", "Bahasa Indonesia", 43},
                                         FontCase{"English", "English", 50},
                                         FontCase{"Japanese", "日本語", 50},
                                         FontCase{"IndonesianLowerCase", "bahasa indonesia", 50}),
                         [](const testing::TestParamInfo<FontCase>& i) { return std::string(i.param.name); });

TEST(LocaleDropdown, TheCaptionFollowsTheFontRuleWhenALanguageIsChosen) {
    GameWorld g;
    g.OpenMainGame();
    OpenSettings(g);
    Choose(g, "Option1");
    EXPECT_EQ(Label(g, "LanguageDropdownLabel").fontSize, 43);
    Choose(g, "Option2");
    EXPECT_EQ(Label(g, "LanguageDropdownLabel").fontSize, 50);
}

}  // namespace
