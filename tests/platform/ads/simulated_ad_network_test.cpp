// The simulated ad network: loads on the game clock with the configured fill and network, events on
// the main thread, the adapter list, the banner strip, and the full-screen ads closed by a tap.
#include "platform/ads/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/world.h"
#include "platform/ui/ui.h"

namespace {

using Format = ads::SimulatedAdNetwork::Format;

// Settings with a few values changed from the defaults.
template <class Fn>
ads::SimulatedAdSettings With(Fn&& change) {
    // The change edits s in place, so fields it leaves alone keep their defaults. Tests pass a
    // lambda taking auto&, which saves naming the settings type again.
    ads::SimulatedAdSettings s;
    change(s);
    return s;
}

// A world stepped by hand at 60 frames a second, with a simulated network in it. The member order
// matters: the world takes the clock's address and the network is built on the world, so each must
// exist before the next one.
struct AdWorld {
    engine::FixedClock clock{1.0 / 60};
    engine::World world{engine::WorldServices{.clock = &clock}};
    // Optional so that a test can end the network early while the world and its ads live on.
    std::optional<ads::SimulatedAdNetwork> network;

    explicit AdWorld(const ads::SimulatedAdSettings& s = {}) { network.emplace(world, s); }
    ~AdWorld() { network.reset(); }

    // Turns seconds into whole frames. The added half rounds to the nearest frame, so a product
    // that falls just under a whole number does not lose one: 0.9 s runs 54 frames, 0.2 s runs 12.
    void Seconds(float s) { world.RunFrames(int(s * 60 + 0.5f)); }
    // A tap at the centre of a named element, by pointer events.
    bool Tap(const std::string& name) {
        // True means that the element was found, not that anything reacted to the tap. Press and
        // release go into separate frames, so a tap costs two frames of game time. Callers step
        // once more where they need events that the release posted.
        engine::GameObject* go = world.Find(name);
        if (!go) return false;
        const ui::Canvas* canvas = go->GetComponentInParent<ui::Canvas>();
        // Pointer events are in screen coordinates, while the element's rectangle is in its
        // canvas's, hence the conversion.
        const engine::Vec2 p = canvas->CanvasToScreen(ui::RectOf(*go).center());
        world.QueueInput({engine::InputEvent::Type::PointerDown, p});
        world.Step();
        world.QueueInput({engine::InputEvent::Type::PointerUp, p});
        world.Step();
        return true;
    }
};

// What a test ad saw, in order.
struct Log {
    // The two lists grow together: threads[i] is the thread on which events[i] was heard.
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void Add(const std::string& e) {
        events.push_back(e);
        threads.push_back(std::this_thread::get_id());
    }
};

// Works for any ad type that has these five callbacks. The handlers keep a reference to the log,
// so no frame may deliver events to the ad once the log is gone. Failures to show and earned
// rewards are not recorded here; the rewarded tests set those handlers themselves.
template <class Ad>
void Listen(Ad& ad, Log& log) {
    ad.OnAdLoaded = [&log] { log.Add("loaded"); };
    ad.OnAdFailedToLoad = [&log](const ads::AdError& e) { log.Add("failed:" + std::to_string(e.code)); };
    ad.OnAdOpening = [&log] { log.Add("opening"); };
    ad.OnAdClosed = [&log] { log.Add("closed"); };
    ad.OnAdPaid = [&log](const ads::AdValue&) { log.Add("paid"); };
}

// The refused texts cover numbers outside 0 to 1, unknown words, empty text and a number with
// something after it. "nan" has its own case because every ordered comparison with it is false, so
// a check for below 0 or above 1 alone would let it through.
TEST(AdFill, ParsesWordsAndProbabilitiesAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        float p;
    } cases[] = {{"always", true, 1}, {"never", true, 0}, {"0.25", true, 0.25f}, {"1", true, 1},
                 {"0", true, 0},      {"1.5", false, 0},  {"-0.1", false, 0},    {"often", false, 0},
                 {"", false, 0},      {"0.5x", false, 0}, {"nan", false, 0}};
    for (const Case& c : cases) {
        // Starts outside the valid range, so an accepted text that left p unset would fail the
        // comparison below. After a refusal p is not looked at.
        float p = -1;
        EXPECT_EQ(ads::ParseAdFill(c.text, p), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(p, c.p) << c.text;
        }
    }
}

