// The simulated ad network's pictures: a banner strip, an interstitial page and a rewarded page,
// built from flat shapes and text so that they need nothing from the game's content pack but its font.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ads/simulated_ad_core.h"
#include "platform/device/rounded_panel.h"
#include "platform/device/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_builder.h"

namespace ads::detail {

namespace {

const engine::Color kInk{0.23f, 0.18f, 0.26f, 1};
// Takes its channels from kInk, so a change to the ink reaches the softer text as well. It has to
// stay below kInk, because constants in one file are initialised in the order they are written.
const engine::Color kSoftInk{kInk.r, kInk.g, kInk.b, 0.8f};
const engine::Color kBannerBack{0.99f, 0.97f, 1.f, 1};
const engine::Color kBadge{1.f, 0.83f, 0.31f, 1};
const engine::Color kDim{0.1f, 0.09f, 0.13f, 1};
const engine::Color kCloseBack{1.f, 1.f, 1.f, 0.22f};
// Serves both as the width of the bar's track in Create and as the full width of the fill in
// Refresh, so a finished countdown ends exactly at the track's edge.
constexpr float kProgressWidth = 440;
// Heights of a full-screen page's "Ad" mark and close button below the top, without a notch.
constexpr float kMarkY = -44, kCloseY = -28;

}  // namespace

// The simulated network's look: rounded shapes, its pages and their cards.
struct OverlayBuilder : ui::LayoutBuilder {
    using LayoutBuilder::LayoutBuilder;

