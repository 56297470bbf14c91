#pragma once
// Inside the simulated ad network: the state shared by the network and every ad object it made,
// and the overlay that draws the ads. Not part of the ads interface; only the network's files
// include this.
//
// Everything here runs on the main thread. The ad objects hold the core by shared_ptr, so an ad
// that outlives the network (a component destroyed with the world) still finds valid state; the
// core then knows its network has gone (`open` false) and does nothing.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_network.h"
#include "platform/engine/component.h"

namespace ui {
class Text;
class RectTransform;
}  // namespace ui

namespace engine {
class GameObject;
}

namespace ads::detail {

class Core;
class Overlay;
using Format = SimulatedAdNetwork::Format;

// What every simulated ad shares: its load and its place in the core's list.
class SimAd {
  public:
    enum class State { Idle, Loading, Loaded, Failed, Shown, Destroyed };

    SimAd(std::shared_ptr<Core> core, Format format, std::string unitId);
    virtual ~SimAd();
    SimAd(const SimAd&) = delete;
    SimAd& operator=(const SimAd&) = delete;

    Format format() const { return format_; }
    State state() const { return state_; }
    const std::string& unitId() const { return unitId_; }

    void StartLoad();
    // Called by the core when the load time is over.
    void FinishLoad(bool filled, bool offline);
    void Advance(float dt) { loadLeft_ -= dt; }
    bool loadDue() const { return state_ == State::Loading && loadLeft_ <= 0; }
    void MarkDestroyed();

    // Banners only: shown by the game (drawn once loaded), its height, and whether this load has
    // had its impression paid.
    bool wantsShown = false;
    float heightPixels = 0;
    bool paidThisLoad = false;

    // Raise the events of the concrete ad (posted to the main thread).
    virtual void RaiseLoaded() = 0;
    virtual void RaiseFailedToLoad(const AdError& error) = 0;
    virtual void RaiseOpening() {}
    virtual void RaiseClosed() {}
    virtual void RaisePaid(const AdValue&) {}
    virtual void RaiseReward(const Reward&) {}

  protected:
    std::shared_ptr<Core> core_;
    Format format_;
    std::string unitId_;
    State state_ = State::Idle;
    float loadLeft_ = 0;
};

class Core {
  public:
    Core(engine::World& world, SimulatedAdSettings settings)
        : world(world), settings(std::move(settings)), rng(this->settings.seed) {}

    engine::World& world;
    SimulatedAdSettings settings;
    bool open = true;  // false once the network object has gone
    std::mt19937 rng;
    engine::Ref<Overlay> overlay;
    std::vector<SimAd*> ads;  // live ad objects, in creation order
    int loads[3] = {0, 0, 0};

    SimAd* showing = nullptr;  // the full-screen ad on screen
    float rewardLeft = 0;
    bool rewardEarned = false;

    struct Consent {
        std::string consentString;
        bool subjectToGdpr = false;
        bool gdprConsent = false;
    };
    std::map<std::string, Consent, std::less<>> consent;

    // Advances loads and the rewarded countdown; called by the overlay every frame.
    void Tick(float dt);
    bool Fill();
    // Shows `ad` full screen; false when another one is on screen.
    bool ShowFullScreen(SimAd& ad);
    void CloseShowing();
    void Forget(SimAd& ad);
    void BannerTapped();
    // The banner drawn at the top: the newest one that is loaded and shown.
    SimAd* VisibleBanner() const;
    float PixelsPerDp() const { return settings.pixelsPerDp > 0 ? settings.pixelsPerDp : 1; }
};

// The overlay canvas: banner strip, interstitial and rewarded pages. Lives on a surviving object
// "SimulatedAds"; its Update drives the core's clock.
class Overlay : public engine::Component {
  public:
    std::shared_ptr<Core> core;

    // Builds the overlay object tree in `world` and returns it.
    static Overlay* Create(engine::World& world, const std::shared_ptr<Core>& core);

    void Update() override;
    // Brings the pictures up to date with the core (visibility, countdown); cheap when nothing changed.
    void Refresh();
    const char* TypeName() const override { return "SimulatedAdOverlay"; }

  private:
    void KeepBelowNotch(engine::GameObject& page);
    engine::Ref<engine::GameObject> banner_, interstitial_, rewarded_;
    engine::Ref<ui::RectTransform> bannerRect_, progressFill_;
    engine::Ref<ui::Text> bannerText_, countdown_, rewardHint_;
    int shownSecond_ = -1;
    bool shownEarned_ = false;
    float progressWidth_ = 0;

    friend struct OverlayBuilder;
};

}  // namespace ads::detail
