// Every text a player reads fits its box in every language of the table: each keyed label of each
// screen is laid out with the real fonts (the Japanese fallback included) in its own rectangle,
// once per locale, and the language dropdown's caption once per language name. Where a text wraps,
// it wraps only where its language lets a line end (never inside a Japanese word, never before
// "。" or a small kana), and a button's label stays on one line.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/device/localization.h"
#include "platform/ui/line_break.h"
#include "shell/locale_dropdown.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

std::string PathOf(engine::GameObject& go) {
    std::string path = go.name;
    for (engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

char32_t DecodeAt(const std::string& s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra ? c & (0x3F >> extra) : c;
    for (int k = 1; k <= extra && i + std::size_t(k) < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
    i += std::size_t(extra) + 1;
    return cp;
}
char32_t LastOf(const std::string& s) {
    std::size_t at = s.size();
    while (at > 0 && (static_cast<unsigned char>(s[at - 1]) & 0xC0) == 0x80) --at;
    if (at > 0) --at;
    return s.empty() ? 0 : DecodeAt(s, at);
}

// The places the drawn lines break `shown` where its language does not allow a line to end,
// each as "<end of a line>/<start of the next>".
std::vector<std::string> BadBreaks(const std::string& shown, const std::vector<std::string>& lines) {
    std::vector<std::string> bad;
    std::size_t at = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) {
            const std::size_t gap = at;
            while (at < shown.size() && (shown[at] == ' ' || shown[at] == '\n')) ++at;
            std::size_t next = at;
            const char32_t first = next < shown.size() ? DecodeAt(shown, next) : 0;
            if (at == gap && !lines[l - 1].empty() && !ui::MayBreakBetween(LastOf(lines[l - 1]), first))
                bad.push_back(lines[l - 1] + "/" + lines[l]);
        }
        at += lines[l].size();
    }
    return bad;
}

bool OnAButton(engine::GameObject& go) {
    int up = 0;
    for (engine::GameObject* o = &go; o && up < 3;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr, ++up)
        if (o->GetComponent<ui::Button>()) return true;
    return false;
}

// One line per text that spills out of its rectangle, "<key> [<locale>] <w>x<h> in <w>x<h>: <path>",
// or that has characters its font cannot draw, "<key> [<locale>] <n> character(s) ...: <path>", or
// that wraps where it may not, "<key> [<locale>] breaks inside a word ..." and "... wraps on its button".
std::vector<std::string> TextsThatDoNotFit(engine::World& world, ui::Localization& loc) {
    std::vector<std::string> spills;
    std::vector<std::pair<ui::Text*, engine::GameObject*>> texts;
    std::vector<shell::LocaleDropdown*> captions;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& go) {
        if (auto* t = go.GetComponent<ui::Text>(); t && t->localization && !t->localizationKey.empty())
            texts.emplace_back(t, &go);
        if (auto* d = go.GetComponent<shell::LocaleDropdown>()) captions.push_back(d);
        for (engine::Transform* c : go.transform().children()) walk(*c->gameObject());
    };
    world.ForEachRoot(walk);
    auto check = [&](const std::string& what, engine::Vec2 size, const ui::Rect& box,
                     engine::GameObject& go) {
        constexpr float kSlack = 0.5f;  // rounding of the glyph texture
        if (size.x <= box.width + kSlack && size.y <= box.height + kSlack) return;
        std::ostringstream line;
        line << what << " " << size.x << "x" << size.y << " in " << box.width << "x" << box.height << ": "
             << PathOf(go);
        spills.push_back(line.str());
    };
    const int was = loc.selectedIndex();
    for (int l = 0; l < int(loc.locales().size()); ++l) {
        loc.SelectIndex(l);
        for (auto [t, go] : texts) {
            // A label that names the categories shows each of them in turn.
            std::vector<std::string> keys{t->localizationKey};
            if (t->localizationKey.starts_with("Category_")) {
                keys.clear();
                for (int c = 1; c <= 24; ++c) keys.push_back("Category_" + std::to_string(c));
            }
            const std::string held = t->localizationKey;
            for (const std::string& key : keys) {
                t->localizationKey = key;
                if (!loc.Has(t->localizationKey))
                    spills.push_back(t->localizationKey + ": not in the table: " + PathOf(*go));
                const ui::Rect box = ui::RectOf(*go);
                const std::string what = t->localizationKey + " [" + loc.locales()[std::size_t(l)].code + "]";
                check(what, t->LaidOutSize(box.width), box, *go);
                const ui::Text::Lines laid = t->LayOutLines(box.width);
                for (const std::string& b : BadBreaks(t->shownText(), laid.lines))
                    spills.push_back(what + " breaks inside a word, \"" + b + "\": " + PathOf(*go));
                if (laid.lines.size() > 1 && OnAButton(*go))
                    spills.push_back(what + " wraps on its button: " + PathOf(*go));
                if (const int missing = t->MissingGlyphs(); missing != 0)
                    spills.push_back(what + " " + std::to_string(missing) +
                                     " character(s) without a glyph: " + PathOf(*go));
            }
            t->localizationKey = held;
        }
    }
    loc.SelectIndex(was);
    for (shell::LocaleDropdown* d : captions) {
        ui::Text* caption = d->textLabel.get();
        if (!caption) continue;
        const std::string text = caption->text;
        const int size = caption->fontSize;
        for (const ui::Locale& l : loc.locales()) {
            caption->text = l.name;
            caption->fontSize = shell::LocaleDropdown::FontSizeFor(l.name);
            const ui::Rect box = ui::RectOf(*caption->gameObject());
            check("language name \"" + l.name + "\"", caption->LaidOutSize(box.width), box,
                  *caption->gameObject());
            if (caption->MissingGlyphs() != 0)
                spills.push_back("language name \"" + l.name + "\" without a glyph");
        }
        caption->text = text;
        caption->fontSize = size;
    }
    return spills;
}