    // Panels are decoration by default: they take no taps, so a badge or label plate never blocks
    // the button it lies on. A panel that is itself a button must turn raycastTarget back on, as
    // the close button does.
    device::RoundedPanel* Panel(engine::GameObject* go, engine::Color c, float radius) const {
        auto* p = go->AddComponent<device::RoundedPanel>();
        p->color = c;
        p->radius = radius;
        p->raycastTarget = false;
        return p;
    }
    // A full-screen page that swallows every tap, with the "Ad" mark and a close button.
    engine::GameObject* Page(const char* name, engine::GameObject* root,
                             const std::weak_ptr<Core>& core) const {
        engine::GameObject* page = Stretched(name, root);
        page->AddComponent<ui::Image>()->color = kDim;

        engine::GameObject* badge = Pinned("AdMark", page, {0, 1}, {0, 1}, {32, kMarkY}, {320, 48});
        Panel(badge, kBadge, 24);
        Label(badge, "AdMarkText", "Ad \xC2\xB7 simulated network", {.size = 24, .colour = kInk});

        engine::GameObject* close = Pinned("AdClose", page, {1, 1}, {1, 1}, {-28, kCloseY}, {88, 88});
        // A radius of 44 on an 88 by 88 square makes a circle. Panel has just switched taps off,
        // so without turning them on again this shape would not receive the press meant for its
        // button.
        Panel(close, kCloseBack, 44)->raycastTarget = true;
        // The handler holds the core weakly, so the button does not keep it alive, and a press
        // after the core has gone does nothing.
        ButtonOn(close, [core] {
            if (auto c = core.lock()) c->CloseShowing();
        });
        Label(close, "AdCloseLabel", "\xC3\x97", {.size = 60});
        return page;
    }
    // The advertised "product": a few soft shapes on a coloured card.
    engine::GameObject* Card(engine::GameObject* page, engine::Color back, engine::Color accent,
                             engine::Color second, const char* headline, const char* body) const {
        const engine::Vec2 centre{0.5f, 0.5f}, top{0.5f, 1}, foot{0.5f, 0};
        engine::GameObject* card = Pinned("AdCard", page, centre, centre, {0, 0}, {600, 780});
        Panel(card, back, 40);
        engine::GameObject* art = Pinned("AdArt", card, top, top, {0, -60}, {360, 300});
        // The radius of each art shape is half its shorter side: 150 for the 300 high plate, 75
        // for the sun, which makes it a full circle, and 55 for the 110 high hill. Change size and
        // radius together.
        Panel(art, {1, 1, 1, 0.85f}, 150);
        Panel(Pinned("AdArtSun", art, centre, centre, {-60, 30}, {150, 150}), accent, 75);
        Panel(Pinned("AdArtHill", art, foot, foot, {50, 40}, {220, 110}), second, 55);
        Text(Pinned("AdHeadline", card, top, top, {0, -390}, {540, 70}), headline,
             {.size = 44, .colour = kInk, .bold = true});
        Text(Pinned("AdBody", card, top, top, {0, -470}, {520, 120}), body,
             {.size = 28, .colour = kSoftInk, .alignment = ui::TextAnchor::UpperCenter});
        return card;
    }
};

// Builds the whole tree once; later only visibility, positions, sizes and texts change. The
// component sits on the root, which stays active while the strip and the pages are switched off,
// so the core's clock does not depend on an ad being visible.
Overlay* Overlay::Create(engine::World& world, const std::shared_ptr<Core>& core) {
    const OverlayBuilder b(world);
    engine::GameObject* root = b.OverlayCanvas("SimulatedAds", core->settings.sortingOrder);
    auto* overlay = root->AddComponent<Overlay>();
    overlay->core = core;
    std::weak_ptr<Core> weak = core;

    // Banner: a white strip across the top with the "Ad" badge and its size.
    engine::GameObject* banner = b.Strip("AdBanner", root, ui::Edge::Top, 100);
    ui::RectTransform* brt = banner->GetComponent<ui::RectTransform>();
    banner->AddComponent<ui::Image>()->color = kBannerBack;
    b.ButtonOn(banner, [weak] {
        if (auto c = weak.lock()) c->BannerTapped();
    });
    b.Strip("AdBannerLine", banner, ui::Edge::Bottom, 3)->AddComponent<ui::Image>()->color = {0.86f, 0.8f,
                                                                                              0.9f, 1};
    engine::GameObject* badge = b.Pinned("AdBadge", banner, {0, 0.5f}, {0, 0.5f}, {24, 0}, {64, 40});
    b.Panel(badge, kBadge, 10);
    b.Label(badge, "AdBadgeText", "Ad", {.size = 24, .colour = kInk});
    // The left margin of 110 clears the badge, which ends at 24 + 64 = 88.
    ui::Text* bannerText = b.Text(b.Stretched("AdBannerText", banner, 110, 0, 110, 0), "",
                                  {.size = 26, .colour = kInk, .alignment = ui::TextAnchor::MiddleLeft});
    // Only looks like a button: its panel takes no taps, so a press here is meant for the button
    // on the whole strip.
    engine::GameObject* cta = b.Pinned("AdBannerOpen", banner, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {120, 52});
    b.Panel(cta, {0.36f, 0.56f, 0.98f, 1}, 26);
    b.Label(cta, "AdBannerOpenText", "Open", {.size = 26});

    // Interstitial.
    engine::GameObject* inter = b.Page("AdInterstitial", root, weak);
    b.Card(inter, {0.8f, 0.93f, 0.96f, 1}, {1.f, 0.62f, 0.55f, 1}, {0.45f, 0.8f, 0.7f, 1},
           "Test interstitial", "A full-screen ad from the simulated network. Close it to go on.");

    // Rewarded: the card, then the countdown and its bar under the text.
    engine::GameObject* rew = b.Page("AdRewarded", root, weak);
    // The body is left empty because the countdown takes its place: the body's box spans 190 to
    // 310 above the card's foot, the countdown's 170 to 250.
    engine::GameObject* card = b.Card(rew, {1.f, 0.9f, 0.93f, 1}, {1.f, 0.8f, 0.35f, 1},
                                      {0.62f, 0.55f, 0.95f, 1}, "Test rewarded ad", "");
    const engine::Vec2 foot{0.5f, 0};
    ui::Text* countdown = b.Text(b.Pinned("AdCountdown", card, foot, foot, {0, 170}, {520, 80}), "",
                                 {.size = 40, .colour = kInk, .bold = true});
    engine::GameObject* bar = b.Pinned("AdProgress", card, foot, foot, {0, 130}, {kProgressWidth, 22});
    b.Panel(bar, {1, 1, 1, 0.9f}, 11);
    // Starts with no width, matching progressWidth_ at 0, and hangs on the left edge so that it
    // grows to the right.
    engine::GameObject* fill = b.Strip("AdProgressFill", bar, ui::Edge::Left, 0);
    b.Panel(fill, {0.98f, 0.5f, 0.66f, 1}, 11);
    ui::Text* hintText = b.Text(b.Pinned("AdRewardHint", card, foot, foot, {0, 40}, {540, 80}), "",
                                {.size = 26, .colour = kSoftInk});

    overlay->banner_ = banner;
    overlay->bannerRect_ = brt;
    overlay->bannerText_ = bannerText;
    overlay->interstitial_ = inter;
    overlay->rewarded_ = rew;
    overlay->countdown_ = countdown;
    overlay->progressFill_ = fill->GetComponent<ui::RectTransform>();
    overlay->rewardHint_ = hintText;
    banner->SetActive(false);
    inter->SetActive(false);
    rew->SetActive(false);
    return overlay;
}

// The back key comes before Tick, so a press in the very frame the countdown would run out still
// closes the ad first. Refresh comes last so that the pictures show the state this frame's Tick
// left behind.
void Overlay::Update() {
    // On a phone the back key closes a full-screen ad and goes no further.
    if (core && core->showing && world().backKeyDown()) {
        // Reached only while a full-screen ad is up; otherwise the key is left for the game.
        world().ConsumeBackKey();
        core->CloseShowing();
    }
    if (core) core->Tick(world().deltaTime());
    Refresh();
}

// A page's mark and close button sit below the unsafe band, as phone SDKs place them: under a notch
// the close button would be out of reach and the ad could not be closed.
void Overlay::KeepBelowNotch(engine::GameObject& page) {
    const device::ScreenInfo screen = device::ScreenOf(world());
    // The safe area is measured from the bottom, so what remains above it is the band. For
    // example, a height of 1600 with a safe area from 40 and 1460 high leaves 100, which puts the
    // mark at -144 and the close button at -128.
    const float band = std::max(0.f, float(screen.height) - screen.safeArea.y - screen.safeArea.height);
    // Positions are set from the constants, not shifted from where they stand, so showing a page
    // repeatedly does not push them further down.
    for (auto [name, y] : {std::pair{"AdMark", kMarkY}, std::pair{"AdClose", kCloseY}})
        if (engine::GameObject* go = page.FindChild(name))
            if (auto* rt = go->GetComponent<ui::RectTransform>()) rt->anchoredPosition.y = y - band;
}

void Overlay::Refresh() {
    if (!core || !gameObject()) return;
    // Once the network has closed there is no banner to show, which takes the strip off the
    // screen.
    const SimAd* banner = core->open ? core->VisibleBanner() : nullptr;
    if (engine::GameObject* b = banner_.get()) {
        ui::RectTransform* rt = bannerRect_.get();
        // The offset below the unsafe band is worked out when the strip appears and kept for as
        // long as it stays.
        if (b->activeSelf() != (banner != nullptr)) {
            b->SetActive(banner != nullptr);
            if (banner && rt) {
                // Below the unsafe band, as phone SDKs place a top banner.
                const device::ScreenInfo screen = device::ScreenOf(world());
                rt->anchoredPosition = {0,
                                        -(float(screen.height) - screen.safeArea.y - screen.safeArea.height)};
            }
        }
        if (banner && rt) {
            if (rt->sizeDelta.y != banner->heightPixels) {
                rt->sizeDelta.y = banner->heightPixels;
                if (ui::Text* t = bannerText_.get()) {
                    char buf[96];
                    const float ppd = core->PixelsPerDp();
                    // At 2 pixels per dp, a strip 108 pixels high reads "360 x 54 dp". PixelsPerDp
                    // falls back to 1 for a setting of zero or less, so the division holds.
                    std::snprintf(buf, sizeof buf, "Test banner \xC2\xB7 %d x %d dp",
                                  int(std::lround(720 / ppd)), int(std::lround(banner->heightPixels / ppd)));
                    t->text = buf;
                }
            }
        }
    }
    // The core has a single pointer to the ad on screen, so at most one of these is true, and both
    // are false when it is null.
    const bool inter = core->showing && core->showing->format() == Format::Interstitial;
    const bool rew = core->showing && core->showing->format() == Format::Rewarded;
    for (auto [page, shown] : {std::pair{interstitial_.get(), inter}, std::pair{rewarded_.get(), rew}}) {
        if (!page || page->activeSelf() == shown) continue;
        page->SetActive(shown);
        if (shown) KeepBelowNotch(*page);
    }
    // No running countdown reads -1, so the next rewarded ad writes its texts in its first frame.
    if (!rew) {
        shownSecond_ = -1;
        return;
    }
    // The lower limit keeps the division below valid when rewardSeconds is 0.
    const float total = std::max(0.001f, core->settings.rewardSeconds);
    // Rounds up, so 4.2 seconds left reads 5, 0.3 reads 1, and 0 comes only when the time is over.
    const int second = int(std::ceil(core->rewardLeft));
    // The texts are rebuilt only when the whole second or the earned flag changes, not every
    // frame.
    if (second != shownSecond_ || core->rewardEarned != shownEarned_) {
        shownSecond_ = second;
        shownEarned_ = core->rewardEarned;
        if (ui::Text* t = countdown_.get())
            t->text = core->rewardEarned ? "Reward earned!" : "Reward in " + std::to_string(second) + " s";
        if (ui::Text* t = rewardHint_.get())
            t->text = core->rewardEarned ? "Close the ad to collect it." : "Closing now gives no reward.";
    }
    if (ui::RectTransform* f = progressFill_.get()) {
        // With 2 of 5 seconds left the fill is 440 * 0.6 = 264 wide. The total is read from the
        // settings each frame, so shortening it during an ad can leave more time than the total;
        // the clamp then holds the bar at 0.
        const float w = kProgressWidth * std::clamp(1 - core->rewardLeft / total, 0.f, 1.f);
        // The width is remembered across ads: after a finished one it is 440, and the next ad's
        // first frame differs from that and shrinks the bar again.
        if (w != progressWidth_) f->sizeDelta.x = progressWidth_ = w;
    }
}

}  // namespace ads::detail
