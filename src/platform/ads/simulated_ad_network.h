#pragma once
// The built-in simulated ad network: a whole ad SDK that runs inside the game and draws its ads
// with the engine, so that every path of the ad flow can be played and tested on the desktop.
//
// What it shows, on an overlay canvas above the game's UI (below toasts):
//   - a banner strip at the top of the screen once a banner has loaded and is shown; tapping it
//     counts as opening the ad's page and coming back (opening, then closed);
//   - a full-screen interstitial with a close button ("AdClose");
//   - a full-screen rewarded ad with a countdown (rewardSeconds); the reward event comes when the
//     countdown ends; the close button ("AdClose") can be pressed at any time, and pressed before
//     the end it forfeits the reward.
//
// Loads take loadSeconds of game time (the world's clock, so the manual clock of a test controls
// them) and are filled with fillProbability; offline, every load fails with a network error. The
// adapter list of Initialize reports the network itself and the two mediation adapters as ready;
// it is built on a worker thread, as phone SDKs do, and handed to the main thread like every event.
//
// Lifetime: build it after the world it draws in and destroy it before that world. Ad objects it
// made may outlive it (the world's components hold them until the world goes); they then do nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/ads/ad_sdk.h"

namespace ads {

struct SimulatedAdSettings {
    float fillProbability = 1;  // chance that a load is filled: 1 always, 0 never
    float loadSeconds = 1;      // game seconds from LoadAd to the loaded or failed event
    float rewardSeconds = 5;    // watching time before the reward event
    bool offline = false;       // every load fails with AdError::NetworkError
    // Names in the adapter list of Initialize.
    std::string sdkAdapterName = "SimulatedAdNetwork";
    std::string firstMediationAdapter = "FirstMediationAdapter";
    std::string secondMediationAdapter = "SecondMediationAdapter";
    float pixelsPerDp = 2;     // the 720-pixel frame is 360 dp wide, a common phone
    int bannerHeightDp = 0;    // 0: the adaptive height for the width (15 %, 50 to 90 dp)
    std::uint32_t seed = 1;    // of the fill draws, so runs repeat
    int sortingOrder = 30000;  // of the overlay canvas
};

// Parses the --ad-fill value: "always", "never" or a probability from 0 to 1.
bool ParseAdFill(std::string_view text, float& probability);

namespace detail {
class Core;
}

class SimulatedAdNetwork final : public AdSdk {
  public:
    enum class Format { Banner, Interstitial, Rewarded };

    SimulatedAdNetwork(engine::World& world, SimulatedAdSettings settings = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void SetUserConsent(std::string_view adapterName, std::string_view consentString,
                        bool subjectToGdpr) override;
    void SetGdprConsent(std::string_view adapterName, bool consent) override;
    AdSize PortraitAnchoredAdaptiveBannerSize(int widthDp) const override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    // --- what tests and tools look at ---
    // Changes apply to loads started afterwards.
    SimulatedAdSettings& settings();
    // Blocks until the worker thread of Initialize has handed its result over; the completion
    // then runs at the start of the next frame.
    void WaitUntilInitialized();
    // LoadAd calls per format since the network was made.
    int loadRequests(Format format) const;
    // The full-screen ad on screen, if any.
    bool showingFullScreen() const;
    Format showingFormat() const;
    // Seconds left of the rewarded ad's countdown (0 once the reward is earned or none shows).
    float rewardSecondsLeft() const;
    bool bannerVisible() const;
    // The consent a mediation network was given: "" / false when none.
    std::string consentStringOf(std::string_view adapterName) const;
    bool subjectToGdprOf(std::string_view adapterName) const;
    bool gdprConsentOf(std::string_view adapterName) const;
    // What the close button does: closes the full-screen ad on screen.
    void CloseShowing();

  private:
    std::shared_ptr<detail::Core> core_;
    std::thread startup_;
};

}  // namespace ads
