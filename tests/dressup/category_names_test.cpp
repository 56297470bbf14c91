// The categories by name: the header over the grid follows the category shown in every language, a
// press held on any menu cell shows that cell's name above it until the finger lifts (a tap or a
// slide shows nothing, and the long press still locks at its own time), and no two menu icons of
// the demo pack look alike.
#include "dressup/category_names.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dressup/game_manager.h"
#include "dressup/stylist_tools.h"
#include "platform/device/localization.h"
#include "platform/render/sprite_archive.h"
#include "platform/render/texture_file.h"
#include "platform/ui/text.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using Type = engine::InputEvent::Type;

dressup::CategoryNames& Names(GameWorld& g) {
    return *g.world().FindObjectOfType<dressup::CategoryNames>(true);
}
std::string Header(GameWorld& g) { return Names(g).header->shownText(); }

TEST(CategoryNames, TheHeaderNamesTheCategoryShownInEveryLanguage) {
    GameWorld g;
    g.OpenMainGame();
    EXPECT_EQ(Header(g), "Skin");  // the screen opens on category 1
    for (const char* locale : {"en", "id", "ja"}) {
        SCOPED_TRACE(locale);
        g.locales().Select(locale);
        for (int c = 1; c <= 24; ++c) {
            dressup::GameManager::instance->ChangeMenu(c);
            g.Frames(1);
            EXPECT_EQ(Header(g), g.locales().Get("Category_" + std::to_string(c))) << c;
        }
    }
    // And through a tap on a menu cell.
    g.locales().Select("en");
    dressup::GameManager::instance->ChangeMenu(1);
    g.Frames(1);
    ASSERT_TRUE(g.Tap("Menu3"));
    g.Frames(1);
    EXPECT_EQ(Header(g), "Eyes");
}

struct Hold {
    const char* what;
    float seconds;     // how long the finger stays down
    float slide;       // how far it moves meanwhile, frame pixels
    int tipWhileHeld;  // the category the bubble names just before the finger lifts (-1 none)
    bool locked;       // the category ends up locked
};
void PrintTo(const Hold& h, std::ostream* os) { *os << h.what; }

class CategoryTip : public testing::TestWithParam<Hold> {};

TEST_P(CategoryTip, ShowsWhileAHeldPressLasts) {
    const Hold h = GetParam();
    GameWorld g;
    g.OpenMainGame();
    const auto at = g.ScreenPointOf("Menu4");
    ASSERT_TRUE(at);
    g.world().QueueInput({Type::PointerDown, *at});
    g.Frames(1);
    const int frames = int(h.seconds * 60 + 0.5f);
    for (int f = 1; f < frames; ++f) {
        if (h.slide > 0)
            g.world().QueueInput({Type::PointerMove, {at->x + h.slide * float(f) / float(frames), at->y}});
        g.Frames(1);
    }
    EXPECT_EQ(Names(g).tipCategory(), h.tipWhileHeld);
    if (h.tipWhileHeld > 0) {
        EXPECT_TRUE(g.Visible("CategoryTip"));
        EXPECT_EQ(Names(g).tipText->shownText(), "Mouth");
        // Above the cell it names, inside the screen.
        const ui::Rect tip = ui::RectOf(*g.world().Find("CategoryTip"));
        const ui::Rect cell = ui::RectOf(*g.world().Find("Menu4"));
        EXPECT_GE(tip.y, cell.yMax());
        EXPECT_GE(tip.x, 0);
        EXPECT_LE(tip.xMax(), 720);
    }
    g.world().QueueInput({Type::PointerUp, {at->x + h.slide, at->y}});
    g.Frames(2);
    EXPECT_EQ(Names(g).tipCategory(), -1);
    EXPECT_FALSE(g.Visible("CategoryTip"));
    auto* tools = g.world().FindObjectOfType<dressup::StylistTools>(true);
    EXPECT_EQ(tools->locked(4), h.locked);
}

INSTANTIATE_TEST_SUITE_P(Presses, CategoryTip,
                         testing::Values(Hold{"a tap", 0.05f, 0, -1, false},
                                         Hold{"held 0.4 s", 0.4f, 0, 4, false},
                                         Hold{"held 0.8 s, which also locks", 0.8f, 0, 4, true},
                                         Hold{"held while the menu slides", 0.4f, 80, -1, false}),
                         [](const testing::TestParamInfo<Hold>& i) {
                             std::string n;
                             for (const char* c = i.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                             return n;
                         });

// An icon cut into 8 x 8 blocks, each block's mean colour over white (what the cell shows).
using Thumb = std::array<std::array<float, 3>, 64>;
Thumb ThumbOf(const render::TexImage& img) {
    Thumb t{};
    std::array<int, 64> n{};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4;
            const int b = (y * 8 / img.height) * 8 + x * 8 / img.width;
            const float a = float(img.rgba[i + 3]) / 255;
            for (int k = 0; k < 3; ++k)
                t[std::size_t(b)][std::size_t(k)] += float(img.rgba[i + std::size_t(k)]) + (1 - a) * 255;
            ++n[std::size_t(b)];
        }
    for (std::size_t b = 0; b < 64; ++b)
        for (float& v : t[b]) v /= float(std::max(1, n[b]));
    return t;
}

// Mean over the blocks of the largest channel difference, 0 to 255.
float Distance(const Thumb& a, const Thumb& b) {
    float sum = 0;
    for (std::size_t i = 0; i < 64; ++i) {
        float d = 0;
        for (std::size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(a[i][k] - b[i][k]));
        sum += d;
    }
    return sum / 64;
}

TEST(CategoryIcons, NoTwoMenuIconsOfTheDemoPackLookAlike) {
    std::string error;
    const auto pack = render::SpriteArchive::OpenPack(DRESSUP_ASSETS_DIR, &error);
    ASSERT_TRUE(pack) << error;
    std::vector<Thumb> thumbs;
    for (int c = 1; c <= 24; ++c) {
        const std::string name = "Sprites/UI/menu_off_" + std::to_string(c);
        const render::SpriteArchive::Entry* e = pack->Find(name);
        ASSERT_TRUE(e) << name;
        std::string scratch;
        std::string_view bytes;
        ASSERT_TRUE(pack->Bytes(*e, bytes, scratch, &error)) << error;
        render::TexImage img;
        ASSERT_TRUE(render::ReadTexFile(bytes.data(), bytes.size(), img, &error)) << name << ": " << error;
        thumbs.push_back(ThumbOf(img));
    }
    // Every icon shares the cell's disc, so even unlike glyphs (a brow, a mouth: two curves) come out
    // about 4 apart; the two smileys the cheeks and the face stickers once were measured 2.2.
    constexpr float kApart = 3.5f;
    for (std::size_t a = 0; a < thumbs.size(); ++a)
        for (std::size_t b = a + 1; b < thumbs.size(); ++b)
            EXPECT_GE(Distance(thumbs[a], thumbs[b]), kApart) << "categories " << a + 1 << " and " << b + 1;
}

}  // namespace
