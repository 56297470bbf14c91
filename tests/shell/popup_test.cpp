// The dress-up screen's popup layer, played with taps: every panel's buttons, isPopup following the
// root, the settings toggles and the store, music switched off and on, and the one-time ticket gift;
// and the layer alone, with a stand-in for the screen that owns it.
#include "shell/popup.h"

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"
#include "shell/popup_layout.h"
#include "shell/skip_ticket.h"
#include "support/game_world.h"
#include "support/store_lock.h"

namespace {

using testing_support::GameWorld;
using DM = data::DataManager;

// Reached through the static GameManager::instance and not through the argument, so the dress-up
// screen has to be open first. Tests that restart or change screens need to ask again and not keep
// an old reference.
shell::Popup& PopupOf(GameWorld&) { return *dressup::GameManager::instance->popupScript; }
bool RootShown(GameWorld& g) { return g.Visible("PopupObject"); }
// The key joins "0_" to the body code equipped at the time of the call, so a code of 3 would look
// for "0_3". The key being present is what counts as saved; its value is not read.
bool OutfitSaved(GameWorld& g) { return g.prefs().HasKey("0_" + std::to_string(g.dm().equipCode[DM::Body])); }

struct ButtonCase {
    const char* open;  // what the player taps on the screen, or "" to open with `openState` in code
    // Used twice: as the popupState expected after opening and as the index of the one active
    // panel, so the enum values have to match the order behind Panel(k).
    int openState;
    const char* panel;  // the panel that shows
    const char* press;  // the button pressed in it
    bool stays;         // the panel is still shown afterwards
    bool saved;         // the outfit was saved
    const char* scene;  // the screen afterwards
    bool quits;
};
// What the case is, in listings and in its name.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.panel << " " << c.press; }

class PopupButtons : public testing::TestWithParam<ButtonCase> {};

TEST_P(PopupButtons, DoWhatTheirTableSays) {
    const ButtonCase c = GetParam();
    GameWorld g;
    g.OpenMainGame();
    // The else below pairs with this outer if, although the braces are left out, because gtest's
    // assertion macros are built to be used inside an unbraced if.
    if (*c.open)
        ASSERT_TRUE(g.Tap(c.open));
    else if (c.openState == shell::Popup::Quit)
        PopupOf(g).QuitButton(0);
    g.Frames(1);
    ASSERT_TRUE(g.Visible(c.panel)) << c.panel;
    EXPECT_TRUE(g.dm().isPopup);
    // State, flag and panels are checked separately, since a panel could show while popupState
    // still named another one.
    EXPECT_EQ(int(PopupOf(g).popupState), c.openState);
    // Only this panel of the seven shows.
    for (int k = 0; k < shell::Popup::kPanelCount; ++k)
        EXPECT_EQ(PopupOf(g).Panel(k)->activeSelf(), k == c.openState) << k;

    ASSERT_TRUE(g.Tap(c.press));
    g.Frames(1);
    EXPECT_EQ(OutfitSaved(g), c.saved) << c.press;
    EXPECT_EQ(g.world().quitRequested(), c.quits) << c.press;
    EXPECT_EQ(g.world().activeScene()->name(), c.scene) << c.press;
    // A panel can be looked up only while its own screen is open. After a move to CharacterSelect
    // just the flag is left to check, because the data manager outlives the screen and a flag left
    // true would carry over.
    if (std::string(c.scene) == "MainGame") {
        EXPECT_EQ(g.Visible(c.panel), c.stays) << c.press;
        EXPECT_EQ(RootShown(g), c.stays);
        EXPECT_EQ(g.dm().isPopup, c.stays);
    } else {
        EXPECT_FALSE(g.dm().isPopup);  // the layer went with its screen
    }
}

// Save-and-leave and plain leave end on the same screen, so only the saved column tells them
// apart. Quitting is a request the world records: the scene is still MainGame and the Quit panel
// is still up a frame later. The button names also become the test names, so each may appear once
// and must hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Panels, PopupButtons,
    testing::Values(
        ButtonCase{"HomeButton", shell::Popup::Home, "Home", "HomeCloseButton", false, false, "MainGame",
                   false},
        ButtonCase{"HomeButton", shell::Popup::Home, "Home", "SaveAndLeaveButton", false, true,
                   "CharacterSelect", false},
        ButtonCase{"HomeButton", shell::Popup::Home, "Home", "LeaveButton", false, false, "CharacterSelect",
                   false},
        ButtonCase{"SaveButton", shell::Popup::Save, "Save", "SaveYesButton", false, true, "MainGame", false},
        ButtonCase{"SaveButton", shell::Popup::Save, "Save", "SaveNoButton", false, false, "MainGame", false},
        ButtonCase{"SaveButton", shell::Popup::Save, "Save", "SaveCloseButton", false, false, "MainGame",
                   false},
        ButtonCase{"SettingButton", shell::Popup::Setting, "Setting", "SettingCloseButton", false, false,
                   "MainGame", false},
        ButtonCase{"", shell::Popup::Quit, "Quit", "QuitNoButton", false, false, "MainGame", false},
        ButtonCase{"", shell::Popup::Quit, "Quit", "QuitCloseButton", false, false, "MainGame", false},
        ButtonCase{"", shell::Popup::Quit, "Quit", "QuitYesButton", true, false, "MainGame", true},
        ButtonCase{"TicketButton", shell::Popup::SkipTicket, "SkipTicket", "SkipCloseButton", false, false,
                   "MainGame", false}),
    [](const testing::TestParamInfo<ButtonCase>& i) { return std::string(i.param.press); });

