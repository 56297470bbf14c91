// Unlocking locked items on the dress-up screen, played with taps: a ticket first, else the ad of the
// item's kind; the grant with its popup, effect and sound; what a closed ad gives; what a restart
// remembers; and the ticket counter itself.
#include <gtest/gtest.h>

#include "character/equip_character.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/html_color.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "shell/popup.h"
#include "shell/skip_ticket.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using testing_support::GameWorldOptions;
using DM = data::DataManager;
using Format = GameWorld::Format;

constexpr int kInterstitialUid = 1007, kRewardedUid = 1008;
constexpr int kInterstitialIndex = 6, kRewardedIndex = 7;

std::string Cell(int uid) { return "Item" + std::to_string(uid); }
dressup::GameManager& Gm() { return *dressup::GameManager::instance; }
shell::SkipTicket& Counter(GameWorld& g) {
    return *g.world().FindWithTag("SkipTicket")->GetComponent<shell::SkipTicket>();
}
// What the grid cell of a Body item shows: its selection mark and its ad mark.
bool Shows(GameWorld& g, int uid, const char* part) {
    engine::GameObject* cell = g.world().Find(Cell(uid));
    engine::GameObject* child = cell ? cell->FindChild(part) : nullptr;
    return child && child->activeInHierarchy();
}
bool Marked(GameWorld& g, int uid) { return Shows(g, uid, "On"); }
bool AdMarked(GameWorld& g, int uid) { return Shows(g, uid, "Ad"); }
int AdTypeOf(GameWorld& g, int index) { return g.dm().equipData[DM::Body][size_t(index)].Adtype(); }
ui::Image* ItemPicture(GameWorld& g) { return g.world().Find("ItemPicture")->GetComponent<ui::Image>(); }

// A fresh installation on the dress-up screen, with the ads loaded.
struct UnlockScreen {
    GameWorld g;
    explicit UnlockScreen(GameWorldOptions o = {}) : g(std::move(o)) {
        g.OpenMainGame();
        g.Seconds(1.2f);
    }
    void GiveTickets(int n) {
        Counter(g).AddTicket(n);
        g.Frames(1);
    }
};

TEST(ItemUnlock, AFreshInstallationHasNoTicketsAndSaysSo) {
    UnlockScreen s;
    EXPECT_FALSE(s.g.prefs().HasKey("skipTicket"));
    EXPECT_EQ(Counter(s.g).Ticket(), 0);
    EXPECT_EQ(Counter(s.g).textTicket->shownText(), "x 0");
}

