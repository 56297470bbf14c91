// The ad manager on the real engine with the simulated network: start-up and consent, the one-manager
// rule, the no-network and not-ready paths from real taps on locked items, the reload that comes
// before a grant, reward dispatch to the screen registered for the kind, and the toasts.
#include "services/ad_manager.h"

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using testing_support::GameWorldOptions;
using testing_support::Hook;
using DM = data::DataManager;
using Format = GameWorld::Format;

// The rewarded and the interstitial Body items of the demo catalogue.
constexpr const char* kRewardedItem = "Item1008";
constexpr const char* kInterstitialItem = "Item1007";
// Zero-based places of these two items in the Body list: Item1008 is the eighth entry, index 7,
// and Item1007 the seventh, index 6. Taps go by name and checks by index, so a name and its index
// must change together.
constexpr int kRewardedIndex = 7, kInterstitialIndex = 6;

int AdTypeOf(GameWorld& g, int index) { return g.dm().equipData[DM::Body][size_t(index)].Adtype(); }

// A character-select screen stand-in: registers for the slot reward when it starts, as the real
// one does, and opens a slot (a count) at the end of the frame it is paid in.
class SlotScreen : public engine::Component {
  public:
    int rewardsTaken = 0, slotsAdded = 0;
    int* tally = nullptr;  // counts the rewards too, where the test must read them after the screen is gone
    void Start() override {
        services::AdManager::instance->SetRewardHandler(DM::AddSlot, *this, [this] {
            ++rewardsTaken;
            if (tally) ++*tally;
            StartRoutine(AddSlot());
        });
    }
    engine::Routine AddSlot() {
        co_await engine::EndOfFrame{};
        ++slotsAdded;
    }
};

// The screens the reward tests open: one with a slot screen, one with a screen by the old name and no
// handler (the name alone earns nothing), one empty.
GameWorldOptions RewardScreens() {
    GameWorldOptions o;
    o.scenes = [](engine::World& w) {
        w.RegisterScene("SelectWithTarget", [](engine::Scene& s) {
            s.world().CreateObject("SlotScreen")->AddComponent<SlotScreen>();
        });
        w.RegisterScene("SelectWithout", [](engine::Scene& s) { s.world().CreateObject("CharacterSelect"); });
        w.RegisterScene("Empty", [](engine::Scene& s) { s.world().CreateObject("Nothing"); });
    };
    return o;
}

TEST(AdManagerStart, AsksForAllThreeFormatsWithTheBannerHiddenUntilAScreenShowsIt) {
    GameWorldOptions o;
    // A load time of one second keeps the start-up requests in flight long enough to see both
    // request flags up; the 1.1 seconds further down then carry them past their end.
    o.ads.loadSeconds = 1;
    GameWorld g(o);
    for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded})
        EXPECT_EQ(g.network().loadRequests(f), 1);
    EXPECT_TRUE(g.ads().isRequestInterstitialAd);
    EXPECT_TRUE(g.ads().isRequestRewardAd);
    g.Seconds(1.1f);
    EXPECT_FALSE(g.ads().isRequestInterstitialAd);
    EXPECT_FALSE(g.ads().isRequestRewardAd);
    EXPECT_TRUE(g.ads().isBannerAdLoaded);
    EXPECT_FALSE(g.network().bannerVisible());
    g.ads().showBanner();
    g.Frames(1);
    EXPECT_TRUE(g.network().bannerVisible());
    g.ads().hideBanner();
    g.Frames(1);
    EXPECT_FALSE(g.network().bannerVisible());
    EXPECT_FLOAT_EQ(g.ads().GetBannerSize(), g.ads().bannerView->GetHeightInPixels());
}

TEST(AdManagerStart, ConsentGoesToTheReadyMediationAdaptersOnly) {
    GameWorld g;
    const services::AdConfig cfg = services::AdConfig::FromBuild();
    // The network reported all three adapters ready at start-up.
    EXPECT_EQ(g.network().consentStringOf(cfg.firstMediationAdapter), "1");
    EXPECT_TRUE(g.network().subjectToGdprOf(cfg.firstMediationAdapter));
    EXPECT_TRUE(g.network().gdprConsentOf(cfg.secondMediationAdapter));
    // The two adapters take consent in different forms: the first as the string "1" with the
    // subject-to-GDPR flag, the second as a yes or no. This check and the next catch a call sent
    // to the wrong one.
    EXPECT_FALSE(g.network().gdprConsentOf(cfg.firstMediationAdapter));
    EXPECT_EQ(g.network().consentStringOf(cfg.secondMediationAdapter), "");
}