TEST(TextFit, EveryTextOfTheDemoPackFitsItsBoxInEveryLanguage) {
    GameWorld g;
    for (const char* screen : {"Title", "CharacterSelect", "MainGame"}) {
        SCOPED_TRACE(screen);
        g.Open(screen);
        const std::vector<std::string> spills = TextsThatDoNotFit(g.world(), g.locales());
        EXPECT_TRUE(spills.empty()) << testing::PrintToString(spills);
    }
}

// A label box too narrow for its Indonesian text, and a label without the fallback font for its
// Japanese: exactly those two are named.
TEST(TextFit, ATextThatSpillsOutOfItsBoxIsNamed) {
    render::Resources resources(DRESSUP_ASSETS_DIR, nullptr);
    engine::World world({.resources = &resources, .prefs = nullptr, .presenter = nullptr, .clock = nullptr});
    auto loc = std::make_shared<ui::Localization>();
    ASSERT_TRUE(loc->LoadFromText(
        "key,en,id,ja\nOk,OK,Oke,はい\nSave,Save,Simpan pakaian ini sekarang,保存\n", "strings.csv"));
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    for (const char* key : {"Ok", "Save"}) {
        engine::GameObject* go = world.CreateObject(std::string(key) + "Label", &canvas->transform());
        auto* rt = go->AddComponent<ui::RectTransform>();
        rt->sizeDelta = {160, 60};
        auto* t = go->AddComponent<ui::Text>();
        t->fontSize = 34;
        t->localization = loc;
        t->localizationKey = key;
        if (key == std::string("Ok")) t->fallbackFont.clear();
    }
    const std::vector<std::string> spills = TextsThatDoNotFit(world, *loc);
    ASSERT_EQ(spills.size(), 2u) << testing::PrintToString(spills);
    EXPECT_TRUE(spills[0].starts_with("Save [id] ")) << spills[0];
    EXPECT_NE(spills[0].find("x160 in 160x60"), std::string::npos)
        << spills[0];  // three lines in a box for one
    EXPECT_TRUE(spills[0].ends_with("Canvas/SaveLabel")) << spills[0];
    EXPECT_EQ(spills[1], "Ok [ja] 2 character(s) without a glyph: Canvas/OkLabel");
}

// A Japanese label whose box is too narrow for its katakana word, and a button whose label needs
// two lines: both are named, the word with the place it was cut.
TEST(TextFit, AWordCutByANarrowBoxAndAWrappedButtonLabelAreNamed) {
    render::Resources resources(DRESSUP_ASSETS_DIR, nullptr);
    engine::World world({.resources = &resources, .prefs = nullptr, .presenter = nullptr, .clock = nullptr});
    auto loc = std::make_shared<ui::Localization>();
    ASSERT_TRUE(loc->LoadFromText("key,ja\nNew,新しいアイテム\nLeave,保存せずに戻る\n", "strings.csv"));
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    const auto label = [&](const char* key, engine::GameObject* parent, engine::Vec2 size) {
        engine::GameObject* go = world.CreateObject(std::string(key) + "Label", &parent->transform());
        go->AddComponent<ui::RectTransform>()->sizeDelta = size;
        auto* t = go->AddComponent<ui::Text>();
        t->fontSize = 30;
        t->localization = loc;
        t->localizationKey = key;
    };
    label("New", canvas, {100, 400});  // room for many lines, but "アイテム" is four characters wide
    engine::GameObject* button = world.CreateObject("LeaveButton", &canvas->transform());
    button->AddComponent<ui::RectTransform>()->sizeDelta = {150, 200};
    button->AddComponent<ui::Button>();
    label("Leave", button, {150, 200});
    const std::vector<std::string> spills = TextsThatDoNotFit(world, *loc);
    ASSERT_EQ(spills.size(), 2u) << testing::PrintToString(spills);
    EXPECT_EQ(spills[0], "New [ja] breaks inside a word, \"アイテ/ム\": Canvas/NewLabel");
    EXPECT_EQ(spills[1], "Leave [ja] wraps on its button: Canvas/LeaveButton/LeaveLabel");
}

}  // namespace
