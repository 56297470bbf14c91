// Nothing covers what a finger needs, on any screen, whatever the notch and the banner: for every
// screen (the dress-up screen in the categories that bring their own controls) with an unsafe band
// of 0, 40, 80 and 120 pixels and no banner, a 54 dp or a 90 dp one, no two tappable controls
// overlap, no control or label lies under the band or the banner, and every label is inside the
// screen and clear of the controls that are not its own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/list_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "shell/popup.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using testing_support::GameWorldOptions;
using DM = data::DataManager;

struct Band {
    float notch;   // pixels
    int bannerDp;  // 0: no banner ever loads
};
void PrintTo(const Band& b, std::ostream* os) { *os << "notch " << b.notch << " banner " << b.bannerDp; }

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name;
    for (engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

bool IsUnder(const engine::GameObject& go, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (t == &ancestor.transform()) return true;
    return false;
}

struct Placed {
    const engine::GameObject* go;
    ui::Rect rect;  // canvas units, y up
};

// What a finger can press on the screen now (a scrolling list counts as one control: its cells
// scroll under its edges by design), and what the player reads (the text's own extent in its box).
struct ScreenParts {
    std::vector<Placed> controls, labels, banner;
};

ui::Rect TextExtent(ui::Text& t, const ui::Rect& box) {
    const engine::Vec2 size = t.LaidOutSize(box.width);
    const float w = std::min(size.x, box.width), h = std::min(size.y, box.height);
    const int col = int(t.alignment) % 3, row = int(t.alignment) / 3;
    const float x = box.x + (box.width - w) * 0.5f * float(col);
    const float y = row == 0 ? box.yMax() - h : row == 1 ? box.y + (box.height - h) * 0.5f : box.y;
    return {x, y, w, h};
}

ScreenParts PartsOf(engine::World& world) {
    ScreenParts out;
    std::function<void(engine::GameObject&, bool)> walk = [&](engine::GameObject& go, bool inList) {
        if (!go.activeInHierarchy() || !go.GetComponent<ui::RectTransform>()) {
            if (!go.GetComponent<ui::RectTransform>())
                for (engine::Transform* c : go.transform().children()) walk(*c->gameObject(), inList);
            return;
        }
        // The touch sparkle and the toast lie over the screen by design.
        if (go.name == "TouchCanvas" || go.name == "ToastPanel") return;
        const ui::Rect r = ui::RectOf(go);
        // The banner is what the limit keeps clear; nothing else may lie under it.
        if (go.name == "AdBanner") {
            out.banner.push_back({&go, r});
            return;
        }
        if (go.GetComponent<ui::ListView>()) {
            out.controls.push_back({&go, r});
            inList = true;
        } else if (auto* s = go.GetComponent<ui::Selectable>(); s && s->isActiveAndEnabled() && !inList) {
            out.controls.push_back({&go, r});
        }
        if (auto* t = go.GetComponent<ui::Text>();
            t && t->isActiveAndEnabled() && !inList && !t->shownText().empty())
            out.labels.push_back({&go, TextExtent(*t, r)});
        for (engine::Transform* c : go.transform().children()) walk(*c->gameObject(), inList);
    };
    // An open popup is the screen for the while: its panel alone takes the taps.
    if (engine::GameObject* popup = world.Find("PopupObject"))
        walk(*popup, false);
    else
        world.ForEachRoot([&](engine::GameObject& root) { walk(root, false); });
    return out;
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    constexpr float kSlack = 0.5f;
    return a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() &&
           b.y + kSlack < a.yMax();
}

// Every fault of the screen as it stands, one line each.
std::vector<std::string> Faults(engine::World& world, float topLimit) {
    std::vector<std::string> faults;
    const ScreenParts parts = PartsOf(world);
    const auto& c = parts.controls;
    for (std::size_t a = 0; a < c.size(); ++a) {
        if (c[a].rect.yMax() > topLimit + 0.5f || c[a].rect.y < -0.5f || c[a].rect.x < -0.5f ||
            c[a].rect.xMax() > 720.5f)
            faults.push_back("control off the safe screen: " + PathOf(*c[a].go));
        for (std::size_t b = a + 1; b < c.size(); ++b)
            if (!IsUnder(*c[b].go, *c[a].go) && !IsUnder(*c[a].go, *c[b].go) && Overlap(c[a].rect, c[b].rect))
                faults.push_back("controls overlap: " + PathOf(*c[a].go) + " and " + PathOf(*c[b].go));
    }
    for (const Placed& k : parts.banner)
        for (const Placed& other : c)
            if (Overlap(k.rect, other.rect))
                faults.push_back("control under the banner: " + PathOf(*other.go));
    for (const Placed& l : parts.labels) {
        if (l.rect.yMax() > topLimit + 0.5f || l.rect.y < -0.5f || l.rect.x < -0.5f || l.rect.xMax() > 720.5f)
            faults.push_back("label off the safe screen: " + PathOf(*l.go));
        for (const Placed& k : c)
            if (!IsUnder(*l.go, *k.go) && Overlap(l.rect, k.rect))
                faults.push_back("label under a control: " + PathOf(*l.go) + " and " + PathOf(*k.go));
    }
    return faults;
}

class ScreenLayout : public testing::TestWithParam<Band> {};

GameWorldOptions OptionsFor(const Band& band) {
    GameWorldOptions o;
    o.safeTop = band.notch;
    o.ads.bannerHeightDp = band.bannerDp;
    if (band.bannerDp == 0) o.ads.fillProbability = 0;
    return o;
}

TEST_P(ScreenLayout, NoControlCoversAnotherOrALabelAndNothingIsUnderTheBand) {
    const Band band = GetParam();
    GameWorld g(OptionsFor(band));
    g.prefs().SetInt("skipTicket", 3);  // the counters show a number
    const auto check = [&](const std::string& screen, bool banner) {
        SCOPED_TRACE(screen);
        const float top = 1280 - band.notch - (banner ? g.ads().GetBannerSize() : 0);
        const std::vector<std::string> faults = Faults(g.world(), top);
        EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    };
    using P = shell::Popup;
    // Each popup panel of the screen, open over it.
    const auto checkPanels = [&](const std::string& screen, std::initializer_list<P::PopupState> panels) {
        auto* popup = g.world().FindObjectOfType<P>(true);
        ASSERT_TRUE(popup);
        for (P::PopupState panel : panels) {
            popup->popupState = panel;
            popup->OpenPopup();
            g.Frames(1);
            check(screen + ", panel " + std::to_string(panel), false);
            popup->ClosePopup();
            g.Frames(1);
        }
    };
    for (const char* screen : {"Title", "CharacterSelect"}) {
        g.Open(screen);
        g.Seconds(1.5f);  // the banner loads
        check(screen, std::string(screen) != "Title" && band.bannerDp > 0);
        checkPanels(screen, {P::Setting, P::Quit, P::SkipTicket});
    }
    g.OpenMainGame();
    g.Seconds(1.5f);
    ASSERT_EQ(g.ads().isBannerAdLoaded, band.bannerDp > 0);
    // Categories that bring their own controls: the hair colours, the layer switch, the reset.
    for (int c : {DM::Body, DM::Banghair, DM::Shirt, DM::Shoes, DM::Neckacc2, DM::Pet, DM::Pose}) {
        dressup::GameManager::instance->ChangeMenu(c);
        g.Seconds(0.3f);  // the side panel slides
        check("MainGame, category " + std::to_string(c), band.bannerDp > 0);
    }
    checkPanels("MainGame", {P::GetItem, P::Home, P::Save, P::Setting, P::SkipTicket});
}

// A sticker's touch area on the screen, canvas units.
ui::Rect StickerRect(GameWorld& g, engine::GameObject& sticker) {
    auto* col = sticker.GetComponent<render::BoxCollider2D>();
    const auto* cam = g.world().FindObjectOfType<render::Camera>();
    const auto* canvas = g.world().Find("Canvas")->GetComponent<ui::Canvas>();
    const engine::Affine2 m = cam->WorldToScreen() * sticker.transform().WorldMatrix();
    const engine::Vec2 a =
        canvas->ScreenToCanvas(m.Apply({col->offset.x - col->size.x / 2, col->offset.y - col->size.y / 2}));
    const engine::Vec2 b =
        canvas->ScreenToCanvas(m.Apply({col->offset.x + col->size.x / 2, col->offset.y + col->size.y / 2}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Pet after pet put on with taps: each new sticker lands clear of every control, the first ones
// clear of each other too, and later ones never on a spot already taken.
TEST_P(ScreenLayout, NewStickersTakeSpotsClearOfTheControlsAndOfEachOther) {
    const Band band = GetParam();
    GameWorld g(OptionsFor(band));
    g.OpenMainGame();
    g.Seconds(1.5f);
    dressup::GameManager& gm = *dressup::GameManager::instance;
    gm.ChangeMenu(DM::Pet);
    g.Seconds(0.3f);
    constexpr int kClearOfEachOther = 6, kTaps = 25;
    std::vector<ui::Rect> placed;
    for (int n = 0; n < kTaps; ++n) {
        SCOPED_TRACE("sticker " + std::to_string(n + 1));
        const std::string item = "Item" + std::to_string(22001 + n % 6);
        const std::size_t before = gm.accessoryTransform->children().size();
        ASSERT_TRUE(g.Tap(item));
        g.Frames(2);
        if (gm.accessoryTransform->children().size() == before) break;  // the view holds no more
        engine::GameObject& sticker = *gm.accessoryTransform->children().back()->gameObject();
        const ui::Rect r = StickerRect(g, sticker);
        for (const ui::Rect& c : gm.ControlRects()) EXPECT_FALSE(Overlap(r, c)) << "under a control";
        for (const ui::Rect& p : placed) {
            if (n < kClearOfEachOther) {
                EXPECT_FALSE(Overlap(r, p)) << "on another sticker";
            }
            EXPECT_GT(std::hypot(r.center().x - p.center().x, r.center().y - p.center().y), 4.f)
                << "on a taken spot";
        }
        placed.push_back(r);
    }
    EXPECT_GE(placed.size(), std::size_t(kClearOfEachOther));
}

INSTANTIATE_TEST_SUITE_P(Bands, ScreenLayout,
                         testing::Values(Band{0, 0}, Band{0, 54}, Band{0, 90}, Band{40, 0}, Band{40, 54},
                                         Band{40, 90}, Band{80, 0}, Band{80, 54}, Band{80, 90}, Band{120, 0},
                                         Band{120, 54}, Band{120, 90}),
                         [](const testing::TestParamInfo<Band>& i) {
                             return "notch" + std::to_string(int(i.param.notch)) + "_banner" +
                                    std::to_string(i.param.bannerDp);
                         });

}  // namespace
