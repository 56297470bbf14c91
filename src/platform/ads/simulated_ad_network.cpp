/*
 * Plays an ad network on the main thread. An ad enters the shared core's list when built; loading
 * starts a countdown that Core::Tick runs down, and the result comes back as a state change plus a
 * posted event. Showing goes through the core too, which keeps at most one full-screen ad and
 * counts down its reward. Ads and network share the core by shared_ptr, so an ad may outlive the
 * network, whose destructor closes the core. Start-up is the one step on a worker thread, and it
 * has to be joined before the network goes.
 */
#include "platform/ads/simulated_ad_network.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/ads/simulated_ad_core.h"
#include "platform/render/graphics.h"

namespace ads {

namespace detail {

namespace {
// One impression's revenue: a tenth of a cent, so the paid events carry something plausible.
const AdValue kImpressionValue{1000, "USD"};
}  // namespace

// ---------------------------------------------------------------- the shared load

SimAd::SimAd(std::shared_ptr<Core> core, Format format, std::string unitId)
    : core_(std::move(core)), format_(format), unitId_(std::move(unitId)) {
    // The core keeps a bare pointer, so the destructor has to take it out again. Creation order
    // matters: VisibleBanner searches from the back for the newest.
    core_->ads.push_back(this);
}

SimAd::~SimAd() { core_->Forget(*this); }

// Loading can start again from any state but Destroyed and Loading, so a shown or failed ad is
// reused by loading it once more. The shown wish of a banner survives a reload.
void SimAd::StartLoad() {
    if (state_ == State::Destroyed || !core_->open) return;
    // Counted before the check below, so this is the number of requests, not of loads: two calls
    // in a row count 2 but bring one result.
    ++core_->loads[int(format_)];
    if (state_ == State::Loading) return;  // the load in flight answers this call too
    state_ = State::Loading;
    loadLeft_ = core_->settings.loadSeconds;
    // Each load may earn one banner impression, so a reload makes the banner payable again.
    paidThisLoad = false;
}

// Being offline outranks a fill. The state changes before the event is raised, so a handler
// already finds the ad loaded or failed and may start the next load.
void SimAd::FinishLoad(bool filled, bool offline) {
    if (offline) {
        state_ = State::Failed;
        RaiseFailedToLoad({AdError::NetworkError, "No network connection"});
    } else if (filled) {
        state_ = State::Loaded;
        RaiseLoaded();
    } else {
        state_ = State::Failed;
        RaiseFailedToLoad({AdError::NoFill, "No ad to show"});
    }
}

// The object stays in the core's list until its destructor runs; the Destroyed state is what keeps
// it from loading or being drawn. A full-screen ad destroyed while on screen disappears without a
// closed event.
void SimAd::MarkDestroyed() {
    if (state_ == State::Destroyed) return;
    state_ = State::Destroyed;
    if (core_->showing == this) core_->showing = nullptr;
    if (Overlay* o = core_->overlay.get()) o->Refresh();
}

// ---------------------------------------------------------------- the core

bool Core::Fill() {
    const float p = settings.fillProbability;
    // The two certain cases leave the random generator alone, so only probabilities in between
    // advance the seeded sequence. With 0.25, a draw of 0.2 fills and 0.25 does not.
    if (p >= 1) return true;
    if (p <= 0) return false;
    return std::uniform_real_distribution<float>(0, 1)(rng) < p;
}

// Loads are settled before impressions, so a banner already asked to show is paid in the same tick
// its load ends. With a load time of 1 s and steps of 0.5 s, the second tick finishes it.
void Core::Tick(float dt) {
    if (!open) return;
    // Index loop: an event raised here is only posted, but stay safe against a list that changes.
    for (std::size_t i = 0; i < ads.size(); ++i) {
        SimAd* ad = ads[i];
        if (ad->state() != SimAd::State::Loading) continue;
        ad->Advance(dt);
        if (!ad->loadDue()) continue;
        const bool offline = settings.offline;
        // Offline short-circuits the draw, so a failed connection does not use up a random number.
        ad->FinishLoad(!offline && Fill(), offline);
    }
    for (SimAd* ad : ads)
        if (ad->format() == Format::Banner && ad->state() == SimAd::State::Loaded && ad->wantsShown &&
            !ad->paidThisLoad) {
            // Marked per load: hiding and showing the banner again brings no second payment.
            ad->paidThisLoad = true;
            ad->RaisePaid(kImpressionValue);
        }
    // The countdown belongs to the ad on screen and stops once earned, so the reward is raised a
    // single time. Closing the ad earlier clears `showing`, and the reward is then not raised.
    if (showing && showing->format() == Format::Rewarded && !rewardEarned) {
        rewardLeft -= dt;
        if (rewardLeft <= 0) {
            // Clamped because the last step usually overshoots, and the remaining time is reported
            // outside.
            rewardLeft = 0;
            rewardEarned = true;
            showing->RaiseReward({"reward", 1});
        }
    }
}

// Claims the screen and resets the reward countdown. The caller moves the ad to Shown after a true
// result; on false the ad keeps its state and can be tried again.
bool Core::ShowFullScreen(SimAd& ad) {
    if (!open || showing) return false;
    showing = &ad;
    // A zero or negative setting gives the reward on the next tick, not inside Show.
    rewardLeft = std::max(0.f, settings.rewardSeconds);
    rewardEarned = false;
    if (Overlay* o = overlay.get()) o->Refresh();
    return true;
}

void Core::CloseShowing() {
    SimAd* ad = showing;
    if (!ad) return;
    // Cleared before the refresh so that the overlay finds no ad on screen; the local pointer
    // still reaches the ad for its closed event.
    showing = nullptr;
    if (Overlay* o = overlay.get()) o->Refresh();
    ad->RaiseClosed();
}

// Runs from the ad's destructor, when the derived part is already gone. The pointer therefore
// leaves the list and `showing` before the overlay looks at the core again, and no event is
// raised.
void Core::Forget(SimAd& ad) {
    std::erase(ads, &ad);
    if (showing == &ad) showing = nullptr;
    if (Overlay* o = overlay.get()) o->Refresh();
}

// With two banners loaded and shown, the later one wins; hiding it brings the earlier one back.
SimAd* Core::VisibleBanner() const {
    for (auto it = ads.rbegin(); it != ads.rend(); ++it)
        if ((*it)->format() == Format::Banner && (*it)->state() == SimAd::State::Loaded && (*it)->wantsShown)
            return *it;
    return nullptr;
}

void Core::BannerTapped() {
    if (SimAd* banner = VisibleBanner()) {
        // The simulated page opens and closes at once, so both events are posted together and the
        // banner itself stays as it was.
        banner->RaiseOpening();
        banner->RaiseClosed();
    }
}

// ---------------------------------------------------------------- the three formats

namespace {

// Joins the game's interface, which holds the event handlers, with the shared load state. Show and
// load may come in either order: the wish to be shown is kept apart from the state, and drawing
// needs both.
class SimBanner final : public BannerView, public SimAd {
  public:
    SimBanner(std::shared_ptr<Core> core, std::string unitId, AdSize size)
        : SimAd(std::move(core), Format::Banner, std::move(unitId)), size_(size) {
        // Fixed at creation, for example 60 dp at 2.5 pixels per dp gives 150. A later change of
        // the scale does not reach this banner.
        heightPixels = float(size.height) * core_->PixelsPerDp();
    }