TEST(SimulatedLoad, TakesItsSecondsOnTheGameClockAndArrivesOnTheMainThreadAFrameLater) {
    AdWorld w(With([](auto& s) { s.loadSeconds = 1; }));
    auto ad = w.network->CreateInterstitialAd("unit");
    Log log;
    Listen(*ad, log);
    ad->LoadAd(ads::AdRequest::Default());
    // 54 frames, short of the 60 that the load takes. The 12 frames further down bring the total
    // to 66, which leaves room for the extra frame in which the posted event arrives.
    w.Seconds(0.9f);
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(ad->IsLoaded());
    w.Seconds(0.2f);
    ASSERT_EQ(log.events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(log.threads.front(), std::this_thread::get_id());
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(w.network->loadRequests(Format::Interstitial), 1);
}

TEST(SimulatedLoad, NoFillAndNoNetworkFailWithTheirCodes) {
    struct Case {
        ads::SimulatedAdSettings settings;
        int code;
    } cases[] = {{With([](auto& s) { s.fillProbability = 0; }), ads::AdError::NoFill},
                 {With([](auto& s) { s.offline = true; }), ads::AdError::NetworkError}};
    for (const Case& c : cases) {
        AdWorld w(c.settings);
        auto ad = w.network->CreateRewardedAd("unit");
        Log log;
        Listen(*ad, log);
        ad->LoadAd(ads::AdRequest::Default());
        w.Seconds(1.1f);
        // Comparing the whole list also proves that the failure came once and that no loaded event
        // came with it.
        EXPECT_EQ(log.events, std::vector<std::string>{"failed:" + std::to_string(c.code)});
        EXPECT_FALSE(ad->IsLoaded());
    }
}

TEST(SimulatedLoad, AProbabilityFillsAboutThatShareOfLoads) {
    AdWorld w(With([](auto& s) {
        s.fillProbability = 0.3f;
        s.loadSeconds = 0;
    }));
    int filled = 0;
    constexpr int kLoads = 400;
    for (int i = 0; i < kLoads; ++i) {
        auto ad = w.network->CreateInterstitialAd("unit");
        ad->LoadAd(ads::AdRequest::Default());
        // With a load time of zero, one frame is enough for the ad to count as loaded.
        w.world.Step();
        filled += ad->IsLoaded();
    }
    // The standard deviation of the share is the root of 0.3 * 0.7 / 400, about 0.023, so the
    // tolerance is about three of them: roughly 92 to 148 fills out of 400 pass.
    EXPECT_NEAR(double(filled) / kLoads, 0.3, 0.07);
}

TEST(SimulatedEvents, ADestroyedAdHearsNothingOfALoadInFlight) {
    AdWorld w;
    auto ad = w.network->CreateInterstitialAd("unit");
    Log log;
    Listen(*ad, log);
    ad->LoadAd(ads::AdRequest::Default());
    w.Seconds(1.0f);  // the load has finished and its event is posted for the next frame
    // Falls between the posting of the event and its delivery. The delivery must notice that the
    // ad is gone, or it would call handlers of a destroyed object.
    ad.reset();
    w.Seconds(0.1f);
    EXPECT_TRUE(log.events.empty());
}

TEST(SimulatedEvents, AnEventPostedFromAnotherThreadRunsOnTheMainThread) {
    AdWorld w;
    auto ad = w.network->CreateRewardedAd("unit");
    Log log;
    Listen(*ad, log);
    std::thread raiser([&] { ads::PostEvent(w.world, *ad, &ads::RewardedAd::OnAdOpening); });
    // After the join the event has certainly been posted, so the empty log below shows that
    // posting does not run the handler on the raising thread; it waits for the next frame.
    raiser.join();
    EXPECT_TRUE(log.events.empty());
    w.world.Step();
    ASSERT_EQ(log.events, std::vector<std::string>{"opening"});
    EXPECT_EQ(log.threads.front(), std::this_thread::get_id());
}

TEST(SimulatedInitialize, ReportsTheNetworkAndBothMediationAdaptersReadyOnTheMainThread) {
    AdWorld w(With([](auto& s) {
        s.sdkAdapterName = "Sdk";
        s.firstMediationAdapter = "First";
        s.secondMediationAdapter = "Second";
    }));
    std::optional<ads::InitializationStatus> got;
    std::thread::id thread;
    w.network->Initialize([&](const ads::InitializationStatus& s) {
        got = s;
        thread = std::this_thread::get_id();
    });
    // Waits for the initialization itself, not for the callback. That is delivered by a frame, so
    // got is still empty until the step below.
    w.network->WaitUntilInitialized();
    EXPECT_FALSE(got);
    w.world.Step();
    ASSERT_TRUE(got);
    EXPECT_EQ(thread, std::this_thread::get_id());
    ASSERT_EQ(got->adapters.size(), 3u);
    for (const char* name : {"Sdk", "First", "Second"}) {
        ASSERT_TRUE(got->adapters.count(name)) << name;
        EXPECT_EQ(got->adapters.at(name).initializationState, ads::AdapterState::Ready) << name;
    }
    // Consent reaches only the mediated networks.
    w.network->SetUserConsent("First", "1", true);
    w.network->SetGdprConsent("Second", true);
    w.network->SetGdprConsent("Sdk", true);
    EXPECT_EQ(w.network->consentStringOf("First"), "1");
    EXPECT_TRUE(w.network->subjectToGdprOf("First"));
    EXPECT_TRUE(w.network->gdprConsentOf("Second"));
    // The consent given for "Sdk" above is dropped, because that name is the network's own adapter
    // and not a mediated one.
    EXPECT_FALSE(w.network->gdprConsentOf("Sdk"));
}

TEST(SimulatedBanner, ShowsOnlyOnceLoadedAndShownAtItsPixelHeight) {
    // The fixed height replaces the adaptive one, which would be 54 for a width of 360. The 150
    // pixels expected below are these 75 dp at two pixels each.
    AdWorld w(With([](auto& s) { s.bannerHeightDp = 75; }));
    const ads::AdSize size = w.network->PortraitAnchoredAdaptiveBannerSize(ads::AdSize::kFullWidth);
    EXPECT_EQ(size.width, 360);
    EXPECT_EQ(size.height, 75);
    auto banner = w.network->CreateBannerView("unit", size, ads::AdPosition::Top);
    Log log;
    Listen(*banner, log);
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 150);
    banner->LoadAd(ads::AdRequest::Default());
    // Shown before the load is done: the request is remembered, and the strip appears by itself
    // once the ad arrives, with no second call. After 30 frames it is still absent, after 66 it is
    // there.
    banner->Show();
    w.Seconds(0.5f);
    EXPECT_FALSE(w.network->bannerVisible());
    EXPECT_EQ(w.world.Find("AdBanner"), nullptr);
    w.Seconds(0.6f);
    EXPECT_TRUE(w.network->bannerVisible());
    ASSERT_NE(w.world.Find("AdBanner"), nullptr);
    EXPECT_FLOAT_EQ(ui::RectOf(*w.world.Find("AdBanner")).height, 150);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "paid"}));
    // A tap on the banner opens its page and comes back.
    log.events.clear();
    ASSERT_TRUE(w.Tap("AdBanner"));
    w.world.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"opening", "closed"}));
    banner->Hide();
    w.world.Step();
    EXPECT_FALSE(w.network->bannerVisible());
    // Destroying right after a show, before a frame has run, must win: the banner stays away
    // although showing was the last wish.
    banner->Show();
    banner->Destroy();
    w.world.Step();
    EXPECT_FALSE(w.network->bannerVisible());
}

