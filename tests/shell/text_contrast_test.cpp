// Every text a player reads stands out from what is behind it: on each screen, with each popup
// panel open, in every language of the table, the frame is drawn once with every keyed label and
// once without them; the pixels a label changes are its glyphs, and against the frame without it
// at those pixels its colour must reach 4.5:1 (the WCAG level for body text) on nearly all of them,
// so a light stripe behind part of a word counts too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "shell/popup.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using testing_support::GameWorldOptions;

constexpr double kLeast = 4.5;
// Share of a label's glyph pixels that may fall short (the last antialiased rims of the glyphs).
constexpr double kShortShare = 0.05;

double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) {
    return 0.2126 * Channel(r) + 0.7152 * Channel(g) + 0.0722 * Channel(b);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name;
    for (engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// The keyed labels shown; with a popup open, only the popup's own (the screen behind is dimmed on
// purpose and takes no taps).
std::vector<ui::Text*> KeyedLabels(engine::World& world) {
    std::vector<ui::Text*> out;
    const engine::GameObject* popup = world.Find("PopupObject");  // only while it shows
    const auto inPopup = [&](const engine::GameObject& go) {
        for (const engine::Transform* t = &go.transform(); t; t = t->parent())
            if (t->gameObject() == popup) return true;
        return false;
    };
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& go) {
        if (!go.activeInHierarchy()) return;
        if (popup && !inPopup(go) && go.GetComponent<ui::Text>()) return;
        if (auto* t = go.GetComponent<ui::Text>();
            t && t->enabled() && t->localization && !t->localizationKey.empty() && !t->shownText().empty())
            out.push_back(t);
        for (engine::Transform* c : go.transform().children()) walk(*c->gameObject());
    };
    world.ForEachRoot(walk);
    return out;
}

// One line per label that does not reach the contrast, "<key> [<locale>] <ratio>:1 ...: <path>".
std::vector<std::string> LowContrast(GameWorld& g, const std::string& locale) {
    std::vector<std::string> low;
    g.Frames(1);
    render::RgbImage with, without;
    EXPECT_TRUE(g.frameCapture().Capture(with));
    const std::vector<ui::Text*> labels = KeyedLabels(g.world());
    std::vector<engine::Color> colours;
    for (ui::Text* t : labels) {
        colours.push_back(t->drawColor());
        t->SetEnabled(false);
    }
    g.Frames(1);
    EXPECT_TRUE(g.frameCapture().Capture(without));
    for (ui::Text* t : labels) t->SetEnabled(true);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        ui::Text& t = *labels[k];
        const ui::Canvas* canvas = t.gameObject()->GetComponentInParent<ui::Canvas>();
        if (!canvas) continue;
        const ui::Rect box = ui::RectOf(*t.gameObject());
        const engine::Vec2 a = canvas->CanvasToScreen({box.x, box.yMax()}),
                           b = canvas->CanvasToScreen({box.xMax(), box.y});
        const engine::Color c = colours[k];
        const double text = Luminance(c.r, c.g, c.b);
        std::vector<double> ratios;
        for (int y = std::max(0, int(a.y)); y < std::min(with.height, int(std::ceil(b.y))); ++y)
            for (int x = std::max(0, int(a.x)); x < std::min(with.width, int(std::ceil(b.x))); ++x) {
                const std::size_t i = (std::size_t(y) * std::size_t(with.width) + std::size_t(x)) * 3;
                int d = 0;
                for (int ch = 0; ch < 3; ++ch)
                    d = std::max(d, std::abs(int(with.rgb[i + ch]) - int(without.rgb[i + ch])));
                if (d < 24) continue;  // not a glyph pixel (or only its faint rim)
                const double behind =
                    Luminance(without.rgb[i] / 255.0, without.rgb[i + 1] / 255.0, without.rgb[i + 2] / 255.0);
                ratios.push_back(Contrast(text, behind));
            }
        std::ostringstream line;
        line << t.localizationKey << " [" << locale << "] ";
        if (ratios.empty()) {
            low.push_back(line.str() + "draws nothing: " + PathOf(*t.gameObject()));
            continue;
        }
        std::sort(ratios.begin(), ratios.end());
        const double worst = ratios[std::size_t(double(ratios.size()) * kShortShare)];
        if (worst < kLeast) {
            line.precision(2);
            line << std::fixed << worst << ":1: " << PathOf(*t.gameObject());
            low.push_back(line.str());
        }
    }
    return low;
}