    void LoadAd(const AdRequest&) override { StartLoad(); }
    void Show() override { SetShown(true); }
    void Hide() override { SetShown(false); }
    void Destroy() override { MarkDestroyed(); }
    float GetHeightInPixels() const override { return heightPixels; }
    AdSize size() const override { return size_; }

    void RaiseLoaded() override { PostEvent(core_->world, Self(), &BannerView::OnAdLoaded); }
    void RaiseFailedToLoad(const AdError& e) override {
        PostEvent(core_->world, Self(), &BannerView::OnAdFailedToLoad, e);
    }
    void RaiseOpening() override { PostEvent(core_->world, Self(), &BannerView::OnAdOpening); }
    void RaiseClosed() override { PostEvent(core_->world, Self(), &BannerView::OnAdClosed); }
    void RaisePaid(const AdValue& v) override { PostEvent(core_->world, Self(), &BannerView::OnAdPaid, v); }

  private:
    // PostEvent deduces the ad type from both the object and the handler slot. The slots belong to
    // BannerView, so passing the SimBanner itself would not deduce.
    BannerView& Self() { return *this; }
    void SetShown(bool shown) {
        if (state_ == State::Destroyed) return;
        wantsShown = shown;
        if (Overlay* o = core_->overlay.get()) o->Refresh();
    }
    AdSize size_;
};

// One load allows one showing: Show leaves Loaded for Shown, and closing does not bring Loaded
// back.
class SimInterstitial final : public InterstitialAd, public SimAd {
  public:
    SimInterstitial(std::shared_ptr<Core> core, std::string unitId)
        : SimAd(std::move(core), Format::Interstitial, std::move(unitId)) {}

    void LoadAd(const AdRequest&) override { StartLoad(); }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        // The state is tested first, so an ad that is not loaded does not claim the screen. If
        // another ad holds it, this one stays loaded, without any event.
        if (state_ != State::Loaded || !core_->ShowFullScreen(*this)) return;
        state_ = State::Shown;
        RaiseOpening();
        RaisePaid(kImpressionValue);
    }
    void Destroy() override { MarkDestroyed(); }