TEST(SimulatedBanner, AdaptiveHeightIsFifteenPercentOfTheWidthWithinFiftyToNinety) {
    AdWorld w;
    // 15% of 360 is 54, inside the limits. For 200 it is 30, raised to 50, and for 800 it is 120,
    // cut to 90.
    EXPECT_EQ(w.network->PortraitAnchoredAdaptiveBannerSize(360).height, 54);
    EXPECT_EQ(w.network->PortraitAnchoredAdaptiveBannerSize(200).height, 50);
    EXPECT_EQ(w.network->PortraitAnchoredAdaptiveBannerSize(800).height, 90);
}

TEST(SimulatedInterstitial, ShowsOnlyWhenLoadedAndClosesByItsButton) {
    AdWorld w(With([](auto& s) { s.loadSeconds = 0.5f; }));
    auto ad = w.network->CreateInterstitialAd("unit");
    Log log;
    Listen(*ad, log);
    ad->Show();  // not loaded: nothing happens
    w.world.Step();
    EXPECT_FALSE(w.network->showingFullScreen());
    ad->LoadAd(ads::AdRequest::Default());
    w.Seconds(0.6f);
    ad->Show();
    w.world.Step();
    EXPECT_TRUE(w.network->showingFullScreen());
    EXPECT_FALSE(ad->IsLoaded());  // one showing per load
    ASSERT_NE(w.world.Find("SimulatedAds/AdInterstitial/AdClose"), nullptr);
    ASSERT_TRUE(w.Tap("AdClose"));
    w.world.Step();
    EXPECT_FALSE(w.network->showingFullScreen());
    EXPECT_EQ(w.world.Find("AdClose"), nullptr);
    // The list starts with the load, so the early show left no event behind.
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening", "paid", "closed"}));
}

