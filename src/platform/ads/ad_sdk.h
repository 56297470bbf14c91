#pragma once
// The advertising SDK as the game uses it: start-up with the mediation adapters' states, consent for
// two mediation networks, a banner view, interstitial and rewarded ads, and their events.
//
// A phone build implements AdSdk over the platform's ad SDK; this build has the simulated network
// (simulated_ad_network.h). The game sees only this header.
//
// Events. Each ad object carries one std::function per event; the game assigns the handlers after
// creating the object and before loading it. Whatever thread the network raises an event on, the
// handler runs on the world's main thread, at the start of a later frame (World::Post), and only
// while the ad object still exists: destroying or replacing an object drops its pending events.
// A handler may destroy or replace the very object whose event it is handling.
//
// Sizes: AdSize is in density-independent pixels (dp) like the phone SDKs; the only value in screen
// pixels is BannerView::GetHeightInPixels.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace ads {

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState initializationState = AdapterState::NotReady;
    std::string description;
    int latencyMillis = 0;
};

// What Initialize reports when it has finished: every adapter by its name, the SDK's own included.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

struct AdSize {
    // Stands for the screen's whole width in calls that take a width.
    static constexpr int kFullWidth = -1;
    int width = 0, height = 0;  // dp
};

enum class AdPosition { Top, Bottom };

// Targeting of a load; the game only sends the default request, which asks for nothing in particular.
struct AdRequest {
    std::vector<std::string> keywords;
    static AdRequest Default() { return {}; }
};

struct AdError {
    enum Code : int { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, AlreadyShown = 4 };
    int code = InternalError;
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// Revenue of one impression.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

class BannerView : public engine::Object {
  public:
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;  // the player opened the banner's page
    std::function<void()> OnAdClosed;   // and came back
    std::function<void(const AdValue&)> OnAdPaid;

    virtual void LoadAd(const AdRequest& request) = 0;
    // A banner shows only once it has loaded; Show before that shows it as soon as it has.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes it off the screen for good; every later call does nothing.
    virtual void Destroy() = 0;
    virtual float GetHeightInPixels() const = 0;
    virtual AdSize size() const = 0;
};

class InterstitialAd : public engine::Object {
  public:
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void(const AdValue&)> OnAdPaid;

    virtual void LoadAd(const AdRequest& request) = 0;
    // True from the loaded event until the ad has been shown.
    virtual bool IsLoaded() const = 0;
    // Covers the screen until the player closes it; does nothing unless loaded.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class RewardedAd : public engine::Object {
  public:
    std::function<void()> OnAdLoaded;
    std::function<void(const Reward&)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void(const AdValue&)> OnAdPaid;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Covers the screen until the player closes it; the reward event comes once the player has
    // watched long enough, and never when the ad is closed before. Not loaded: OnAdFailedToShow.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class AdSdk {
  public:
    virtual ~AdSdk() = default;

    // Starts the SDK and its mediation adapters; onComplete runs once, on the main thread.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;

    // Consent of one mediation network, by its adapter name. The first kind tells a network that the
    // user consented, with the consent string the network expects, and whether the GDPR applies;
    // the second sets a network's GDPR consent flag. A name the SDK does not mediate is ignored.
    virtual void SetUserConsent(std::string_view adapterName, std::string_view consentString,
                                bool subjectToGdpr) = 0;
    virtual void SetGdprConsent(std::string_view adapterName, bool consent) = 0;

    // The anchored adaptive banner size in portrait for a width in dp (kFullWidth: the screen's).
    virtual AdSize PortraitAnchoredAdaptiveBannerSize(int widthDp) const = 0;

    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

// Hands an event of `ad` to the main thread: runs the handler in `slot` at the start of the next
// frame if the ad still exists then. Safe to call from any thread.
template <class Ad, class... Args>
void PostEvent(engine::World& world, Ad& ad, std::function<void(Args...)> Ad::*slot,
               std::type_identity_t<Args>... args) {
    world.Post([ref = engine::Ref<Ad>(&ad), slot, args...]() {
        Ad* target = ref.get();
        if (!target) return;
        // A copy: the handler may destroy or replace the ad it belongs to.
        std::function<void(Args...)> handler = target->*slot;
        if (handler) handler(args...);
    });
}

}  // namespace ads