TEST(PopupButtons, NumbersAPanelDoesNotListDoNothing) {
    GameWorld g;
    g.OpenMainGame();
    shell::Popup& p = PopupOf(g);
    for (int param : {-1, 4, 5, 6, 8, 99}) {
        p.HomeButton(param);
        p.SaveButton(param);
        p.SettingButton(param);
        p.QuitButton(param);
        p.SkipButton(param);
        p.GetItemButton(param);
        p.DraftButton(param);
        g.Frames(1);
    }
    p.SettingButton(1);
    p.SettingButton(2);
    p.SkipButton(1);
    p.SkipButton(2);
    g.Frames(1);
    EXPECT_FALSE(RootShown(g));
    EXPECT_FALSE(g.dm().isPopup);
    EXPECT_FALSE(OutfitSaved(g));
    EXPECT_EQ(g.world().activeScene()->name(), "MainGame");
    EXPECT_FALSE(g.world().quitRequested());
}

// What the panels ask of their screen goes through the hooks that screen set: each button calls its
// own, a save the store refused keeps the player where they are, and on a screen that set none the
// panel goes on as if there were nothing to save.
TEST(PopupHooks, EachPanelAsksItsOwnerThroughItsHookAndGoesOnWithoutOne) {
    using P = shell::Popup;
    struct Case {
        const char* name;
        void (P::*button)(int);
        int param;
        bool hooks;         // the owner set its hooks
        bool saveKept;      // what the owner's save answers
        const char* calls;  // the hooks called: s save, f forget the changes, d discard the draft, w wear
        bool leaves;        // the screen changes to character select
        bool stays;         // otherwise: the popup is still shown
    } cases[] = {
        {"save and leave", &P::HomeButton, 1, true, true, "s", true, false},
        {"save and leave, refused", &P::HomeButton, 1, true, false, "s", false, true},
        {"leave without saving", &P::HomeButton, 2, true, true, "f", true, false},
        {"leave, nothing to save", &P::HomeButton, 1, false, true, "", true, false},
        {"save", &P::SaveButton, 1, true, true, "s", false, false},
        {"save, refused", &P::SaveButton, 1, true, false, "s", false, true},
        {"save, nothing to save", &P::SaveButton, 1, false, true, "", false, false},
        {"do not save", &P::SaveButton, 2, true, true, "", false, false},
        {"restore the draft", &P::DraftButton, 1, true, true, "", false, false},
        {"discard the draft", &P::DraftButton, 2, true, true, "d", false, true},
        {"discard, no draft", &P::DraftButton, 2, false, true, "", false, true},
        {"wear the item", &P::GetItemButton, 1, true, true, "w", false, true},
        {"wear, nothing granted", &P::GetItemButton, 1, false, true, "", false, true},
    };
    testing_support::GameWorldOptions o;
    o.scenes = [](engine::World& w) {
        w.RegisterScene("PopupOnly", [](engine::Scene& s) { shell::BuildPopupLayer(s.world()); });
    };
    GameWorld g(o);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.Open("PopupOnly");
        P& popup = *g.world().Find("PopupCanvas")->GetComponent<P>();
        std::string calls;
        if (c.hooks) {
            popup.saveOutfit = [&] {
                calls += 's';
                return c.saveKept;
            };
            popup.forgetUnsaved = [&] { calls += 'f'; };
            popup.discardDraft = [&] { calls += 'd'; };
            popup.wearGranted = [&] { calls += 'w'; };
        }
        (popup.*c.button)(0);
        g.Frames(1);
        (popup.*c.button)(c.param);
        g.Frames(1);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(g.world().activeScene()->name(), c.leaves ? "CharacterSelect" : "PopupOnly");
        if (!c.leaves) {
            EXPECT_EQ(RootShown(g), c.stays);
        }
    }
}