// The back key closes a full-screen ad and is not seen by the screen under it.
TEST(SimulatedInterstitial, BackKeyClosesItAndStopsThere) {
    AdWorld w(With([](auto& s) { s.loadSeconds = 0.1f; }));
    // Stands in for a screen's controller and counts the frames in which it sees the back key
    // down.
    struct Watcher : engine::Component {
        int backs = 0;
        void Update() override { backs += world().backKeyDown(); }
    };
    // Made after the network, so it updates after the overlay, like a screen's controller.
    auto* screen = w.world.CreateObject("Screen")->AddComponent<Watcher>();
    auto ad = w.network->CreateInterstitialAd("unit");
    Log log;
    Listen(*ad, log);
    ad->LoadAd(ads::AdRequest::Default());
    w.Seconds(0.3f);
    ad->Show();
    w.world.Step();
    ASSERT_TRUE(w.network->showingFullScreen());
    w.world.QueueInput({engine::InputEvent::Type::BackKey, {}});
    w.world.Step();
    // A second frame, so that the closed event is delivered and a key passed on late would still
    // be counted.
    w.world.Step();
    EXPECT_FALSE(w.network->showingFullScreen());
    EXPECT_EQ(screen->backs, 0);
    EXPECT_EQ(log.events.back(), "closed");
    w.world.QueueInput({engine::InputEvent::Type::BackKey, {}});
    w.world.Step();
    EXPECT_EQ(screen->backs, 1) << "with no ad showing the key reaches the screen";
}

// The rewarded ad's two endings: closed before its countdown (no reward) or after it.
struct RewardedCase {
    // Seconds run between the ad's first frame and the tap on its close button.
    float watch;
    bool rewarded;
};
// What the case is, in listings and in its name.
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << "closed after " << c.watch << " s"; }
class SimulatedRewarded : public testing::TestWithParam<RewardedCase> {};

