/*
 * Checks the objects LayoutBuilder makes by their results: rectangles, survival across scene
 * loads, shown text and reaction to taps. The tests build under a panel or canvas in a test world,
 * then read the components back from the returned object or pointer. Control tests also step the
 * world and send taps at screen points converted from canvas units. Rectangles are written as x,
 * y, width, height with y pointing up, so a top edge is y plus height.
 */
#include "platform/ui/layout_builder.h"

#include <gtest/gtest.h>

#include "platform/device/localization.h"
#include "ui_test_world.h"

namespace ui {
namespace {

using test::ExpectRect;

TEST(LayoutBuilderPlacing, ElementsStandWhereTheirShapeSays) {
    test::UiWorld ui;
    LayoutBuilder b(ui.world);
    // A 400 x 200 panel with its bottom-left corner at (100, 50).
    engine::GameObject* panel = ui.Box("Panel", 100, 50, 400, 200);
    struct Case {
        const char* what;
        engine::GameObject* go;
        Rect want;
    };
    // Pinned takes anchor, pivot, offset and size. In the first case the panel's top right is
    // (500, 250), the offset moves the pivot to (490, 245), and taking off 50 x 30 leaves (440,
    // 215). Stretched takes its margins as left, bottom, right, top: 400 - 10 - 30 = 360 wide and
    // 200 - 20 - 40 = 140 high.
    const Case cases[] = {
        {"pinned to the top right by its own top right",
         b.Pinned("Corner", panel, {1, 1}, {1, 1}, {-10, -5}, {50, 30}),
         {440, 215, 50, 30}},
        {"pinned by its centre below the top middle",
         b.Pinned("Part", panel, {0.5f, 1}, {0.5f, 0.5f}, {0, -40}, {80, 20}),
         {260, 200, 80, 20}},
        {"stretched with margins", b.Stretched("Inner", panel, 10, 20, 30, 40), {110, 70, 360, 140}},
        {"top strip", b.Strip("Bar", panel, Edge::Top, 60), {100, 190, 400, 60}},
        {"bottom strip", b.Strip("Line", panel, Edge::Bottom, 3), {100, 50, 400, 3}},
        {"left strip", b.Strip("Fill", panel, Edge::Left, 120), {100, 50, 120, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.go->transform().parent(), &panel->transform());
        ExpectRect(c.go->GetComponent<RectTransform>()->rect(), c.want);
    }
}

TEST(LayoutBuilderPlacing, AStripKeepsItsThicknessWhenTheParentGrows) {
    test::UiWorld ui;
    LayoutBuilder b(ui.world);
    engine::GameObject* panel = ui.Box("Panel", 0, 0, 300, 100);
    auto* bar = b.Strip("Bar", panel, Edge::Top, 40)->GetComponent<RectTransform>();
    panel->GetComponent<RectTransform>()->sizeDelta = {600, 500};
    // The panel grows from its bottom-left corner, so its top is now at 500 and the strip starts
    // at 500 - 40 = 460. The width follows the parent, while the thickness stays 40.
    ExpectRect(bar->rect(), {0, 460, 600, 40});
}

TEST(LayoutBuilderRoots, AnOverlayOutlivesTheScreenItWasMadeOn) {
    engine::World world;
    // A Ref tests false once its object is destroyed, so both can still be asked after the scene
    // that made them is gone.
    engine::Ref<engine::GameObject> overlay, screen;
    world.RegisterScene("Screen", [&](engine::Scene&) {
        const LayoutBuilder b(world);
        overlay = b.OverlayCanvas("Overlay", 31000);
        screen = b.Canvas("Canvas", 5);
    });
    world.RegisterScene("Next", [](engine::Scene&) {});
    ASSERT_TRUE(world.LoadSceneNow("Screen"));
    // Without this check the last expectation would also pass if the canvas had never been made.
    ASSERT_TRUE(overlay && screen);
    EXPECT_EQ(overlay->GetComponent<Canvas>()->sortingOrder, 31000);
    EXPECT_EQ(screen->GetComponent<Canvas>()->sortingOrder, 5);
    ASSERT_TRUE(world.LoadSceneNow("Next"));
    EXPECT_TRUE(overlay);
    EXPECT_FALSE(screen);
}

TEST(LayoutBuilderText, ReadsTheTableOrShowsTheKey) {
    auto table = std::make_shared<Localization>();
    ASSERT_TRUE(table->LoadFromText("key,en,id\nSave,Save it,Simpan\n", "strings.csv"));
    test::UiWorld ui;
    struct Case {
        const char* what;
        std::shared_ptr<const Localization> table;
        const char* key;
        const char* shown;
        bool followsTable;
    };
    const Case cases[] = {
        {"a key of the table", table, "Save", "Save it", true},
        {"no table: the key is the text", nullptr, "Save", "Save", false},
        {"an empty key: the text is set later", table, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is handed over at construction, so each case needs its own builder.
        LayoutBuilder b(ui.world, c.table);
        ui::Text* t =
            b.Label(ui.canvasGo, "Label", c.key, {.size = 30, .colour = {1, 0, 0, 1}, .bold = true});
        EXPECT_EQ(t->shownText(), c.shown);
        // A label is tied to the table only when there is both a table and a key; otherwise its
        // pointer stays null.
        EXPECT_EQ(t->localization != nullptr, c.followsTable);
        EXPECT_EQ(t->fontSize, 30);
        EXPECT_EQ(t->font, kBoldFont);
        EXPECT_EQ(t->color.g, 0);
        // Stretched over its parent.
        ExpectRect(t->GetComponent<RectTransform>()->rect(), ui.canvas->rect());
    }
    // Set from the table, a label follows a change of language.
    LayoutBuilder b(ui.world, table);
    ui::Text* t = b.Text(ui.world.CreateObject("Plain", &ui.canvasGo->transform()), "Save", {});
    // The label shares this table rather than holding a copy, so selecting a language after the
    // label was made still changes what it shows.
    table->Select("id");
    EXPECT_EQ(t->shownText(), "Simpan");
    EXPECT_EQ(t->font, kDefaultFont);
}

TEST(LayoutBuilderControls, APictureToggleShowsItsOnLookOnlyWhileOn) {
    test::UiWorld ui;
    LayoutBuilder b(ui.world);
    engine::GameObject* go = ui.Box("Switch", 100, 100, 100, 60);
    Toggle* toggle = b.PictureToggle(go, "off", "on");
    engine::GameObject* onLook = go->FindChild("On");
    ASSERT_NE(onLook, nullptr);
    // The toggle's own picture takes the tap; the look over it lets it through.
    EXPECT_TRUE(go->GetComponent<Image>()->raycastTarget);
    EXPECT_FALSE(onLook->GetComponent<Image>()->raycastTarget);
    bool told = false;
    // Stores the value passed in, so true shows both that the listener ran and that it was told
    // "on".
    toggle->onValueChanged.AddListener([&](bool on) { told = on; });
    ui.world.Step();
    EXPECT_FALSE(onLook->GetComponent<Image>()->enabled());
    // The middle of the switch, which spans 100..200 by 100..160 canvas units.
    ui.Tap(ui.Screen(150, 130));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(told);
    EXPECT_TRUE(onLook->GetComponent<Image>()->enabled());
}

TEST(LayoutBuilderControls, APictureButtonCallsItsHandler) {
    test::UiWorld ui;
    LayoutBuilder b(ui.world);
    Button* button = b.PictureButton("Save", ui.canvasGo, {0, 0}, {0, 0}, {20, 20}, {112, 118}, "");
    int clicks = 0;
    b.ButtonOn(ui.Box("Other", 400, 400, 50, 50), [&] { ++clicks; });
    // The two handlers add different amounts, so the total of 11 means one call of each; a tap
    // reaching the wrong button would give another sum.
    button->onClick.AddListener([&] { clicks += 10; });
    // Without resources (or with an empty name) a picture has no sprite, and still takes taps.
    EXPECT_EQ(button->GetComponent<Image>()->sprite, nullptr);
    ui.world.Step();
    // Inside the picture button, which spans 20..132 by 20..138 from the canvas's bottom-left
    // corner; the next tap falls inside the 50 x 50 box at (400, 400).
    ui.Tap(ui.Screen(60, 60));
    ui.Tap(ui.Screen(420, 420));
    EXPECT_EQ(clicks, 11);
}

}  // namespace
}  // namespace ui
