#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "ui_test_world.h"

namespace ui {
namespace {

using engine::GameObject;

class CanvasRaycast : public testing::Test {
  protected:
    test::UiWorld ui;
    GameObject* Hit(float cx, float cy) { return ui.world.RaycastAll(ui.Screen(cx, cy)); }
    GameObject* ImageBox(const char* name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        GameObject* go = ui.Box(name, x, y, w, h, parent);
        go->AddComponent<Image>();
        return go;
    }
};

TEST_F(CanvasRaycast, PicksTheTopMostElement) {
    GameObject* back = ImageBox("Back", 0, 0, 400, 400);
    GameObject* front = ImageBox("Front", 100, 100, 200, 200);    // later sibling: drawn over Back
    GameObject* child = ImageBox("Child", 10, 10, 50, 50, back);  // child of Back: over Back, under Front

    EXPECT_EQ(Hit(150, 150), front);
    EXPECT_EQ(Hit(20, 20), child);
    EXPECT_EQ(Hit(350, 50), back);
    EXPECT_EQ(Hit(500, 500), nullptr);
    // Edges: the far edges belong to the neighbour, not to the box.
    EXPECT_EQ(Hit(400, 10), nullptr);
    EXPECT_EQ(Hit(399.5f, 10), back);
}

TEST_F(CanvasRaycast, IgnoresWhatDoesNotCatchThePointer) {
    GameObject* back = ImageBox("Back", 0, 0, 400, 400);
    GameObject* label = ImageBox("Label", 0, 0, 400, 400);
    label->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(Hit(50, 50), back);

    GameObject* hidden = ImageBox("Hidden", 0, 0, 400, 400);
    hidden->SetActive(false);
    EXPECT_EQ(Hit(50, 50), back);

    GameObject* disabled = ImageBox("Disabled", 0, 0, 400, 400);
    disabled->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Hit(50, 50), back);

    // A child of an inactive parent is out too.
    GameObject* parent = ui.Box("Parent", 0, 0, 400, 400);
    ImageBox("Inner", 0, 0, 400, 400, parent);
    parent->SetActive(false);
    EXPECT_EQ(Hit(50, 50), back);

    // Text lets the pointer through by default.
    GameObject* text = ui.Box("Text", 0, 0, 400, 400);
    text->AddComponent<Text>();
    EXPECT_EQ(Hit(50, 50), back);
}

TEST_F(CanvasRaycast, MaskClipsItsChildren) {
    GameObject* mask = ui.Box("Mask", 100, 100, 100, 100);
    mask->AddComponent<RectMask>();
    GameObject* wide = ImageBox("Wide", -100, 0, 300, 100, mask);  // sticks out on both sides
    EXPECT_EQ(Hit(150, 150), wide);
    EXPECT_EQ(Hit(50, 150), nullptr);
    EXPECT_EQ(Hit(250, 150), nullptr);
}

TEST_F(CanvasRaycast, SmallControlsGetAFullTouchArea) {
    GameObject* button = ImageBox("Small", 300, 300, 40, 40);  // centre (320, 320)
    button->AddComponent<Button>();
    ImageBox("Plain", 500, 300, 40, 40);  // centre (520, 320)

    EXPECT_EQ(Hit(320 + 43, 320), button);  // 43 from the centre: inside the 88-unit area
    EXPECT_EQ(Hit(320, 320 - 43), button);
    EXPECT_EQ(Hit(320 + 45, 320), nullptr);
    EXPECT_EQ(Hit(520 + 25, 320), nullptr);  // a picture keeps its own size

    // Without interaction the area shrinks back to what the button draws.
    button->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(Hit(320 + 30, 320), nullptr);
    EXPECT_EQ(Hit(310, 310), button);

    // A big button keeps its own rectangle.
    GameObject* big = ImageBox("Big", 0, 600, 200, 100);
    big->AddComponent<Button>();
    EXPECT_EQ(Hit(201, 650), nullptr);
}

TEST_F(CanvasRaycast, HigherSortingOrderWinsAndFollowsChanges) {
    GameObject* under = ImageBox("Under", 0, 0, 720, 1280);
    GameObject* top = ui.world.CreateObject("TopCanvas");
    auto* topCanvas = top->AddComponent<Canvas>();
    topCanvas->sortingOrder = 5;
    GameObject* popup = ui.world.CreateObject("Popup", &top->transform());
    popup->AddComponent<RectTransform>()->SetStretch();
    popup->AddComponent<Image>();
    ui.world.Step();  // a canvas made at run time takes its order on its first frame
    EXPECT_EQ(Hit(10, 10), popup);

    topCanvas->sortingOrder = -5;
    ui.world.Step();  // the canvas re-registers in its Update
    EXPECT_EQ(Hit(10, 10), under);

    top->SetActive(false);
    ui.canvas->SetEnabled(false);
    EXPECT_EQ(Hit(10, 10), nullptr);
}

TEST_F(CanvasRaycast, NestedCanvasAnswersForItsOwnSubtree) {
    GameObject* holder = ImageBox("Holder", 0, 0, 300, 300);
    GameObject* inner = ui.world.CreateObject("Inner", &holder->transform());
    auto* innerCanvas = inner->AddComponent<Canvas>();
    innerCanvas->sortingOrder = 10;
    GameObject* overlay = ImageBox("Overlay", 400, 400, 100, 100, inner);
    // The inner canvas covers the whole screen: its child stands in screen-wide canvas units.
    EXPECT_EQ(Hit(450, 450), overlay);
    EXPECT_EQ(Hit(100, 100), holder);
    EXPECT_EQ(ui.canvas->Raycast(ui.Screen(450, 450)), nullptr);  // not the outer canvas's
}

TEST_F(CanvasRaycast, UiIsAboveTheWorldColliders) {
    render::RenderSystem rs(ui.world, nullptr);  // raycaster of the world's colliders
    GameObject* cam = ui.world.CreateObject("Camera");
    cam->AddComponent<render::Camera>();
    GameObject* thing = ui.world.CreateObject("Thing");
    thing->AddComponent<render::BoxCollider2D>()->size = {20, 20};  // covers the middle of the screen
    EXPECT_EQ(ui.world.RaycastAll({360, 640}), thing);

    GameObject* panel = ImageBox("Panel", 0, 0, 720, 1280);
    EXPECT_EQ(ui.world.RaycastAll({360, 640}), panel);
    panel->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui.world.RaycastAll({360, 640}), thing);
}

}  // namespace
}  // namespace ui