TEST_P(SimulatedRewarded, RewardsOnlyWhenTheCountdownEndsBeforeTheClose) {
    AdWorld w(With([](auto& s) { s.loadSeconds = 0.2f; }));
    auto ad = w.network->CreateRewardedAd("unit");
    std::vector<std::string> events;
    ad->OnUserEarnedReward = [&](const ads::Reward&) { events.push_back("reward"); };
    ad->OnAdClosed = [&] { events.push_back("closed"); };
    ad->LoadAd(ads::AdRequest::Default());
    w.Seconds(0.3f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    w.world.Step();
    // The tolerance is three frames, since the countdown may already have run during the step that
    // showed the ad.
    EXPECT_NEAR(w.network->rewardSecondsLeft(), 5, 0.05);
    // The countdown is 5 s, or 300 frames. The 4.8 s case is 288 frames, and with the showing
    // frame and the tap's two it reaches 291, still too early. The 5.2 s case is past the end
    // before the tap begins.
    w.Seconds(GetParam().watch);
    ASSERT_TRUE(w.Tap("AdClose"));
    w.world.Step();
    const std::vector<std::string> expected = GetParam().rewarded
                                                  ? std::vector<std::string>{"reward", "closed"}
                                                  : std::vector<std::string>{"closed"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(w.network->showingFullScreen());
}

INSTANTIATE_TEST_SUITE_P(Endings, SimulatedRewarded,
                         testing::Values(RewardedCase{0.5f, false}, RewardedCase{4.8f, false},
                                         RewardedCase{5.2f, true}),
                         [](const testing::TestParamInfo<RewardedCase>& i) {
                             // Test names may not contain a decimal point, so the time is given in
                             // tenths: 0.5 becomes closedAfter5tenths and 4.8 becomes
                             // closedAfter48tenths.
                             return "closedAfter" + std::to_string(int(i.param.watch * 10)) + "tenths";
                         });

TEST(SimulatedRewarded, ShowingWithoutALoadFailsToShowAndOnlyOneAdShowsAtATime) {
    AdWorld w(With([](auto& s) { s.loadSeconds = 0; }));
    auto a = w.network->CreateRewardedAd("a");
    auto b = w.network->CreateRewardedAd("b");
    // Both ads report into one list, so the order of the codes tells whose failure came first.
    std::vector<int> failures;
    a->OnAdFailedToShow = [&](const ads::AdError& e) { failures.push_back(e.code); };
    b->OnAdFailedToShow = [&](const ads::AdError& e) { failures.push_back(e.code); };
    a->Show();
    w.world.Step();
    a->LoadAd(ads::AdRequest::Default());
    b->LoadAd(ads::AdRequest::Default());
    w.world.RunFrames(2);
    a->Show();
    // Both ads are loaded by now, so the screen being taken by the first is the sole reason for
    // this one to fail.
    b->Show();
    w.world.Step();
    EXPECT_EQ(failures, (std::vector<int>{ads::AdError::InternalError, ads::AdError::AlreadyShown}));
    // Destroying the ad on screen takes it off without a closed event.
    a->Destroy();
    w.world.Step();
    EXPECT_FALSE(w.network->showingFullScreen());
}

TEST(SimulatedNetwork, AdsThatOutliveTheNetworkDoNothing) {
    AdWorld w;
    auto ad = w.network->CreateInterstitialAd("unit");
    // The ad now outlives its network, and the calls below must find that out instead of reaching
    // into a destroyed object.
    w.network.reset();
    ad->LoadAd(ads::AdRequest::Default());
    ad->Show();
    // Long enough for a load at the default time to have arrived, had one been started.
    w.Seconds(1.5f);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(w.world.Find("SimulatedAds"), nullptr);
}

}  // namespace
