// Every text a player reads fits its box in every language of the table: each keyed label of each
// screen is laid out with the real fonts (the Japanese fallback included) in its own rectangle,
// once per locale, and the language dropdown's caption once per language name.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/device/localization.h"
#include "shell/locale_dropdown.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

std::string PathOf(engine::GameObject& go) {
    std::string path = go.name;
    for (engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

// One line per text that spills out of its rectangle, "<key> [<locale>] <w>x<h> in <w>x<h>: <path>",
// or that has characters its font cannot draw, "<key> [<locale>] <n> character(s) ...: <path>".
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
    auto check = [&](const std::string& what, engine::Vec2 size, const ui::Rect& box, engine::GameObject& go) {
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
            if (!loc.Has(t->localizationKey)) spills.push_back(t->localizationKey + ": not in the table: " + PathOf(*go));
            const ui::Rect box = ui::RectOf(*go);
            const std::string what = t->localizationKey + " [" + loc.locales()[std::size_t(l)].code + "]";
            check(what, t->LaidOutSize(box.width), box, *go);
            if (const int missing = t->MissingGlyphs(); missing != 0)
                spills.push_back(what + " " + std::to_string(missing) + " character(s) without a glyph: " + PathOf(*go));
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
            check("language name \"" + l.name + "\"", caption->LaidOutSize(box.width), box, *caption->gameObject());
            if (caption->MissingGlyphs() != 0) spills.push_back("language name \"" + l.name + "\" without a glyph");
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
    ASSERT_TRUE(loc->LoadFromText("key,en,id,ja\nOk,OK,Oke,はい\nSave,Save,Simpan pakaian ini sekarang,保存\n",
                                  "strings.csv"));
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
    EXPECT_TRUE(spills[0].starts_with("Save [id] 160x160 in 160x60")) << spills[0];  // three lines in a box for one
    EXPECT_TRUE(spills[0].ends_with("Canvas/SaveLabel")) << spills[0];
    EXPECT_EQ(spills[1], "Ok [ja] 2 character(s) without a glyph: Canvas/OkLabel");
}

}  // namespace
