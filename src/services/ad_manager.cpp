/*
 * Runs the banner, interstitial and rewarded ads, pays out what they earn and shows the game's
 * toasts. One instance outlives screen changes; Start requests one ad of each kind, and a
 * full-screen ad is replaced by a fresh request when it closes. Screens register a grant per
 * reward type, and a finished ad runs the one that the data manager's rewardType selects at that
 * moment. The request flags keep a second load from replacing one still under way, and
 * isToastMessage lets one toast through at a time.
 */
#include "services/ad_manager.h"

#include "build_config.h"
#include "data/data_manager.h"
#include "platform/device/reachability.h"
#include "platform/device/toast.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"

namespace services {

using DM = data::DataManager;

AdConfig AdConfig::FromBuild() {
    // The values are matched to AdConfig's fields by position, so a field added or moved there
    // needs the same change here.
    return {DRESSUP_AD_UNIT_BANNER, DRESSUP_AD_UNIT_INTERSTITIAL, DRESSUP_AD_UNIT_REWARDED,
            DRESSUP_AD_ADAPTER_SDK, DRESSUP_AD_ADAPTER_FIRST,     DRESSUP_AD_ADAPTER_SECOND};
}

// ---------------------------------------------------------------- life

void AdManager::Awake() {
    // The duplicate leaves before it creates a toast window or sets the refusal listener, so the
    // first instance's own stay in place.
    if (instance && instance != this) {
        // A copy in a later screen's layout: the first keeps its ads, flags and toast window.
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    m_toasts = device::Toast::Create(world());
    // A write the store could not keep is never silent: the player hears of it in the game's words.
    if (world().hasPrefs())
        world().prefs().SetRefusalListener([this](const std::string&) {
            // RefusesWrites tells a store that takes no writes at all from a single write that
            // failed, and each has its own message.
            ShowToast(world().prefs().RefusesWrites() ? DM::StoreReadOnly : DM::SaveFailed);
        });
}

void AdManager::Start() {
    // Said at the start, so the player learns that nothing will be kept before any write is tried.
    if (world().hasPrefs() && world().prefs().RefusesWrites()) ShowToast(DM::StoreReadOnly);
    if (adSdk)
        adSdk->Initialize([self = engine::Ref<AdManager>(this)](const ads::InitializationStatus& status) {
            if (self) self->OnInitializationComplete(status);
        });
    // The three requests do not wait for the initialization callback, which only passes on
    // consent.
    RequestBanner();
    RequestInterstitial();
    RequestReward();
}

void AdManager::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    if (interstitial) interstitial->Destroy();
    // Only the registered instance undoes the shared state. The refusal listener holds a bare this
    // and has to go with it, while a duplicate being destroyed must leave the first instance's
    // listener alone.
    if (instance == this) {
        instance = nullptr;
        if (world().hasPrefs()) world().prefs().SetRefusalListener(nullptr);
    }
}

// With no reachability probe set, the device counts as online.
bool AdManager::Reachable() const { return !reachability || reachability->reachable(); }

// Passes consent on to the two configured mediation adapters, each through its own call. Adapters
// that are not ready, the SDK's own entry and unknown names are passed over.
void AdManager::OnInitializationComplete(const ads::InitializationStatus& status) {
    if (!adSdk) return;
    for (const auto& [name, adapter] : status.adapters) {
        if (adapter.initializationState != ads::AdapterState::Ready) continue;
        if (name == config.sdkAdapterName) continue;
        if (name == config.firstMediationAdapter)
            adSdk->SetUserConsent(name, "1", true);
        else if (name == config.secondMediationAdapter)
            adSdk->SetGdprConsent(name, true);
    }
}

// ---------------------------------------------------------------- banner

void AdManager::RequestBanner() {
    if (!adSdk) return;
    // A repeated request takes the old banner down first, so two never share the top of the
    // screen.
    if (bannerView) bannerView->Destroy();
    const ads::AdSize size = adSdk->PortraitAnchoredAdaptiveBannerSize(ads::AdSize::kFullWidth);
    bannerView = adSdk->CreateBannerView(config.bannerUnitId, size, ads::AdPosition::Top);
    ads::BannerView& b = *bannerView;
    // The handlers are attached before LoadAd, so an outcome reported during that call is not
    // missed.
    b.OnAdLoaded = [this] { HandleOnAdLoaded(); };
    b.OnAdFailedToLoad = [this](const ads::AdError& e) { HandleOnAdFailedToLoad(e); };
    b.OnAdOpening = [this] { HandleOnAdOpened(); };
    b.OnAdClosed = [this] { HandleOnAdClosed(); };
    b.OnAdPaid = [this](const ads::AdValue& v) { HandleOnAdLeavingApplication(v); };
    b.LoadAd(ads::AdRequest::Default());
    // Hidden until a screen asks for it: the splash and title screens never do.
    b.Hide();
}

void AdManager::showBanner() {
    if (bannerView) bannerView->Show();
}

void AdManager::hideBanner() {
    if (bannerView) bannerView->Hide();
}

float AdManager::GetBannerSize() const { return bannerView ? bannerView->GetHeightInPixels() : 0; }

// Waits for the end of the frame in which the banner loaded, then hands each object tagged
// "SafeArea" to the placeBelowBanner hook. Without a hook nothing is moved.
engine::Routine AdManager::ButtonPosition() {
    co_await engine::EndOfFrame{};
    if (!placeBelowBanner) co_return;
    for (engine::GameObject* go : world().FindGameObjectsWithTag("SafeArea")) placeBelowBanner(*go);
}

void AdManager::HandleOnAdLoaded() {
    isBannerAdLoaded = true;
    StartRoutine(ButtonPosition());
}

void AdManager::HandleOnAdFailedToLoad(const ads::AdError&) { isBannerAdLoaded = false; }
void AdManager::HandleOnAdOpened() {}
void AdManager::HandleOnAdClosed() {}
void AdManager::HandleOnAdLeavingApplication(const ads::AdValue&) {}

// ---------------------------------------------------------------- interstitial

void AdManager::RequestInterstitial() {
    if (!adSdk) return;
    // Raised before LoadAd, because the loaded and failed handlers lower it. Set afterwards, it
    // would stay true if one of them ran inside that call, and showInterstitial would then never
    // ask again.
    isRequestInterstitialAd = true;
    interstitial = adSdk->CreateInterstitialAd(config.interstitialUnitId);
    ads::InterstitialAd& ad = *interstitial;
    ad.OnAdLoaded = [this] { InHandleOnAdLoaded(); };
    ad.OnAdFailedToLoad = [this](const ads::AdError& e) { InHandleOnAdFailedToLoad(e); };
    ad.OnAdOpening = [this] { InHandleOnAdOpened(); };
    ad.OnAdClosed = [this] { InHandleOnAdClosed(); };
    ad.OnAdPaid = [this](const ads::AdValue& v) { InHandleOnAdLeavingApplication(v); };
    ad.LoadAd(ads::AdRequest::Default());
}

void AdManager::showInterstitial() {
    if (!Reachable()) {
        // Forgets the pending request, so that the next try online starts a new one if no ad is
        // loaded. That try still shows the "ad failed" toast, and a later one can show the ad.
        isRequestInterstitialAd = false;
        ShowToast(DM::NetworkError);
        return;
    }
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // Asks again only when no request is pending. The toast appears either way, since there is
    // nothing to show yet.
    if (!isRequestInterstitialAd) RequestInterstitial();
    ShowToast(DM::AdFailed);
}

void AdManager::InHandleOnAdLoaded() { isRequestInterstitialAd = false; }
void AdManager::InHandleOnAdFailedToLoad(const ads::AdError&) { isRequestInterstitialAd = false; }
void AdManager::InHandleOnAdOpened() {}

void AdManager::InHandleOnAdClosed() {
    // The next one is on its way before the item is granted.
    RequestInterstitial();
    // An interstitial pays on closing, through the same handlers as a rewarded ad. The result is
    // not kept, so a payment that no screen takes raises no toast here.
    UserEarnedReward();
}

void AdManager::InHandleOnAdLeavingApplication(const ads::AdValue&) {}

// ---------------------------------------------------------------- rewarded

void AdManager::RequestReward() {
    if (!adSdk) return;
    isRequestRewardAd = true;
    rewardedAd = CreateAndLoadRewardedAd(config.rewardedUnitId);
}

// Builds the ad, attaches its handlers and starts loading before the caller has stored it. The
// handlers for loading and failing therefore touch only the request flag and not rewardedAd.
std::unique_ptr<ads::RewardedAd> AdManager::CreateAndLoadRewardedAd(const std::string& adUnitId) {
    if (!adSdk) return nullptr;
    std::unique_ptr<ads::RewardedAd> ad = adSdk->CreateRewardedAd(adUnitId);
    ad->OnAdLoaded = [this] { ReHandleRewardedAdLoaded(); };
    ad->OnUserEarnedReward = [this](const ads::Reward& r) { ReHandleUserEarnedReward(r); };
    ad->OnAdClosed = [this] { ReHandleRewardedAdClosed(); };
    ad->OnAdFailedToLoad = [this](const ads::AdError& e) { ReHandleRewardedAdFailedToLoad(e); };
    ad->OnAdOpening = [this] { ReHandleRewardedAdOpening(); };
    ad->OnAdFailedToShow = [this](const ads::AdError& e) { ReHandleRewardedAdFailedToShow(e); };
    ad->LoadAd(ads::AdRequest::Default());
    return ad;
}

void AdManager::showReward() {
    if (!Reachable()) {
        // As for the interstitial, being offline clears the pending mark so that a later try can
        // request again.
        isRequestRewardAd = false;
        ShowToast(DM::NetworkError);
        return;
    }
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    if (!isRequestRewardAd) RequestReward();
    ShowToast(DM::AdFailed);
}

void AdManager::ReHandleRewardedAdLoaded() { isRequestRewardAd = false; }
void AdManager::ReHandleUserEarnedReward(const ads::Reward&) {
    // Earned only when a screen took it: a reward nobody registered for is, to the player, one that
    // never came, and the close says so.
    rewardEarned_ = PayReward();
}
void AdManager::ReHandleRewardedAdClosed() {
    // Closed before its reward: the player is told why nothing came of it.
    if (rewardShowing_ && !rewardEarned_) ShowToast(DM::RewardNotEarned);
    rewardShowing_ = false;
    RequestReward();
}
void AdManager::ReHandleRewardedAdFailedToLoad(const ads::AdError&) { isRequestRewardAd = false; }
// Opening clears the result of the previous ad, so an old reward cannot hide the "not earned"
// toast for this one.
void AdManager::ReHandleRewardedAdOpening() {
    rewardShowing_ = true;
    rewardEarned_ = false;
}
void AdManager::ReHandleRewardedAdFailedToShow(const ads::AdError&) { isRequestRewardAd = false; }

// ---------------------------------------------------------------- rewards and toasts

void AdManager::SetRewardHandler(DM::RewardType kind, engine::Component& screen,
                                 std::function<void()> grant) {
    // A kind outside the table is ignored. Within it, a new registration replaces the previous
    // one, so each kind has one taker at a time.
    if (kind < 0 || size_t(kind) >= rewardHandlers_.size()) return;
    rewardHandlers_[size_t(kind)] = {engine::Ref<engine::Component>(&screen), std::move(grant)};
}

void AdManager::UserEarnedReward() { PayReward(); }

// Looks up the handler for the current rewardType and runs its grant. True means that a grant was
// run; false means there was no data manager, the type was out of range, or no live screen was
// registered.
bool AdManager::PayReward() {
    DM* dm = DM::instance;
    if (!dm || dm->rewardType < 0 || size_t(dm->rewardType) >= rewardHandlers_.size()) return false;
    const RewardHandler& handler = rewardHandlers_[size_t(dm->rewardType)];
    // A screen on its way out (destroyed this frame, gone by the next) takes no reward.
    engine::Component* screen = handler.screen.get();
    if (!screen || screen->destroyed() || !handler.grant) return false;
    // A copy: the grant may register a handler of its own kind.
    const std::function<void()> grant = handler.grant;
    grant();
    return true;
}

void AdManager::Update() {
    // Only the screen that said so takes a photo in; elsewhere the drop would vanish without a word.
    if (!world().droppedFiles().empty() && !dropTaker_ && !dropOnSelectMessage.empty())
        ShowToastText(dropOnSelectMessage);
}

void AdManager::ShowToast(DM::ToastMessage toastMessage) {
    // Messages without a case of their own, AdFailed among them, keep this text.
    const std::string* text = &adFailedMessage;
    switch (toastMessage) {
        case DM::NetworkError:
            text = &networkErrorMessage;
            break;
        case DM::CharacterSlotMax:
            text = &characterSlotMaxMessage;
            break;
        case DM::UseSkipAd:
            text = &useSkipAdMessage;
            break;
        case DM::GetTicketFree:
            text = &getTicketFreeMessage;
            break;
        case DM::SaveFailed:
            // "Check your storage" would send the player the wrong way when the disk is fine.
            text = world().hasPrefs() && world().prefs().LastRefusalHeldElsewhere() &&
                           !saveFailedInUseMessage.empty()
                       ? &saveFailedInUseMessage
                       : &saveFailedMessage;
            break;
        case DM::StoreReadOnly:
            text = &storeReadOnlyMessage;
            break;
        case DM::StickerMax:
            text = &stickerMaxMessage;
            break;
        case DM::PhotoNotSaved:
            text = &photoNotSavedMessage;
            break;
        case DM::Saved:
            text = &savedMessage;
            break;
        case DM::RewardNotEarned:
            text = &rewardNotEarnedMessage;
            break;
        case DM::TicketAdLimit:
            text = &ticketAdLimitMessage;
            break;
        default:
            break;
    }
    ShowToastText(*text);
}

void AdManager::ShowToastText(const std::string& text) {
    if (isToastMessage) return;  // dropped, not queued
    // Set before the routine starts, so a second call in the same frame is already turned away.
    isToastMessage = true;
    StartRoutine(ShowToastMessage(text));
}

// Takes the text by value: the routine is suspended after its caller has returned, when a
// reference might no longer be valid. The flag is lowered after kToastSeconds even if there was no
// toast window, so later messages are not blocked.
engine::Routine AdManager::ShowToastMessage(std::string msg) {
    if (device::Toast* toast = m_toasts.get()) toast->Show(msg);
    co_await engine::WaitForSeconds{kToastSeconds};
    isToastMessage = false;
}

}  // namespace services