TEST(PopupSettings, TogglesShowTheSettingsAndWriteTheStoreAtOnce) {
    GameWorld g;
    g.OpenMainGame();
    // Set in memory only, so the store still holds 1 for music. That difference is what lets the
    // check after opening tell a panel that merely shows the settings from one that writes them.
    g.dm().musicOn = 0;
    g.dm().soundOn = 1;
    ASSERT_TRUE(g.Tap("SettingButton"));
    shell::Popup& p = PopupOf(g);
    EXPECT_TRUE(p.musicToggle()->isOn());  // on = muted
    EXPECT_FALSE(p.soundToggle()->isOn());
    EXPECT_EQ(g.prefs().GetInt("musicOn", -1), 1);  // opening wrote nothing

    ASSERT_TRUE(g.Tap("MusicToggle"));
    // The toggle was on, meaning muted, so this tap turns it off and musicOn goes from 0 to 1.
    EXPECT_EQ(g.dm().musicOn, 1);
    EXPECT_EQ(g.prefs().GetInt("musicOn", -1), 1);
    EXPECT_TRUE(g.sound().musicSource->isPlaying());
    EXPECT_EQ(g.sound().musicSource->clip, g.sound().playSound);

    ASSERT_TRUE(g.Tap("SoundToggle"));
    EXPECT_EQ(g.dm().soundOn, 0);
    EXPECT_EQ(g.prefs().GetInt("soundOn", -1), 0);
    ASSERT_TRUE(g.Tap("MusicToggle"));
    EXPECT_EQ(g.prefs().GetInt("musicOn", -1), 0);
    EXPECT_FALSE(g.sound().musicSource->isPlaying());

    // What the store says is what the next run starts with.
    g.Restart();
    EXPECT_EQ(g.dm().musicOn, 0);
    EXPECT_EQ(g.dm().soundOn, 0);
}

TEST(PopupSettings, MusicOffAndOnStartsTheInGameMusicFromItsBeginning) {
    GameWorld g;
    g.OpenMainGame();
    shell::SoundManager& s = g.sound();
    // Another clip is put on first; otherwise the later check for playSound would pass even if the
    // toggle had just resumed whatever was there.
    s.PlayMusic(s.titleSound);
    // Two seconds of play make the last check meaningful: resumed music would stand near 2 s,
    // restarted music is below 0.1 s.
    g.Seconds(2);
    ASSERT_TRUE(g.Tap("SettingButton"));
    ASSERT_TRUE(g.Tap("MusicToggle"));
    EXPECT_FALSE(s.musicSource->isPlaying());
    // Counted after the music has stopped, so plays + 1 means that switching on started it exactly
    // once.
    const int plays = s.musicSource->playCount();
    ASSERT_TRUE(g.Tap("MusicToggle"));
    EXPECT_TRUE(s.musicSource->isPlaying());
    EXPECT_EQ(s.musicSource->clip, s.playSound);
    EXPECT_EQ(s.musicSource->playCount(), plays + 1);
    EXPECT_LT(s.musicSource->time(), 0.1f);
}

TEST(PopupSettings, SoundOffLeavesAPlayingEffectAndSilencesTheNext) {
    GameWorld g;
    g.OpenMainGame();
    shell::SoundManager& s = g.sound();
    s.PlaySound(s.itemGetSound);
    ASSERT_TRUE(s.efxSource->isPlaying());
    ASSERT_TRUE(g.Tap("SettingButton"));
    ASSERT_TRUE(g.Tap("SoundToggle"));
    EXPECT_TRUE(s.efxSource->isPlaying());
    // The setting is applied when a sound is asked for, not to one already running. The refused
    // request changes neither the count nor the clip, so the effect being heard is not swapped
    // out.
    const int plays = s.efxSource->playCount();
    s.PlaySound(s.cameraSound);
    EXPECT_EQ(s.efxSource->playCount(), plays);
    EXPECT_EQ(s.efxSource->clip, s.itemGetSound);
}