TEST(ItemUnlock, WithOneTicketALockedRewardItemIsUnlockedAtOnce) {
    UnlockScreen s;
    GameWorld& g = s.g;
    s.GiveTickets(1);
    g.Seconds(3.1f);  // the gift's toast window is over
    ASSERT_TRUE(AdMarked(g, kRewardedUid));
    engine::GameObject* icon = g.world().Find(Cell(kRewardedUid))->FindChild("Icon");
    const render::SpriteHandle picture = icon->GetComponent<ui::Image>()->sprite;
    const int requests = g.network().loadRequests(Format::Rewarded);

    ASSERT_TRUE(g.Tap(Cell(kRewardedUid)));
    // The ticket went in the frame of the tap; the grant at its end.
    EXPECT_EQ(Counter(g).textTicket->shownText(), "x 0");
    EXPECT_EQ(g.prefs().GetInt("skipTicket", -1), 0);
    EXPECT_EQ(g.ToastText(), g.Text("TicketUsed"));
    EXPECT_FALSE(g.network().showingFullScreen());
    EXPECT_EQ(g.network().loadRequests(Format::Rewarded), requests);
    EXPECT_EQ(AdTypeOf(g, kRewardedIndex), DM::None);
    EXPECT_EQ(g.prefs().GetInt("item_1008"), 1);
    EXPECT_TRUE(Marked(g, kRewardedUid));
    EXPECT_FALSE(AdMarked(g, kRewardedUid));
    EXPECT_FALSE(Marked(g, 1001));  // the skin chosen before
    EXPECT_EQ(Gm().equipState[DM::Body].index, kRewardedIndex);
    ASSERT_TRUE(g.Visible("GetItem"));
    EXPECT_TRUE(g.dm().isPopup);
    EXPECT_EQ(ItemPicture(g)->sprite, picture);

    // The effect and the sound wait for the end of one more frame.
    g.Frames(1);
    skeleton::TrackEntry* effect = Gm().effectgetSkeleton->state().GetCurrent(0);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->AnimationName(), "effect");
    EXPECT_FALSE(effect->loop);
    EXPECT_TRUE(g.sound().efxSource->isPlaying());
    EXPECT_EQ(g.sound().efxSource->clip, g.sound().itemGetSound);

    // The character changes only when the popup is confirmed.
    engine::Color mint;
    ASSERT_TRUE(engine::TryParseHtmlColor(Gm().equipCharacter->skinColor[kRewardedIndex], mint));
    EXPECT_NE(Gm().equipCharacter->color, mint);
    ASSERT_TRUE(g.Tap("WearButton"));
    EXPECT_EQ(Gm().equipCharacter->color, mint);
    EXPECT_FALSE(g.Visible("PopupObject"));
    EXPECT_EQ(g.dm().rewardSprite, nullptr);

    // Out of tickets, the next locked item shows its ad.
    ASSERT_TRUE(g.Tap(Cell(kInterstitialUid)));
    g.Frames(1);
    EXPECT_TRUE(g.network().showingFullScreen());
    EXPECT_EQ(g.network().showingFormat(), Format::Interstitial);
    EXPECT_EQ(AdTypeOf(g, kInterstitialIndex), DM::Interstitial);
}

TEST(ItemUnlock, ATicketAlsoSkipsTheInterstitial) {
    UnlockScreen s;
    s.GiveTickets(3);
    ASSERT_TRUE(s.g.Tap(Cell(kInterstitialUid)));
    s.g.Frames(1);
    EXPECT_FALSE(s.g.network().showingFullScreen());
    EXPECT_EQ(Counter(s.g).Ticket(), 2);
    EXPECT_EQ(AdTypeOf(s.g, kInterstitialIndex), DM::None);
}

TEST(ItemUnlock, ClosingAnInterstitialAtOnceStillUnlocksItsItem) {
    UnlockScreen s;
    GameWorld& g = s.g;
    ASSERT_TRUE(g.Tap(Cell(kInterstitialUid)));
    g.Frames(1);
    ASSERT_TRUE(g.network().showingFullScreen());
    EXPECT_EQ(AdTypeOf(g, kInterstitialIndex), DM::Interstitial);
    ASSERT_TRUE(g.Tap("AdClose"));
    g.Frames(1);
    EXPECT_EQ(AdTypeOf(g, kInterstitialIndex), DM::None);
    EXPECT_TRUE(g.Visible("GetItem"));
    EXPECT_TRUE(Marked(g, kInterstitialUid));
}

