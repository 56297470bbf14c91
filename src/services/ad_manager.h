#pragma once
// AdManager: the one door to the ad SDK and to the toast. It lives for the whole run (made by the
// first screen, kept across every screen change) and is reached through `AdManager::instance`.
//
// It keeps one interstitial and one rewarded ad loaded ahead, reloads each after it was shown,
// never stacks a second load on one in flight, tells the player with a toast when there is no
// network or no ad, and, when an ad was watched (or a ticket spent instead), hands the reward to the
// screen that asked for it by DataManager::rewardType. It also owns the banner at the top of the
// character-select and dress-up screens and has the "SafeArea"-tagged elements placed below it once
// it has loaded.
//
// Reward contract: whoever asks for an ad (showInterstitial, showReward) or spends a ticket and
// calls UserEarnedReward sets DataManager::rewardType first (and, for an item, rewardUID,
// rewardIndex and rewardSprite). UserEarnedReward reads nothing else, and pays the handler that
// the screen of that kind registered (SetRewardHandler); it knows no screen itself.
//
// Threading: every handler below runs on the main thread; the ads interface guarantees that
// (platform/ads/ad_sdk.h), so the flags need no locks.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "data/data_enums.h"
#include "platform/ads/ad_sdk.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace device {
class Reachability;
class Toast;
}  // namespace device

namespace services {

// Build-time configuration of the ad account (CMake cache variables, see CMakeLists.txt).
struct AdConfig {
    std::string bannerUnitId, interstitialUnitId, rewardedUnitId;
    std::string sdkAdapterName;          // how the SDK reports itself in its adapter list
    std::string firstMediationAdapter;   // told of consent with a consent string and the GDPR flag
    std::string secondMediationAdapter;  // given a GDPR consent flag
    static AdConfig FromBuild();
};

class AdManager : public engine::Component {
  public:
    inline static AdManager* instance = nullptr;

    std::unique_ptr<ads::BannerView> bannerView;
    bool isBannerAdLoaded = false;
    engine::Ref<device::Toast> m_toasts;
    bool isRequestRewardAd = false;
    bool isRequestInterstitialAd = false;
    bool isToastMessage = false;
    // The toast texts; the layout that holds the ad manager fills them from the locale table.
    std::string networkErrorMessage;
    std::string adFailedMessage;  // also for any toast value not listed
    std::string characterSlotMaxMessage;
    std::string useSkipAdMessage;
    std::string getTicketFreeMessage;
    std::string saveFailedMessage;
    std::string storeReadOnlyMessage;
    std::string stickerMaxMessage;
    std::string photoNotSavedMessage;
    std::string saveFailedInUseMessage;  // SaveFailed when another program holds the saved data
    std::string dropOnSelectMessage;     // a photo dropped where it is not taken in
    std::string savedMessage;
    std::string rewardNotEarnedMessage;
    std::string ticketAdLimitMessage;
    std::unique_ptr<ads::InterstitialAd> interstitial;
    std::unique_ptr<ads::RewardedAd> rewardedAd;

    // Filled by the layout from the app's device services. Without an SDK no ad ever loads (every
    // ask shows the AdFailed toast); without a reachability the device counts as online.
    ads::AdSdk* adSdk = nullptr;
    const device::Reachability* reachability = nullptr;
    AdConfig config = AdConfig::FromBuild();
    // Places one "SafeArea"-tagged element below the banner; given by the layout that builds the
    // ad manager. Without it the banner moves nothing.
    std::function<void(engine::GameObject&)> placeBelowBanner;

    // The toast seconds during which further toasts are dropped.
    static constexpr float kToastSeconds = 3;

    // --- engine steps ---
    // Claims `instance` (a later duplicate removes its own object), survives screen changes, creates
    // the toast facility.
    void Awake() override;
    // Starts the SDK with the consent callback, then asks for the banner, the interstitial and the
    // rewarded ad, without waiting between them.
    void Start() override;
    // Destroys the banner view and the current interstitial.
    void OnDestroy() override;
    // A file dropped on a screen that takes none in (SetDropTaker): the toast says where photos go.
    void Update() override;
    const char* TypeName() const override { return "AdManager"; }

    // --- what the screens call ---
    void showBanner();
    void hideBanner();
    // The banner's height in screen pixels; 0 without a banner view.
    float GetBannerSize() const;
    void showInterstitial();
    void showReward();
    void UserEarnedReward();
    // The screen that earns rewards of `kind` is paid by `grant` while `screen` lives (a destroyed
    // screen's handler is never called); a later registration of the kind replaces it. A kind that
    // nobody registered is earned for nothing.
    void SetRewardHandler(data::DataEnums::RewardType kind, engine::Component& screen,
                          std::function<void()> grant);
    // The screen that takes dropped photos in, while it lives; on every other screen a drop gets the
    // toast that says where photos go.
    void SetDropTaker(engine::Component& screen) { dropTaker_ = engine::Ref<engine::Component>(&screen); }
    void ShowToast(data::DataEnums::ToastMessage toastMessage);
    // A toast with its own text, under the same one-at-a-time rule.
    void ShowToastText(const std::string& text);

    // --- loads ---
    void RequestBanner();
    void RequestInterstitial();
    void RequestReward();
    std::unique_ptr<ads::RewardedAd> CreateAndLoadRewardedAd(const std::string& adUnitId);

    // --- routines ---
    // At the end of the frame, places every active "SafeArea" element below the banner.
    engine::Routine ButtonPosition();
    engine::Routine ShowToastMessage(std::string msg);

    // --- the SDK's callbacks ---
    // Consent for the mediation networks whose adapters report ready.
    void OnInitializationComplete(const ads::InitializationStatus& status);
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const ads::AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication(const ads::AdValue& value);
    void InHandleOnAdLoaded();
    void InHandleOnAdFailedToLoad(const ads::AdError& error);
    void InHandleOnAdOpened();
    void InHandleOnAdClosed();
    void InHandleOnAdLeavingApplication(const ads::AdValue& value);
    void ReHandleRewardedAdLoaded();
    void ReHandleUserEarnedReward(const ads::Reward& reward);
    void ReHandleRewardedAdClosed();
    void ReHandleRewardedAdFailedToLoad(const ads::AdError& error);
    void ReHandleRewardedAdOpening();
    void ReHandleRewardedAdFailedToShow(const ads::AdError& error);

  private:
    bool Reachable() const;
    // UserEarnedReward's work: true when a registered screen was paid.
    bool PayReward();
    // The rewarded ad on screen, and whether it has given its reward yet.
    bool rewardShowing_ = false, rewardEarned_ = false;
    struct RewardHandler {
        engine::Ref<engine::Component> screen;
        std::function<void()> grant;
    };
    // By RewardType: GetItem, AddSlot, Ticket.
    std::array<RewardHandler, 3> rewardHandlers_;
    engine::Ref<engine::Component> dropTaker_;
};

}  // namespace services