TEST(AdManagerConsent, SkipsAdaptersThatAreNotReadyAndNamesItDoesNotKnow) {
    const services::AdConfig cfg = services::AdConfig::FromBuild();
    struct Case {
        ads::AdapterState first, second;
        bool firstConsents, secondConsents;
    } cases[] = {{ads::AdapterState::Ready, ads::AdapterState::Ready, true, true},
                 {ads::AdapterState::NotReady, ads::AdapterState::Ready, false, true},
                 {ads::AdapterState::Ready, ads::AdapterState::NotReady, true, false}};
    for (const Case& c : cases) {
        // A bare world with its own network lets the test write the adapter states by hand, and
        // making both anew keeps consent recorded in one case from counting in the next.
        engine::World world;
        ads::SimulatedAdSettings settings;
        settings.firstMediationAdapter = cfg.firstMediationAdapter;
        settings.secondMediationAdapter = cfg.secondMediationAdapter;
        auto net = std::make_unique<ads::SimulatedAdNetwork>(world, settings);
        auto* ads = world.CreateObject("AdManager")->AddComponent<services::AdManager>();
        ads->adSdk = net.get();
        ads::InitializationStatus status;
        status.adapters[cfg.firstMediationAdapter] = {c.first, "", 0};
        status.adapters[cfg.secondMediationAdapter] = {c.second, "", 0};
        status.adapters["someone.else"] = {ads::AdapterState::Ready, "", 0};
        ads->OnInitializationComplete(status);
        EXPECT_EQ(net->consentStringOf(cfg.firstMediationAdapter), c.firstConsents ? "1" : "");
        EXPECT_EQ(net->subjectToGdprOf(cfg.firstMediationAdapter), c.firstConsents);
        EXPECT_EQ(net->gdprConsentOf(cfg.secondMediationAdapter), c.secondConsents);
        // The manager was given net.get(), which owns nothing, so its object goes before the
        // network does. Left to the end of the scope, net would be destroyed before world, being
        // declared after it, while the manager was still in that world.
        world.Destroy(ads->gameObject());
        net.reset();
    }
}

TEST(AdManagerLife, ASecondAdManagerRemovesItselfAndTheFirstKeepsItsAdsAndFlags) {
    GameWorldOptions o;
    o.scenes = [](engine::World& w) {
        w.RegisterScene("Later", [](engine::Scene& s) {
            s.world().CreateObject("LaterAdManager")->AddComponent<services::AdManager>();
        });
    };
    GameWorld g(o);
    services::AdManager* first = &g.ads();
    ads::BannerView* banner = first->bannerView.get();
    const bool flag = first->isRequestRewardAd;
    g.Open("Later");
    EXPECT_EQ(services::AdManager::instance, first);
    EXPECT_EQ(first->bannerView.get(), banner);
    EXPECT_EQ(first->isRequestRewardAd, flag);
    EXPECT_EQ(g.world().Find("LaterAdManager"), nullptr);
    // Still the one request made at start-up: the second manager went without asking for an ad of
    // its own.
    EXPECT_EQ(g.network().loadRequests(Format::Rewarded), 1);
}

TEST(AdManagerOffline, ThreeTapsOnARewardedItemGiveOneNetworkErrorToastAndNothingElse) {
    GameWorld g;
    g.OpenMainGame();
    g.Seconds(1.2f);
    g.reachability().SetOnline(false);
    // Three taps half a second apart take about 1.5 seconds, inside the three seconds in which a
    // further toast is dropped, so the count stays at one although the network is off for each
    // tap.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(g.Tap(kRewardedItem));
        g.Seconds(0.5f);
    }
    EXPECT_EQ(g.ToastsShown(), 1);
    EXPECT_EQ(g.ToastText(), g.Text("NetworkError"));
    EXPECT_EQ(g.network().loadRequests(Format::Rewarded), 1);
    EXPECT_FALSE(g.network().showingFullScreen());
    EXPECT_FALSE(g.ads().isRequestRewardAd);
    EXPECT_EQ(AdTypeOf(g, kRewardedIndex), DM::Reward);
    EXPECT_FALSE(g.dm().isPopup);
    EXPECT_FALSE(g.prefs().HasKey("item_1008"));
}

TEST(AdManagerNotReady, ATapWhileTheRewardedAdLoadsGivesAdFailedAndNoSecondLoad) {
    GameWorldOptions o;
    o.ads.loadSeconds = 10;
    GameWorld g(o);
    g.OpenMainGame();
    // Precondition for the rest: with a ten-second load the start-up request is still running once
    // the main game is open. Had it ended, the tap would not meet a load in progress and the test
    // would prove nothing.
    ASSERT_TRUE(g.ads().isRequestRewardAd);
    ASSERT_TRUE(g.Tap(kRewardedItem));
    EXPECT_EQ(g.ToastText(), g.Text("AdFailed"));
    EXPECT_EQ(g.network().loadRequests(Format::Rewarded), 1);
    EXPECT_EQ(AdTypeOf(g, kRewardedIndex), DM::Reward);
}