TEST(ItemUnlock, ARewardedAdClosedBeforeItsRewardUnlocksNothing) {
    UnlockScreen s;
    GameWorld& g = s.g;
    ASSERT_TRUE(g.Tap(Cell(kRewardedUid)));
    g.Frames(1);
    ASSERT_EQ(g.network().showingFormat(), Format::Rewarded);
    g.Seconds(2);
    ASSERT_TRUE(g.Tap("AdClose"));
    g.Seconds(0.5f);
    EXPECT_EQ(AdTypeOf(g, kRewardedIndex), DM::Reward);
    EXPECT_FALSE(g.prefs().HasKey("item_1008"));
    EXPECT_FALSE(g.dm().isPopup);
    EXPECT_TRUE(AdMarked(g, kRewardedUid));
    EXPECT_EQ(g.network().loadRequests(Format::Rewarded), 2);  // reloaded for the next try
    EXPECT_EQ(g.ToastText(), g.Text("RewardNotEarned")) << "the player is told why nothing came";

    // Watched to the end, the reward unlocks it, before the player even closes the ad.
    g.Seconds(3.2f);  // the toast has gone
    const int toasts = g.ToastsShown();
    ASSERT_TRUE(g.Tap(Cell(kRewardedUid)));
    g.Seconds(5.2f);
    EXPECT_EQ(AdTypeOf(g, kRewardedIndex), DM::None);
    ASSERT_TRUE(g.Tap("AdClose"));
    EXPECT_TRUE(g.Visible("GetItem"));
    g.Frames(2);
    EXPECT_EQ(g.ToastsShown(), toasts) << "a watched ad needs no word";
}

TEST(ItemUnlock, AfterARestartTheItemIsFreeAndAPlainTapChoosesIt) {
    UnlockScreen s;
    GameWorld& g = s.g;
    s.GiveTickets(1);
    ASSERT_TRUE(g.Tap(Cell(kRewardedUid)));
    ASSERT_TRUE(g.Tap("WearButton"));

    g.Restart();
    g.OpenMainGame();
    g.Seconds(1.2f);
    EXPECT_EQ(AdTypeOf(g, kRewardedIndex), DM::None);
    EXPECT_FALSE(AdMarked(g, kRewardedUid));
    EXPECT_TRUE(AdMarked(g, kInterstitialUid));
    ASSERT_TRUE(g.Tap(Cell(kRewardedUid)));
    g.Frames(1);
    EXPECT_FALSE(g.network().showingFullScreen());
    EXPECT_FALSE(g.dm().isPopup);
    EXPECT_EQ(Gm().equipState[DM::Body].index, kRewardedIndex);
    EXPECT_TRUE(Marked(g, kRewardedUid));
}

// ---------------------------------------------------------------- races

// The grant remembers the category the item was tapped in: the player may switch lists between
// closing the ad and the grant, and the eye item shown then is not what the ad paid for.
TEST(ItemUnlockRaces, TheGrantIsTheTappedItemWhateverListShowsThen) {
    UnlockScreen s;
    GameWorld& g = s.g;
    ASSERT_TRUE(g.Tap(Cell(kInterstitialUid)));
    g.Frames(1);
    ASSERT_TRUE(g.network().showingFullScreen());
    ASSERT_TRUE(g.ClicksInOneFrame({"AdClose"}));
    ASSERT_TRUE(g.ClicksInOneFrame({"Menu3"}));
    g.Frames(2);
    EXPECT_EQ(Gm().currentMainMenu, DM::Eye);
    EXPECT_EQ(Gm().equipState[DM::Body].index, kInterstitialIndex);
    EXPECT_EQ(Gm().equipState[DM::Eye].index, 0);
    EXPECT_EQ(g.prefs().GetInt("item_1007"), 1);
    EXPECT_EQ(AdTypeOf(g, kInterstitialIndex), DM::None);
    for (const auto& item : g.dm().equipData[DM::Eye])
        EXPECT_FALSE(g.prefs().HasKey("item_" + std::to_string(item.Id())));
    EXPECT_TRUE(Marked(g, 3001));
    // Confirmed, the skin colour goes on, and the eye list is as it was.
    ASSERT_TRUE(g.Tap("WearButton"));
    EXPECT_EQ(Gm().equipState[DM::Eye].index, 0);
    EXPECT_TRUE(Marked(g, 3001));
    g.Restart();
    g.OpenMainGame();
    EXPECT_EQ(AdTypeOf(g, kInterstitialIndex), DM::None);
}