TEST(PopupGift, FiveTicketsOncePerInstallationAlsoAfterARestart) {
    GameWorld g;
    g.OpenMainGame();
    ASSERT_TRUE(g.Tap("TicketButton"));
    ASSERT_TRUE(g.Visible("FreeGiftButton"));
    ASSERT_TRUE(g.Tap("FreeGiftButton"));
    auto* counter = g.world().FindWithTag("SkipTicket")->GetComponent<shell::SkipTicket>();
    EXPECT_EQ(counter->Ticket(), 5);
    EXPECT_EQ(counter->textTicket->shownText(), "x 5");
    EXPECT_EQ(g.prefs().GetInt("skipTicket"), 5);
    EXPECT_EQ(g.prefs().GetInt("ticketFree"), 1);
    EXPECT_EQ(g.ToastText(), g.Text("TicketGift"));
    EXPECT_FALSE(g.Visible("FreeGiftButton"));
    // Asked again in code, the gift is not given twice.
    PopupOf(g).SkipButton(7);
    EXPECT_EQ(counter->Ticket(), 5);

    g.Restart();
    g.OpenMainGame();
    ASSERT_TRUE(g.Tap("TicketButton"));
    EXPECT_TRUE(g.Visible("SkipTicket"));
    EXPECT_FALSE(g.Visible("FreeGiftButton"));
    EXPECT_EQ(g.world().FindWithTag("SkipTicket")->GetComponent<shell::SkipTicket>()->Ticket(), 5);
}

// After the gift the ticket panel offers one ticket for a rewarded ad: five a day, on the player's
// local day, with the count on the panel; the toasts say when there is no network, no ad or no
// ticket left today.
TEST(PopupTicketAd, OneTicketPerWatchedAdFiveADayWhicheverWayTheClockTurns) {
    GameWorld g;
    g.Seconds(1.5f);  // the rewarded ad loads
    g.OpenMainGame();
    auto* counter = g.world().FindWithTag("SkipTicket")->GetComponent<shell::SkipTicket>();
    auto shown = [&](const char* text) {
        return g.world().Find(text)->GetComponent<ui::Text>()->shownText();
    };
    ASSERT_TRUE(g.Tap("TicketButton"));
    EXPECT_FALSE(g.Visible("TicketAdButton")) << "the gift comes first";
    ASSERT_TRUE(g.Tap("FreeGiftButton"));
    g.Frames(1);
    ASSERT_TRUE(g.Visible("TicketAdButton"));
    EXPECT_EQ(shown("TicketHeldText"), "x 5");
    EXPECT_EQ(shown("TicketAdLeftText"), "5 of 5 left today");
    g.Seconds(3.1f);

    auto watch = [&](bool toTheEnd) {
        if (!g.Tap("TicketAdButton")) return false;
        if (!g.FramesUntil([&] { return g.Visible("AdClose"); }, 120)) return false;
        g.Seconds(toTheEnd ? 6 : 1);
        const bool closed = g.Tap("AdClose");
        g.Seconds(3.1f);  // the toast, if any, has gone
        return closed;
    };
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(watch(true));
        EXPECT_EQ(counter->Ticket(), 5 + i);
        EXPECT_EQ(g.prefs().GetInt("skipTicket"), 5 + i);
        EXPECT_EQ(shown("TicketHeldText"), "x " + std::to_string(5 + i));
        EXPECT_EQ(shown("TicketAdLeftText"), std::to_string(5 - i) + " of 5 left today");
        if (i == 2) {
            ASSERT_TRUE(watch(false));  // closed early: nothing, and the day's count stays
            EXPECT_EQ(counter->Ticket(), 7);
        }
    }
    // The sixth: no ad, the toast says why.
    ASSERT_TRUE(g.Tap("TicketAdButton"));
    g.Frames(2);
    EXPECT_FALSE(g.network().showingFullScreen());
    EXPECT_EQ(g.ToastText(), g.Text("TicketAdLimit"));
    g.Seconds(3.1f);

    // The clock turned back a day gives nothing; the next day gives five again, after a restart too.
    g.localClock().time = {2026, 12, 23, 9, 0, 0};
    ASSERT_TRUE(g.Tap("TicketAdButton"));
    g.Frames(2);
    EXPECT_FALSE(g.network().showingFullScreen());
    EXPECT_EQ(g.ToastText(), g.Text("TicketAdLimit"));
    g.Restart();
    g.localClock().time = {2026, 12, 25, 0, 0, 1};
    g.Seconds(1.5f);
    g.OpenMainGame();
    ASSERT_TRUE(g.Tap("TicketButton"));
    EXPECT_EQ(shown("TicketAdLeftText"), "5 of 5 left today");
    ASSERT_TRUE(watch(true));
    EXPECT_EQ(g.world().FindWithTag("SkipTicket")->GetComponent<shell::SkipTicket>()->Ticket(), 11);
}

