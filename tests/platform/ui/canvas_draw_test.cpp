#include <gtest/gtest.h>

#include "ui_frame.h"

namespace ui {
namespace {

using engine::GameObject;

class CanvasFrame : public test::UiFrame {
  protected:
    void ExpectColor(int x, int y, int r, int g, int b) const {
        const unsigned char* p = Px(x, y);
        EXPECT_NEAR(p[0], r, 3) << "at " << x << "," << y;
        EXPECT_NEAR(p[1], g, 3) << "at " << x << "," << y;
        EXPECT_NEAR(p[2], b, 3) << "at " << x << "," << y;
    }
    // A 4 x 2 picture: left half blue, right half green, dropped into the pack as a PNG.
    render::SpriteHandle TwoTone() {
        std::filesystem::create_directories(pack / "Sprites");
        std::vector<unsigned char> px;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool left = x < 2;
                px.insert(px.end(), {0, static_cast<unsigned char>(left ? 0 : 200),
                                     static_cast<unsigned char>(left ? 200 : 0), 255});
            }
        EXPECT_TRUE(render::WritePng((pack / "Sprites" / "two_tone.png").string(), px.data(), 4, 2));
        return resources->LoadSprite("Sprites/two_tone");
    }
};

TEST_F(CanvasFrame, LaterSiblingsAndChildrenDrawOnTop) {
    GameObject* a = ui->Box("A", 100, 100, 300, 300);
    a->AddComponent<Image>()->color = {1, 0, 0, 1};
    GameObject* child = ui->Box("Child", 50, 50, 50, 50, a);  // screen x 150..200, y 1080..1130
    child->AddComponent<Image>()->color = {0, 0, 1, 1};
    GameObject* b = ui->Box("B", 300, 100, 300, 300);
    b->AddComponent<Image>()->color = {0, 1, 0, 0.5f};  // half-transparent over A's right part
    Draw();
    ExpectColor(200, 1000, 255, 0, 0);      // A alone
    ExpectColor(175, 1105, 0, 0, 255);      // its child over it
    ExpectColor(350, 1000, 128, 128, 0);    // B blended over A
    ExpectColor(500, 1000, 128, 255, 128);  // B over the white page
    ExpectColor(50, 50, 255, 255, 255);
}

TEST_F(CanvasFrame, ImageStretchesOrKeepsTheSpriteShape) {
    render::SpriteHandle sprite = TwoTone();
    ASSERT_TRUE(sprite);
    GameObject* stretched = ui->Box("Stretched", 100, 800, 200, 200);  // screen y 280..480
    stretched->AddComponent<Image>()->sprite = sprite;
    GameObject* kept = ui->Box("Kept", 400, 800, 200, 200);
    auto* keptImage = kept->AddComponent<Image>();
    keptImage->sprite = sprite;
    keptImage->preserveAspect = true;  // 2:1 in a square: 200 x 100, centred
    keptImage->color = {1, 1, 1, 1};
    Draw();
    ExpectColor(140, 300, 0, 0, 200);
    ExpectColor(260, 460, 0, 200, 0);
    ExpectColor(500, 300, 255, 255, 255);  // letterbox above
    ExpectColor(440, 380, 0, 0, 200);
    ExpectColor(560, 380, 0, 200, 0);
    ExpectColor(500, 460, 255, 255, 255);  // letterbox below

    keptImage->SetNativeSize();
    EXPECT_FLOAT_EQ(RectOf(*kept).width, 4);
    EXPECT_FLOAT_EQ(RectOf(*kept).height, 2);
}

TEST_F(CanvasFrame, ListClipsItsCellsToTheViewport) {
    // Viewport x 100..600, canvas y 300..800 (screen 480..980); red rows 100 high.
    GameObject* listGo = ui->Box("List", 100, 300, 500, 500);
    auto* list = listGo->AddComponent<ListView>();
    GameObject* row = ui->world.CreateObject("Row", &listGo->transform());
    row->SetActive(false);
    auto* rt = row->AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {-20, 100};  // 10 units short of each side
    row->AddComponent<Image>()->color = {1, 0, 0, 1};
    list->spacing = 20;
    list->AddTemplate(row);
    list->InitListView(50, "Row", nullptr);
    list->SetScrollPosition(60);  // row 0 sticks 60 units out above the viewport
    Draw();
    ExpectColor(300, 470, 255, 255, 255);  // above the viewport: clipped
    ExpectColor(300, 485, 255, 0, 0);      // just inside
    ExpectColor(105, 500, 255, 255, 255);  // the row's side margin
    ExpectColor(300, 500, 255, 0, 0);
    ExpectColor(300, 530, 255, 255, 255);  // the gap after row 0 (40..60 below the top)
    ExpectColor(300, 990, 255, 255, 255);  // below the viewport: clipped
    ExpectColor(300, 975, 255, 0, 0);
}

TEST_F(CanvasFrame, OpenDropdownDrawsOverLaterSiblings) {
    GameObject* ddGo = ui->Box("Dropdown", 100, 900, 400, 88);
    ddGo->AddComponent<Image>()->color = {0.5f, 0.5f, 0.5f, 1};
    auto* dd = ddGo->AddComponent<Dropdown>();
    dd->options = {{"One", nullptr}, {"Two", nullptr}};
    dd->listColor = dd->itemColor = {0, 0, 1, 1};
    GameObject* cover = ui->Box("Cover", 0, 0, 720, 880);  // drawn after the dropdown
    cover->AddComponent<Image>()->color = {0, 1, 0, 1};
    ui->world.Step();
    dd->Show();
    Draw();
    // The list hangs below the dropdown (screen y 380..556) over the green cover.
    ExpectColor(450, 450, 0, 0, 255);
    ExpectColor(650, 450, 0, 255, 0);
}

}  // namespace
}  // namespace ui
