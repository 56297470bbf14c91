// The top bar moves down under a notch and again when the banner arrives; whatever the two add up
// to, the hair-colour panel and the character (with its tallest look) stay clear of it, and a tap
// on a swatch reaches the swatch.
#include "dressup/play_area_fit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "character/equip_character.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "dressup/main_game_layout.h"
#include "platform/render/camera.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/case_name.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using testing_support::GameWorldOptions;
using DM = data::DataManager;

struct Band {
    float notch;   // the unsafe band at the top, pixels
    int bannerDp;  // 0: no banner ever loads
};
void PrintTo(const Band& b, std::ostream* os) {
    *os << "notch " << b.notch << " px, banner " << b.bannerDp << " dp";
}

class PlayAreaFitting : public testing::TestWithParam<Band> {};

// The topmost screen row that the character draws on, with the given look.
float CharacterTop(GameWorld& g) {
    auto* character = dressup::GameManager::instance->equipCharacter;
    auto* view = character->GetComponent<skeleton::SkeletonAnimation>();
    auto* cam = g.world().FindObjectOfType<render::Camera>();
    const float k = 1.f / view->pixelsPerUnit;
    const engine::Affine2 m =
        cam->WorldToScreen() * character->transform().WorldMatrix() * engine::Affine2{k, 0, 0, k, 0, 0};
    skeleton::DrawList list;
    view->skeleton().UpdateWorldTransform();
    skeleton::BuildDrawList(view->skeleton(), m, list);
    float top = 1e9f;
    for (const SDL_Vertex& v : list.vertices) top = std::min(top, v.position.y);
    return top;
}

TEST_P(PlayAreaFitting, ThePanelAndTheCharacterStayClearOfTheTopBar) {
    const Band b = GetParam();
    GameWorldOptions o;
    o.safeTop = b.notch;
    o.ads.bannerHeightDp = b.bannerDp;
    if (b.bannerDp == 0) o.ads.fillProbability = 0;
    GameWorld g(o);
    // The tallest look of the pack: bunny ears over buns.
    g.prefs().SetInt("item_20007", 1);
    g.prefs().SetInt("item_8004", 1);
    g.prefs().SetString("0_20000", "20007");
    g.prefs().SetString("0_8000", "8004|3");
    g.OpenMainGame();
    g.Seconds(1.5f);
    ASSERT_EQ(g.ads().isBannerAdLoaded, b.bannerDp > 0);
    dressup::GameManager& gm = *dressup::GameManager::instance;
    gm.ChangeMenu(DM::Banghair);
    g.Seconds(0.2f);

    auto* fit = g.world().FindObjectOfType<dressup::PlayAreaFit>();
    ASSERT_TRUE(fit);
    const float clear = fit->ClearLine();  // canvas units, y up
    const ui::Rect panel = ui::RectOf(*gm.sideUITransform->gameObject());
    EXPECT_LE(panel.yMax(), clear + 0.01f);
    // Every swatch and the check box are inside the panel, big enough to hit (smaller, and in
    // four columns, only when the bar leaves little room).
    for (const char* name : {"HairColor1", "HairColor4", "HairColor8", "HairAllToggle"}) {
        const ui::Rect r = ui::RectOf(*g.world().Find(name));
        EXPECT_GE(r.y, panel.y) << name;
        EXPECT_LE(r.yMax(), panel.yMax()) << name;
        EXPECT_GE(std::min(r.width, r.height), 32.f) << name;
    }
    // The character, drawn with its tallest look, ends below the bar; its feet stay on the menu.
    const float clearOnScreen = 1280 - clear;
    EXPECT_GE(CharacterTop(g), clearOnScreen);
    const engine::Vec2 foot =
        gm.coordiViewTransform->WorldMatrix().Apply({0, dressup::MainGameFrame::kViewAreaMin.y});
    EXPECT_NEAR(foot.y, dressup::MainGameFrame::kViewPosition.y + dressup::MainGameFrame::kViewAreaMin.y,
                1e-4);

    // A tap on colour 1 is a tap on colour 1, not on a control of the bar.
    ASSERT_TRUE(g.Tap("HairColor1"));
    g.Frames(2);
    EXPECT_FALSE(g.dm().isPopup);
    EXPECT_EQ(gm.equipState[DM::Banghair].hairColor, 1);
}

INSTANTIATE_TEST_SUITE_P(Bands, PlayAreaFitting,
                         testing::Values(Band{0, 0}, Band{0, 54}, Band{76, 54}, Band{80, 54}, Band{120, 90},
                                         Band{200, 90}),
                         testing_support::PrintedName());

// With room to spare nothing is scaled, and the screen looks as laid out.
TEST(PlayAreaFit, WithoutNotchOrBannerTheViewKeepsItsSize) {
    GameWorldOptions o;
    o.ads.fillProbability = 0;
    GameWorld g(o);
    g.OpenMainGame();
    g.Seconds(1.5f);
    dressup::GameManager& gm = *dressup::GameManager::instance;
    EXPECT_EQ(gm.coordiViewTransform->localScale.x, 1.f);
    EXPECT_EQ(gm.coordiViewTransform->localPosition, dressup::MainGameFrame::kViewPosition);
    EXPECT_EQ(gm.sideUITransform->sizeDelta.y, 508);
}

// The banner arriving while the grid is hidden: the view is fitted and keeps its hidden offset.
TEST(PlayAreaFit, ALateBannerKeepsTheHideOffset) {
    GameWorldOptions o;
    o.ads.loadSeconds = 1;
    GameWorld g(o);
    g.OpenMainGame();
    dressup::GameManager& gm = *dressup::GameManager::instance;
    gm.SetHideToggle(true);
    g.Seconds(1.5f);
    ASSERT_TRUE(g.ads().isBannerAdLoaded);
    // Hidden, the view was fitted again with its feet where the hide took them.
    const float hiddenScale = gm.coordiViewTransform->localScale.x;
    EXPECT_NEAR(
        gm.coordiViewTransform->localPosition.y + hiddenScale * dressup::MainGameFrame::kViewAreaMin.y,
        -6.4f + dressup::PlayAreaFit::kHiddenFootY / 100, 1e-3);
    gm.SetHideToggle(false);
    g.Seconds(0.3f);
    const float s = gm.coordiViewTransform->localScale.x;
    ASSERT_LT(s, 1.f);
    const auto& F = dressup::MainGameFrame::kViewPosition;
    EXPECT_NEAR(gm.coordiViewTransform->localPosition.y,
                F.y + (1 - s) * dressup::MainGameFrame::kViewAreaMin.y, 1e-4);
}

// The grid hidden, the view grows into the room it leaves, but never so far that a sticker near
// its side leaves the screen.
TEST(PlayAreaFit, TheGrownViewKeepsEveryStickerOnTheScreen) {
    for (float x : {0.f, 1.25f, 2.6f, 3.1f}) {
        SCOPED_TRACE(x);
        GameWorldOptions o;
        o.ads.fillProbability = 0;
        GameWorld g(o);
        g.OpenMainGame();
        dressup::GameManager& gm = *dressup::GameManager::instance;
        if (x > 0) gm.PlaceSticker(g.dm().equipCode[DM::Pet] + 1, x, 1.0f);
        gm.SetHideToggle(true);
        g.Seconds(0.3f);
        const float s = gm.coordiViewTransform->localScale.x;
        EXPECT_GE(s, x == 0 ? 1.4f : 1.f);  // without a sticker nothing holds it back
        for (engine::Transform* t : gm.accessoryTransform->children())
            EXPECT_LE(t->position().x + 0.5f * s, 3.6f + 1e-3f);
    }
}

}  // namespace