// Two locked items clicked in one frame: one ticket, one unlock, the first item; the second click
// waits for nothing and does nothing.
TEST(ItemUnlockRaces, TwoLockedItemsInOneFrameSpendOneTicket) {
    UnlockScreen s;
    GameWorld& g = s.g;
    s.GiveTickets(2);
    ASSERT_TRUE(g.ClicksInOneFrame({Cell(kInterstitialUid), Cell(kRewardedUid)}));
    g.Frames(2);
    EXPECT_EQ(Counter(g).Ticket(), 1);
    EXPECT_EQ(g.prefs().GetInt("skipTicket"), 1);
    EXPECT_EQ(g.prefs().GetInt("item_1007"), 1);
    EXPECT_FALSE(g.prefs().HasKey("item_1008"));
    EXPECT_EQ(AdTypeOf(g, kRewardedIndex), DM::Reward);
    EXPECT_EQ(Gm().equipState[DM::Body].index, kInterstitialIndex);
    EXPECT_FALSE(Gm().isRewardPending);
}

// An unlock and the back key in one frame: the item-get panel shows alone, and once confirmed no
// panel is left switched on to show behind the next popup.
TEST(ItemUnlockRaces, AnUnlockAndTheBackKeyInOneFrameOpenOnePanel) {
    UnlockScreen s;
    GameWorld& g = s.g;
    s.GiveTickets(1);
    auto shown = [&g] {
        std::vector<std::string> on;
        for (engine::Transform* t : Gm().PopupObject->transform().children())
            if (t->gameObject()->activeSelf()) on.push_back(t->gameObject()->name);
        return on;
    };
    ASSERT_TRUE(g.ClicksInOneFrame({Cell(kInterstitialUid)}, true));
    g.Frames(1);
    EXPECT_EQ(shown(), std::vector<std::string>{"GetItem"});
    ASSERT_TRUE(g.Tap("WearButton"));
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(g.dm().isPopup);
    ASSERT_TRUE(g.Tap("SaveButton"));
    EXPECT_EQ(shown(), std::vector<std::string>{"Save"});
}

// Under a notch the full-screen ad's close button stands below the band, where a finger reaches it.
TEST(ItemUnlockRaces, UnderANotchTheAdCanStillBeClosed) {
    GameWorldOptions o;
    o.safeTop = 80;
    UnlockScreen s(o);
    GameWorld& g = s.g;
    ASSERT_TRUE(g.Tap(Cell(kInterstitialUid)));
    g.Frames(1);
    ASSERT_TRUE(g.network().showingFullScreen());
    const ui::Rect close = ui::RectOf(*g.world().Find("AdClose"));
    EXPECT_LE(close.yMax(), 1280 - 80);
    ASSERT_TRUE(g.Tap("AdClose"));
    g.Frames(1);
    EXPECT_FALSE(g.network().showingFullScreen());
    EXPECT_TRUE(g.Visible("GetItem"));
}

TEST(SkipTicketCounter, CountsStoresAndNeverGoesBelowZero) {
    UnlockScreen s;
    shell::SkipTicket& t = Counter(s.g);
    t.UseTicket();
    EXPECT_EQ(t.Ticket(), 0);
    EXPECT_FALSE(s.g.prefs().HasKey("skipTicket"));  // nothing changed, nothing written
    EXPECT_EQ(s.g.ToastsShown(), 0);
    EXPECT_FALSE(t.isTicket());
    t.AddTicket(2);
    EXPECT_TRUE(t.isTicket());
    t.UseTicket();
    EXPECT_EQ(t.textTicket->shownText(), "x 1");
    EXPECT_EQ(s.g.prefs().GetInt("skipTicket"), 1);
    EXPECT_EQ(s.g.ToastText(), s.g.Text("TicketUsed"));
    // A counter made later reads the stored count.
    s.g.prefs().SetInt("skipTicket", 12);
    t.LoadTicket();
    t.ShowTicket();
    EXPECT_EQ(t.textTicket->shownText(), "x 12");
}

}  // namespace