TEST(AdManagerNotReady, AfterAFailedLoadTheNextTapAsksAgain) {
    GameWorldOptions o;
    o.ads.fillProbability = 0;
    GameWorld g(o);
    g.OpenMainGame();
    g.Seconds(1.2f);
    // A failed load has to take the flag down again, because a tap made while a load is running
    // starts no second one, as the rewarded case above shows.
    ASSERT_FALSE(g.ads().isRequestInterstitialAd);
    ASSERT_TRUE(g.Tap(kInterstitialItem));
    EXPECT_EQ(g.ToastText(), g.Text("AdFailed"));
    EXPECT_EQ(g.network().loadRequests(Format::Interstitial), 2);
    EXPECT_TRUE(g.ads().isRequestInterstitialAd);
}

TEST(AdManagerInterstitial, ANewInterstitialIsRequestedBeforeTheItemIsGranted) {
    GameWorld g;
    g.OpenMainGame();
    g.Seconds(1.2f);
    ASSERT_TRUE(g.Tap(kInterstitialItem));
    g.Frames(1);
    ASSERT_TRUE(g.network().showingFullScreen());
    // Seen in the middle of the frame that handles the closed event.
    int requestsThen = -1, adTypeThen = -1;
    // The hook looks from inside the frames, because after Frames(2) both the new request and the
    // grant are done and their order can no longer be seen.
    auto* hook = g.world().CreateObject("Hook")->AddComponent<Hook>();
    hook->onUpdate = [&] {
        // Takes a single sample, in the first update that sees the second request (the first was
        // made at start-up). After that requestsThen is no longer negative, which keeps later
        // updates from overwriting the ad type with None.
        if (requestsThen < 0 && g.network().loadRequests(Format::Interstitial) == 2) {
            requestsThen = 2;
            adTypeThen = AdTypeOf(g, kInterstitialIndex);
        }
    };
    ASSERT_TRUE(g.Tap("AdClose"));
    g.Frames(2);
    EXPECT_EQ(requestsThen, 2);
    EXPECT_EQ(adTypeThen, DM::Interstitial);  // not granted yet in that frame
    EXPECT_EQ(AdTypeOf(g, kInterstitialIndex), DM::None);
    EXPECT_TRUE(g.ads().isRequestInterstitialAd);
}

TEST(AdManagerReward, GoesToTheScreenRegisteredForItsKindAndNowhereElse) {
    GameWorld g(RewardScreens());
    struct Case {
        const char* scene;
        int rewardType;
        int slotsAdded;
    } cases[] = {
        {"SelectWithTarget", DM::AddSlot, 1},
        {"SelectWithTarget", DM::GetItem, 0},  // no dress-up controller registered: nothing
        {"SelectWithTarget", DM::Ticket, 0},   // no ticket popup registered: nothing
        {"SelectWithTarget", 7, 0},            // unknown kind: nothing
        {"SelectWithTarget", -1, 0},
        {"SelectWithout", DM::AddSlot, 0},  // the screen that registered has gone with its scene
        {"Empty", DM::AddSlot, 0},
        {"Empty", DM::GetItem, 0},
    };
    for (const Case& c : cases) {
        g.Open(c.scene);
        g.dm().rewardType = DM::RewardType(c.rewardType);
        g.ads().UserEarnedReward();
        g.Frames(1);
        engine::GameObject* screen = g.world().Find("SlotScreen");
        SlotScreen* target = screen ? screen->GetComponent<SlotScreen>() : nullptr;
        EXPECT_EQ(target ? target->slotsAdded : 0, c.slotsAdded) << c.scene << " " << c.rewardType;
        EXPECT_EQ(dressup::GameManager::instance, nullptr);
    }
}

TEST(AdManagerReward, TheLastRegistrationOfAKindIsPaidAndAScreenOnItsWayOutIsNot) {
    GameWorldOptions o;
    o.scenes = [](engine::World& w) {
        w.RegisterScene("TwoScreens", [](engine::Scene& s) {
            s.world().CreateObject("First")->AddComponent<SlotScreen>();
            s.world().CreateObject("Second")->AddComponent<SlotScreen>();
        });
    };
    GameWorld g(o);
    g.Open("TwoScreens");
    auto* first = g.world().Find("First")->GetComponent<SlotScreen>();
    auto* second = g.world().Find("Second")->GetComponent<SlotScreen>();
    int firstTaken = 0;  // outlives the first screen, which the last step destroys
    first->tally = &firstTaken;
    g.dm().rewardType = DM::AddSlot;
    struct Step {
        SlotScreen* registers;  // registers again just before the reward
        bool destroyedFirst;    // the registered screen is destroyed in the reward's frame
        int firstTaken, secondTaken;
    } steps[] = {{first, false, 1, 0}, {second, false, 1, 1}, {first, true, 1, 1}};
    for (const Step& step : steps) {
        step.registers->Start();
        if (step.destroyedFirst) g.world().Destroy(step.registers->gameObject());
        g.ads().UserEarnedReward();
        EXPECT_EQ(firstTaken, step.firstTaken);
        EXPECT_EQ(second->rewardsTaken, step.secondTaken);
        g.Frames(1);
    }
    EXPECT_EQ(second->slotsAdded, 1);  // the routine ran on the screen that was paid
}