TEST(PopupTicketAd, OfflineOrWithoutAnAdTheToastSaysSoAndNothingIsCounted) {
    struct Case {
        const char* name;
        bool online;
        float loadSeconds;
        const char* toast;
    };
    for (const Case& k :
         {Case{"offline", false, 1, "NetworkError"}, Case{"not loaded yet", true, 30, "AdFailed"}}) {
        SCOPED_TRACE(k.name);
        testing_support::GameWorldOptions o;
        o.online = k.online;
        o.ads.loadSeconds = k.loadSeconds;
        GameWorld g(o);
        g.prefs().SetInt("ticketFree", 1);
        g.OpenMainGame();
        ASSERT_TRUE(g.Tap("TicketButton"));
        ASSERT_TRUE(g.Tap("TicketAdButton"));
        g.Frames(2);
        EXPECT_EQ(g.ToastText(), g.Text(k.toast));
        EXPECT_FALSE(g.network().showingFullScreen());
        EXPECT_FALSE(g.prefs().HasKey("adTicketCount"));
        EXPECT_EQ(g.prefs().GetInt("skipTicket"), 0);
    }
}

// The disk refuses while the player saves or takes the gift (another process holds the file): the
// player is told, and nothing that was not stored is shown as done.
struct RefusedCase {
    const char* name;
    const char* open;
    const char* press;
    const char* panelStays;  // the panel still shown afterwards
    const char* scene;
};

class PopupRefusedWrite : public testing::TestWithParam<RefusedCase> {};

TEST_P(PopupRefusedWrite, IsToldAndNotShownAsDone) {
    const RefusedCase c = GetParam();
    GameWorld g;
    g.OpenMainGame();
    g.Seconds(3.1f);  // past any start-up toast
    testing_support::StoreLock hold(g.dataDir() / "prefs.sqlite", testing_support::StoreLock::Kind::Writers);
    ASSERT_TRUE(hold.ok());
    ASSERT_TRUE(g.Tap(c.open));
    ASSERT_TRUE(g.Tap(c.press));
    g.Frames(1);
    // What is true: the disk is fine, another program holds the saved data.
    EXPECT_EQ(g.ToastText(), g.Text("SaveFailedInUse"));
    EXPECT_EQ(g.world().activeScene()->name(), c.scene);
    EXPECT_TRUE(g.Visible(c.panelStays));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, PopupRefusedWrite,
    testing::Values(RefusedCase{"SaveKeepsThePanelOpen", "SaveButton", "SaveYesButton", "Save", "MainGame"},
                    RefusedCase{"SaveAndLeaveStays", "HomeButton", "SaveAndLeaveButton", "Home", "MainGame"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PopupGift, RefusedByTheDiskIsNotSpentAndStaysOnOffer) {
    GameWorld g;
    g.OpenMainGame();
    g.Seconds(3.1f);
    auto* counter = g.world().FindWithTag("SkipTicket")->GetComponent<shell::SkipTicket>();
    {
        testing_support::StoreLock hold(g.dataDir() / "prefs.sqlite",
                                        testing_support::StoreLock::Kind::Writers);
        ASSERT_TRUE(hold.ok());
        ASSERT_TRUE(g.Tap("TicketButton"));
        ASSERT_TRUE(g.Tap("FreeGiftButton"));
        g.Frames(1);
        EXPECT_EQ(g.ToastText(), g.Text("SaveFailedInUse"));
        EXPECT_EQ(counter->Ticket(), 0);
        EXPECT_EQ(counter->textTicket->shownText(), "x 0");
        EXPECT_FALSE(g.prefs().HasKey("ticketFree"));
        EXPECT_TRUE(g.Visible("FreeGiftButton"));
    }
    g.Seconds(3.1f);
    ASSERT_TRUE(g.Tap("FreeGiftButton"));  // the disk is free again: now it is given, once
    EXPECT_EQ(counter->Ticket(), 5);
    g.Restart();
    EXPECT_EQ(g.prefs().GetInt("skipTicket"), 5);
    EXPECT_EQ(g.prefs().GetInt("ticketFree"), 1);
}

TEST(PopupGift, TicketCountSaturatesInsteadOfWrapping) {
    GameWorld g;
    g.prefs().SetInt("skipTicket", INT32_MAX - 3);
    g.OpenMainGame();
    ASSERT_TRUE(g.Tap("TicketButton"));
    ASSERT_TRUE(g.Tap("FreeGiftButton"));
    auto* counter = g.world().FindWithTag("SkipTicket")->GetComponent<shell::SkipTicket>();
    EXPECT_EQ(counter->Ticket(), INT32_MAX);
    EXPECT_EQ(g.prefs().GetInt("skipTicket"), INT32_MAX);
}

}  // namespace