    void RaiseLoaded() override { PostEvent(core_->world, Self(), &InterstitialAd::OnAdLoaded); }
    void RaiseFailedToLoad(const AdError& e) override {
        PostEvent(core_->world, Self(), &InterstitialAd::OnAdFailedToLoad, e);
    }
    void RaiseOpening() override { PostEvent(core_->world, Self(), &InterstitialAd::OnAdOpening); }
    void RaiseClosed() override { PostEvent(core_->world, Self(), &InterstitialAd::OnAdClosed); }
    void RaisePaid(const AdValue& v) override {
        PostEvent(core_->world, Self(), &InterstitialAd::OnAdPaid, v);
    }

  private:
    InterstitialAd& Self() { return *this; }
};

// Shows like the interstitial, but a refused Show is reported through OnAdFailedToShow, except on
// a destroyed ad. The reward is raised later by Core::Tick, not by Show.
class SimRewarded final : public RewardedAd, public SimAd {
  public:
    SimRewarded(std::shared_ptr<Core> core, std::string unitId)
        : SimAd(std::move(core), Format::Rewarded, std::move(unitId)) {}

    void LoadAd(const AdRequest&) override { StartLoad(); }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        if (state_ == State::Destroyed) return;
        if (state_ != State::Loaded) {
            PostEvent(core_->world, Self(), &RewardedAd::OnAdFailedToShow,
                      AdError{AdError::InternalError, "The ad has not loaded"});
            return;
        }
        // The ad stays Loaded after this refusal, so the game can show it later without a new
        // load.
        if (!core_->ShowFullScreen(*this)) {
            PostEvent(core_->world, Self(), &RewardedAd::OnAdFailedToShow,
                      AdError{AdError::AlreadyShown, "Another ad is on screen"});
            return;
        }
        state_ = State::Shown;
        RaiseOpening();
        RaisePaid(kImpressionValue);
    }
    void Destroy() override { MarkDestroyed(); }

    void RaiseLoaded() override { PostEvent(core_->world, Self(), &RewardedAd::OnAdLoaded); }
    void RaiseFailedToLoad(const AdError& e) override {
        PostEvent(core_->world, Self(), &RewardedAd::OnAdFailedToLoad, e);
    }
    void RaiseOpening() override { PostEvent(core_->world, Self(), &RewardedAd::OnAdOpening); }
    void RaiseClosed() override { PostEvent(core_->world, Self(), &RewardedAd::OnAdClosed); }
    void RaisePaid(const AdValue& v) override { PostEvent(core_->world, Self(), &RewardedAd::OnAdPaid, v); }
    void RaiseReward(const Reward& r) override {
        PostEvent(core_->world, Self(), &RewardedAd::OnUserEarnedReward, r);
    }

  private:
    RewardedAd& Self() { return *this; }
};

}  // namespace
}  // namespace detail

// ---------------------------------------------------------------- the network

bool ParseAdFill(std::string_view text, float& probability) {
    if (text == "always") return probability = 1, true;
    if (text == "never") return probability = 0, true;
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    char* end = nullptr;
    const float p = std::strtof(s.c_str(), &end);
    // The whole text must be a number from 0 to 1: "0.25" passes, "25%" stops at the percent sign
    // and "1.5" is out of range. The finite test also catches NaN, which both comparisons would
    // let through. On failure `probability` keeps its value.
    if (s.empty() || !end || *end || !std::isfinite(p) || p < 0 || p > 1) return false;
    probability = p;
    return true;
}

SimulatedAdNetwork::SimulatedAdNetwork(engine::World& world, SimulatedAdSettings settings)
    : core_(std::make_shared<detail::Core>(world, std::move(settings))) {
    // Set after the core exists because the overlay needs the core to be built and the core then
    // points back at it.
    core_->overlay = detail::Overlay::Create(world, core_);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The worker posts to the world by reference, so it has to end before anything is torn down.
    // Closing the core next makes loads and shows on surviving ads do nothing.
    if (startup_.joinable()) startup_.join();
    core_->open = false;
    core_->showing = nullptr;
    if (detail::Overlay* o = core_->overlay.get()) core_->world.Destroy(o->gameObject());
}

SimulatedAdSettings& SimulatedAdNetwork::settings() { return core_->settings; }

void SimulatedAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    // Assigning to a std::thread that is still joinable ends the program, so a repeated call waits
    // for the earlier start-up first.
    if (startup_.joinable()) startup_.join();
    const SimulatedAdSettings& s = core_->settings;
    // The worker sees only its own copies: nothing of the core is safe off the main thread.
    auto startup = [&world = core_->world,
                    names = std::array<std::string, 3>{s.sdkAdapterName, s.firstMediationAdapter,
                                                       s.secondMediationAdapter},
                    done = std::move(onComplete)]() mutable {
        InitializationStatus status;
        static constexpr const char* kWhat[3] = {"Simulated ad network", "First mediation network",
                                                 "Second mediation network"};
        // Keyed by name: if two configured names are equal, the later entry replaces the earlier.
        // The latencies come out as 5, 10 and 15 ms.
        for (int i = 0; i < 3; ++i)
            status.adapters[names[i]] = AdapterStatus{AdapterState::Ready, kWhat[i], 5 * (i + 1)};
        world.Post([done = std::move(done), status = std::move(status)] {
            if (done) done(status);
        });
    };
#ifdef __EMSCRIPTEN__
    // The page has no threads; the answer still comes through the world, on a later frame.
    startup();
#else
    startup_ = std::thread(std::move(startup));
#endif
}

// Afterwards the completion has been posted but not necessarily run; the handler still needs a
// frame of the world. Returns at once when no start-up thread is waiting to be joined.
void SimulatedAdNetwork::WaitUntilInitialized() {
    if (startup_.joinable()) startup_.join();
}

void SimulatedAdNetwork::SetUserConsent(std::string_view adapter, std::string_view consentString,
                                        bool subjectToGdpr) {
    const SimulatedAdSettings& s = core_->settings;
    if (adapter != s.firstMediationAdapter && adapter != s.secondMediationAdapter) return;
    // Creates the record on first use and leaves the flag of SetGdprConsent untouched, so the two
    // consent calls can come in either order.
    auto& c = core_->consent[std::string(adapter)];
    c.consentString = consentString;
    c.subjectToGdpr = subjectToGdpr;
}

void SimulatedAdNetwork::SetGdprConsent(std::string_view adapter, bool consent) {
    const SimulatedAdSettings& s = core_->settings;
    if (adapter != s.firstMediationAdapter && adapter != s.secondMediationAdapter) return;
    core_->consent[std::string(adapter)].gdprConsent = consent;
}

AdSize SimulatedAdNetwork::PortraitAnchoredAdaptiveBannerSize(int widthDp) const {
    const float ppd = core_->PixelsPerDp();
    const int width = widthDp == AdSize::kFullWidth ? int(std::lround(render::kLogicalWidth / ppd)) : widthDp;
    const int fixed = core_->settings.bannerHeightDp;
    // A positive fixed height is taken as it is, whatever the width. Otherwise it is 15% of the
    // width, held between 50 and 90 dp: 360 gives 54, 320 gives 48 and so 50, 800 gives 120 and so
    // 90.
    const int height = fixed > 0 ? fixed : std::clamp(int(std::lround(width * 0.15f)), 50, 90);
    return {width, height};
}

// The new banner is idle and hidden; it appears once it has been both loaded and shown. The caller
// owns it, and deleting it takes it out of the core.
std::unique_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                                 AdPosition) {
    // Only the top position is drawn: it is the only one the game uses.
    return std::make_unique<detail::SimBanner>(core_, unitId, size);
}

std::unique_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitialAd(const std::string& unitId) {
    return std::make_unique<detail::SimInterstitial>(core_, unitId);
}

std::unique_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& unitId) {
    return std::make_unique<detail::SimRewarded>(core_, unitId);
}

int SimulatedAdNetwork::loadRequests(Format f) const { return core_->loads[int(f)]; }
bool SimulatedAdNetwork::showingFullScreen() const { return core_->showing != nullptr; }
SimulatedAdNetwork::Format SimulatedAdNetwork::showingFormat() const {
    // Banner stands for "nothing full screen", since banners do not go through ShowFullScreen.
    return core_->showing ? core_->showing->format() : Format::Banner;
}
// Zero means either that no rewarded ad is on screen or that its reward has been earned.
float SimulatedAdNetwork::rewardSecondsLeft() const {
    return core_->showing && core_->showing->format() == Format::Rewarded ? core_->rewardLeft : 0;
}
bool SimulatedAdNetwork::bannerVisible() const { return core_->open && core_->VisibleBanner() != nullptr; }

std::string SimulatedAdNetwork::consentStringOf(std::string_view a) const {
    // Looks up without inserting, so asking about an unknown adapter adds no record and gives the
    // empty default.
    auto it = core_->consent.find(a);
    return it == core_->consent.end() ? "" : it->second.consentString;
}
bool SimulatedAdNetwork::subjectToGdprOf(std::string_view a) const {
    auto it = core_->consent.find(a);
    return it != core_->consent.end() && it->second.subjectToGdpr;
}
bool SimulatedAdNetwork::gdprConsentOf(std::string_view a) const {
    auto it = core_->consent.find(a);
    return it != core_->consent.end() && it->second.gdprConsent;
}

void SimulatedAdNetwork::CloseShowing() { core_->CloseShowing(); }

}  // namespace ads