// A rewarded ad watched to its end pays the screen registered for the kind; with nobody to pay, the
// player has watched for nothing and is told so when the ad closes, as after closing it early.
TEST(AdManagerReward, AWatchedAdThatNoScreenTakesIsToldAsNotEarned) {
    struct Case {
        const char* scene;
        int rewardType;
        bool toldNotEarned;
    } cases[] = {{"SelectWithTarget", DM::AddSlot, false},
                 {"SelectWithTarget", DM::Ticket, true},
                 {"SelectWithout", DM::AddSlot, true},
                 {"Empty", DM::AddSlot, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.rewardType));
        GameWorld g(RewardScreens());
        g.Seconds(1.2f);  // the rewarded ad loads
        g.Open(c.scene);
        g.dm().rewardType = DM::RewardType(c.rewardType);
        g.ads().showReward();
        ASSERT_TRUE(g.FramesUntil([&] { return g.Visible("AdClose"); }, 120));
        g.Seconds(5.2f);  // watched to the reward
        const int toasts = g.ToastsShown();
        ASSERT_TRUE(g.Tap("AdClose"));
        g.Frames(2);
        EXPECT_EQ(g.ToastsShown() > toasts && g.ToastText() == g.Text("RewardNotEarned"), c.toldNotEarned);
        engine::GameObject* screen = g.world().Find("SlotScreen");
        EXPECT_EQ(screen ? screen->GetComponent<SlotScreen>()->slotsAdded : 0, c.toldNotEarned ? 0 : 1);
    }
}

TEST(AdManagerToast, EachMessageShowsItsTextAndAnUnlistedOneTheAdFailedText) {
    GameWorld g;
    struct Case {
        int message;
        const char* key;
    } cases[] = {{DM::NetworkError, "NetworkError"},
                 {DM::AdFailed, "AdFailed"},
                 {DM::CharacterSlotMax, "SlotMax"},
                 {DM::UseSkipAd, "TicketUsed"},
                 {DM::GetTicketFree, "TicketGift"},
                 {DM::SaveFailed, "SaveFailed"},
                 {DM::StoreReadOnly, "StoreReadOnly"},
                 {DM::StickerMax, "StickerMax"},
                 {DM::PhotoNotSaved, "PhotoNotSaved"},
                 {DM::Saved, "Saved"},
                 {DM::RewardNotEarned, "RewardNotEarned"},
                 {DM::TicketAdLimit, "TicketAdLimit"},
                 {12, "AdFailed"},
                 {-1, "AdFailed"}};
    for (const Case& c : cases) {
        g.ads().ShowToast(DM::ToastMessage(c.message));
        g.Frames(1);
        EXPECT_EQ(g.ToastText(), g.Text(c.key)) << c.message;
        EXPECT_FALSE(g.ToastText().empty());
        g.Seconds(3.1f);
    }
}

TEST(AdManagerToast, OneToastPerThreeSecondsAcrossAScreenChange) {
    GameWorldOptions o;
    o.scenes = [](engine::World& w) {
        w.RegisterScene("Other", [](engine::Scene& s) { s.world().CreateObject("X"); });
    };
    GameWorld g(o);
    g.ads().ShowToast(DM::UseSkipAd);
    g.Seconds(1);
    g.Open("Other");
    g.ads().ShowToast(DM::GetTicketFree);  // dropped, not queued
    // This makes 1 + 1.5 = 2.5 seconds since the first toast, still inside its window. The further
    // 0.6 makes 3.1, and the flag is down: the window runs from the toast that was shown, and the
    // dropped one did not restart it.
    g.Seconds(1.5f);
    EXPECT_EQ(g.ToastsShown(), 1);
    g.Seconds(0.6f);
    EXPECT_FALSE(g.ads().isToastMessage);
    g.ads().ShowToast(DM::GetTicketFree);
    g.Frames(1);
    EXPECT_EQ(g.ToastsShown(), 2);
    EXPECT_EQ(g.ToastText(), g.Text("TicketGift"));
}

}  // namespace