GameWorldOptions Drawn() {
    GameWorldOptions o;
    o.draw = true;
    o.ads.fillProbability = 0;  // the banner's own texts are the ad network's, not the game's
    return o;
}

// Each screen on its own, then with each of its popup panels open.
void CheckScreen(GameWorld& g, const char* screen, std::initializer_list<shell::Popup::PopupState> panels,
                 const std::function<void()>& extra = {}) {
    for (const char* locale : {"en", "id", "ja"}) {
        SCOPED_TRACE(std::string(screen) + " [" + locale + "]");
        g.locales().Select(locale);
        g.Open(screen);
        g.Seconds(0.5f);
        if (extra) extra();
        std::vector<std::string> low = LowContrast(g, locale);
        shell::Popup* popup = g.world().FindObjectOfType<shell::Popup>(true);
        for (shell::Popup::PopupState panel : panels) {
            if (!popup) break;
            popup->popupState = panel;
            popup->OpenPopup();
            g.Frames(2);
            for (std::string& l : LowContrast(g, locale))
                low.push_back("panel " + std::to_string(panel) + ": " + l);
            popup->ClosePopup();
            g.Frames(1);
        }
        EXPECT_TRUE(low.empty()) << testing::PrintToString(low);
    }
}

using P = shell::Popup;

TEST(TextContrast, EveryKeyedLabelOfTheTitleReadsAgainstWhatIsBehindIt) {
    GameWorld g(Drawn());
    CheckScreen(g, "Title", {P::Setting, P::Quit});
}

TEST(TextContrast, EveryKeyedLabelOfCharacterSelectReadsAgainstWhatIsBehindIt) {
    GameWorld g(Drawn());
    CheckScreen(g, "CharacterSelect", {P::Setting, P::Quit, P::SkipTicket});
}

TEST(TextContrast, EveryKeyedLabelOfTheDressUpScreenReadsAgainstWhatIsBehindIt) {
    GameWorld g(Drawn());
    CheckScreen(g, "MainGame", {P::Home, P::Save, P::Setting, P::SkipTicket, P::GetItem});
    // The hair colours' panel, and the shuffle's options card.
    CheckScreen(g, "MainGame", {}, [&] {
        dressup::GameManager::instance->ChangeMenu(data::DataManager::Banghair);
        g.Seconds(0.3f);
        g.Tap("ShuffleOptionsButton");
    });
    // The name bubble of a menu cell held down (no sparkle under the finger to tell apart).
    CheckScreen(g, "MainGame", {}, [&] {
        g.dm().reduceMotion = 1;
        const auto cell = g.ScreenPointOf("Menu3");
        ASSERT_TRUE(cell);
        g.world().QueueInput({engine::InputEvent::Type::PointerUp, *cell});  // the last language's press
        g.Frames(1);
        g.world().QueueInput({engine::InputEvent::Type::PointerDown, *cell});
        g.Seconds(0.35f);
        ASSERT_TRUE(g.Visible("CategoryTip"));
    });
}

// A white label on a pink ribbon, the fault this test is for, is named with its ratio.
TEST(TextContrast, ALightLabelOnAPastelPictureIsNamed) {
    GameWorld g(Drawn());
    g.Open("Title");
    g.Seconds(0.5f);
    ui::Text* hint = nullptr;
    for (ui::Text* t : KeyedLabels(g.world()))
        if (t->localizationKey == "TapToStart") hint = t;
    ASSERT_TRUE(hint);
    hint->color = {1, 0.93f, 0.96f, 1};
    const std::vector<std::string> low = LowContrast(g, "en");
    ASSERT_EQ(low.size(), 1u) << testing::PrintToString(low);
    EXPECT_TRUE(low[0].starts_with("TapToStart [en] 1.")) << low[0];
}

}  // namespace
