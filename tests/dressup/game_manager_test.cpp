// The dress-up screen's controller on the real engine: the fresh selection, the start state, the
// side and hide slides, the reset and layer controls, the pose category and the back key.
#include <gtest/gtest.h>

#include "dressup/equip_item_ui.h"
#include "dressup/main_game_layout.h"
#include "dressup/menu_item_ui.h"
#include "dressup/play_area_fit.h"
#include "dressup_world.h"
#include "shell/popup.h"

namespace dressup::test {
namespace {

bool MarkShown(DressupWorld& w, const std::string& cell) {
    engine::GameObject* go = w.world().Find(cell);
    return go && go->FindChild("On") && go->FindChild("On")->activeSelf();
}

TEST(GameManagerStart, FreshSlotChoosesTheDefaultItemsAndHairColourThree) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    ASSERT_EQ(gm.equipState.size(), 25u);
    const std::set<int> withDefault{DM::Body,     DM::Brow,  DM::Eye,   DM::Mouth,      DM::Banghair,
                                    DM::Sidehair, DM::Shirt, DM::Pants, DM::Background, DM::Pose};
    for (int c = 1; c <= DM::Pose; ++c) {
        SCOPED_TRACE("category " + std::to_string(c));
        const int expected = withDefault.count(c) ? gm.GetIndex(c, w.Code(c) + 1) : -1;
        if (withDefault.count(c)) {
            EXPECT_GE(expected, 0) << "the demo catalogue has item 1";
        }
        EXPECT_EQ(gm.equipState[size_t(c)].index, expected);
        EXPECT_EQ(gm.equipState[size_t(c)].hairColor, 3);
    }
}

TEST(GameManagerStart, BodyIsShownWithItsChosenItemAndNoLayerOrResetButton) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    EXPECT_EQ(w.dm()->gameState, DM::MainGame);
    EXPECT_EQ(gm.currentMainMenu, DM::Body);
    ASSERT_EQ(gm.m_MenuList.size(), 24u);
    for (size_t p = 0; p < gm.m_MenuList.size(); ++p) {
        EXPECT_EQ(gm.m_MenuList[p]->Id(), int(p) + 1);
        EXPECT_EQ(gm.m_MenuList[p]->IsSelected, p == 0);
    }
    EXPECT_TRUE(MarkShown(w, "Menu1"));
    EXPECT_FALSE(MarkShown(w, "Menu2"));
    EXPECT_EQ(gm.m_EquipList.size(), w.dm()->equipData[DM::Body].size());
    EXPECT_TRUE(MarkShown(w, "Item" + std::to_string(w.Code(DM::Body) + 1)));
    EXPECT_FALSE(MarkShown(w, "Item" + std::to_string(w.Code(DM::Body) + 2)));
    EXPECT_FALSE(gm.layerButtonObject->activeSelf());
    EXPECT_FALSE(gm.recycleButtonObject->activeSelf());
    EXPECT_EQ(gm.sideUITransform->anchoredPosition.x, -222);
    EXPECT_FALSE(gm.colorPanel->activeSelf());
    EXPECT_EQ(gm.gameUITransform->anchoredPosition.y, 0);
}

// ---------------------------------------------------------------- the side panel

struct SideWatch {
    std::vector<float> xs;
    std::vector<double> times;
    void Note(DressupWorld& w) {
        const float x = w.gm().sideUITransform->anchoredPosition.x;
        if (xs.empty() || xs.back() != x) xs.push_back(x), times.push_back(w.world().time());
    }
};

TEST(GameManagerSidePanel, OpensInSixMovesOf37AHundredthApartAndShowsTheStoredColour) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    gm.equipState[DM::Backhair].hairColor = 6;
    const auto lookBefore = w.Look();
    SideWatch watch;
    watch.Note(w);
    ASSERT_TRUE(w.Tap("Menu8"));  // Backhair
    EXPECT_EQ(gm.currentMainMenu, DM::Backhair);
    for (int i = 0; i < 10; ++i) watch.Note(w), w.Frames(1);
    EXPECT_EQ(watch.xs, (std::vector<float>{-222, -185, -148, -111, -74, -37, 0}));
    for (size_t i = 2; i < watch.times.size(); ++i)
        EXPECT_NEAR(watch.times[i] - watch.times[i - 1], 0.01, 1e-6);
    EXPECT_FALSE(gm.isSideScroll);
    EXPECT_TRUE(gm.colorPanel->activeSelf());
    // The stored colour is shown, and nothing was recoloured by showing it.
    auto* sixth = gm.colorToggleGroup->transform().GetChild(5)->gameObject()->GetComponent<ui::Toggle>();
    EXPECT_TRUE(sixth->isOn());
    EXPECT_EQ(gm.equipState[DM::Backhair].hairColor, 6);
    EXPECT_EQ(gm.equipState[DM::Banghair].hairColor, 3);
    EXPECT_EQ(w.Look(), lookBefore);

    // Between two hair categories the panel stays open.
    ASSERT_TRUE(w.Tap("Menu9"));
    w.Frames(3);
    EXPECT_EQ(gm.sideUITransform->anchoredPosition.x, 0);
    EXPECT_FALSE(gm.isSideScroll);
    EXPECT_TRUE(
        gm.colorToggleGroup->transform().GetChild(2)->gameObject()->GetComponent<ui::Toggle>()->isOn());

    // Any other category whose item has no colourways closes it, the colour panel hidden from the first move.
    gm.ChangeMenu(DM::Eye);
    EXPECT_EQ(gm.sideUITransform->anchoredPosition.x, -37);
    EXPECT_FALSE(gm.colorPanel->activeSelf());
    w.Frames(7);
    EXPECT_EQ(gm.sideUITransform->anchoredPosition.x, -222);
}

// A change during a slide does not turn it round, and is not lost either: when the slide ends the
// panel goes where the category shown then wants it, so it never stays open in Shirt or closed in a
// hair list.
TEST(GameManagerSidePanel, AChangeWhileSlidingIsMetWhenTheSlideEnds) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(DM::Banghair);
    w.Frames(2);
    EXPECT_EQ(gm.sideUITransform->anchoredPosition.x, -111);
    gm.ChangeMenu(DM::Eye);  // the opening goes on...
    w.Frames(2);
    EXPECT_EQ(gm.sideUITransform->anchoredPosition.x, -37);
    w.Frames(10);  // ...then the panel closes for Eye
    EXPECT_EQ(gm.sideUITransform->anchoredPosition.x, -222);
    EXPECT_FALSE(gm.colorPanel->activeSelf());
    EXPECT_FALSE(gm.isSideScroll);

    // The other way: leaving a hair list and coming back during the closing opens it again.
    gm.ChangeMenu(DM::Sidehair);
    w.Frames(10);
    gm.ChangeMenu(DM::Outer);
    w.Frames(1);
    gm.ChangeMenu(DM::Backhair);
    w.Frames(20);
    EXPECT_EQ(gm.sideUITransform->anchoredPosition.x, 0);
    EXPECT_TRUE(gm.colorPanel->activeSelf());
    EXPECT_FALSE(gm.isSideScroll);
}

// A swatch reached outside the hair lists (a panel caught in its slide) changes nothing: it would
// put the shirt on again without the shirt-under-outer rule, sleeves over the jacket.
TEST(GameManagerSidePanel, AHairColourOutsideTheHairListsDoesNothing) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(DM::Outer);
    gm.ChangeEquip(1);
    w.Frames(10);
    // The clothes only: the idle animation changes hands and mouth meanwhile.
    auto clothes = [&w] {
        auto look = w.Look();
        std::erase_if(look, [](const auto& e) {
            return e.first.rfind("shirt", 0) != 0 && e.first.rfind("outer", 0) != 0;
        });
        return look;
    };
    const auto before = clothes();
    const int colour = gm.equipState[DM::Banghair].hairColor;
    gm.ChangeMenu(DM::Shirt);
    w.Frames(10);
    auto* swatch = gm.colorToggleGroup->transform().GetChild(0)->gameObject()->GetComponent<ui::Toggle>();
    swatch->SetIsOn(true);
    w.Frames(2);
    EXPECT_EQ(clothes(), before);
    EXPECT_EQ(gm.equipState[DM::Banghair].hairColor, colour);
    EXPECT_EQ(gm.equipState[DM::Shirt].hairColor, 3);
}

// ---------------------------------------------------------------- hiding the UI

TEST(GameManagerHide, SlidesUIAndGrowsTheViewInFiveStepsAndDropsARequestMeanwhile) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    const float viewY = gm.coordiViewTransform->position().y;
    const auto foot = [&] {
        return gm.coordiViewTransform->position().y +
               gm.coordiViewTransform->localScale.x * MainGameFrame::kViewAreaMin.y;
    };
    ASSERT_TRUE(w.Tap("HideToggle"));
    EXPECT_TRUE(gm.isHideScroll);
    // The toggle again in the middle of the slide: nothing changes.
    std::vector<float> ys{gm.gameUITransform->anchoredPosition.y};
    std::vector<float> scales{gm.coordiViewTransform->localScale.x}, feet{foot()};
    gm.SetHideToggle(false);
    for (int i = 0; i < 8; ++i) {
        w.Frames(1);
        if (ys.back() != gm.gameUITransform->anchoredPosition.y) {
            ys.push_back(gm.gameUITransform->anchoredPosition.y);
            scales.push_back(gm.coordiViewTransform->localScale.x);
            feet.push_back(foot());
        }
    }
    // Five moves of 94, the first in the frame of the tap; the view grows and its feet go down
    // with each, to the foot of the screen.
    EXPECT_EQ(ys, (std::vector<float>{-94, -188, -282, -376, -470}));
    for (std::size_t i = 1; i < scales.size(); ++i) {
        EXPECT_GT(scales[i], scales[i - 1]) << "step " << i;
        EXPECT_LT(feet[i], feet[i - 1]) << "step " << i;
    }
    EXPECT_FALSE(gm.isHideScroll);
    EXPECT_GE(scales.back(), 1.3f);
    EXPECT_NEAR(feet.back(), -6.4f + PlayAreaFit::kHiddenFootY / 100, 1e-3);

    gm.SetHideToggle(false);
    std::vector<float> back{gm.gameUITransform->anchoredPosition.y};
    for (int i = 0; i < 8; ++i) {
        w.Frames(1);
        if (back.back() != gm.gameUITransform->anchoredPosition.y)
            back.push_back(gm.gameUITransform->anchoredPosition.y);
    }
    EXPECT_EQ(back, (std::vector<float>{-376, -282, -188, -94, 0}));
    EXPECT_NEAR(gm.coordiViewTransform->position().y, viewY, 1e-4);
}

// A tap dropped during a slide leaves the toggle showing what the screen will show, so the next
// tap always moves the UI.
TEST(GameManagerHide, TheToggleFollowsTheScreenAfterADroppedTap) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    ASSERT_TRUE(w.Tap("HideToggle"));  // hiding
    ASSERT_TRUE(w.Tap("HideToggle"));  // dropped
    EXPECT_TRUE(gm.hideToggle->isOn());
    w.Frames(8);
    EXPECT_EQ(gm.gameUITransform->anchoredPosition.y, -470);
    EXPECT_TRUE(gm.hideToggle->isOn());
    ASSERT_TRUE(w.Tap("HideToggle"));
    w.Frames(8);
    EXPECT_EQ(gm.gameUITransform->anchoredPosition.y, 0);
    EXPECT_FALSE(gm.hideToggle->isOn());
}

// ---------------------------------------------------------------- reset

TEST(GameManagerReset, InPetRemovesEveryStickerAtOnce) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(DM::Pet);
    EXPECT_TRUE(gm.recycleButtonObject->activeSelf());
    const std::string pet = "Item" + std::to_string(w.Code(DM::Pet) + 1);
    ASSERT_TRUE(w.Tap(pet));
    ASSERT_TRUE(w.Tap(pet));
    EXPECT_EQ(w.StickerCount(), 2);
    EXPECT_EQ(gm.equipState[DM::Pet].index, -1);
    EXPECT_FALSE(MarkShown(w, pet));
    ASSERT_TRUE(w.Tap("RecycleButton"));
    EXPECT_EQ(w.StickerCount(), 0);
    EXPECT_EQ(gm.accessoryTransform->childCount(), 0);
}

TEST(GameManagerReset, TakesTheChosenItemOffOrDoesNothing) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(DM::Shirt);
    w.Frames(1);
    const std::string shirt = "Item" + std::to_string(w.Code(DM::Shirt) + 1);
    ASSERT_TRUE(MarkShown(w, shirt));
    ASSERT_TRUE(w.Tap("RecycleButton"));
    EXPECT_EQ(gm.equipState[DM::Shirt].index, -1);
    EXPECT_FALSE(MarkShown(w, shirt));
    EXPECT_FALSE(gm.m_EquipList[0]->IsSelected);

    // Nothing chosen in Faceacc: the reset changes nothing on the character.
    gm.ChangeMenu(DM::Faceacc);
    w.Frames(1);
    const auto look = w.Look();
    ASSERT_TRUE(w.Tap("RecycleButton"));
    EXPECT_EQ(w.Look(), look);
    EXPECT_EQ(gm.equipState[DM::Faceacc].index, -1);
}

TEST(GameManagerReset, IsHiddenWhereTheItemCannotComeOff) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    for (int c = 1; c <= DM::Pose; ++c) {
        gm.ChangeMenu(c);
        const bool layer = c == DM::Shirt || c == DM::Shoes || c == DM::Neckacc2;
        EXPECT_EQ(gm.recycleButtonObject->activeSelf(), GameManager::IsPossibleUnEquip(c)) << c;
        EXPECT_EQ(gm.layerButtonObject->activeSelf(), layer) << c;
    }
    for (int c : {1, 2, 3, 4, 7, 23, 24}) EXPECT_FALSE(GameManager::IsPossibleUnEquip(c));
    for (int c : {0, 5, 6, 8, 9, 10, 21, 22, 25, -3}) EXPECT_TRUE(GameManager::IsPossibleUnEquip(c));
}

// ---------------------------------------------------------------- the layer switch

TEST(GameManagerLayer, StoresTheSwitchAndPutsTheItemOnAgain) {
    DressupWorld w;
    w.Open(2);
    GameManager& gm = w.gm();
    const int slot = 2;
    gm.ChangeMenu(DM::Shirt);
    EXPECT_TRUE(gm.layerToggle->isOn());  // the shirt's switch starts on
    const std::string layerSlot = gm.equipCharacter->PartName(DM::Shirt, 1) + "_Slot";
    const std::string shirtOne = std::to_string(w.Code(DM::Shirt) + 1);
    EXPECT_EQ(w.SpriteIn(layerSlot), "Sprites/" + shirtOne + "_1");
    ASSERT_TRUE(w.Tap("LayerToggle"));
    EXPECT_EQ(w.dm()->layerState[slot][DM::Shirt], 0);
    EXPECT_EQ(w.SpriteIn(layerSlot), "Sprites/" + std::to_string(w.Code(DM::Shirt)));
    ASSERT_TRUE(w.Tap("LayerToggle"));
    EXPECT_EQ(w.dm()->layerState[slot][DM::Shirt], 1);
    EXPECT_EQ(w.SpriteIn(layerSlot), "Sprites/" + shirtOne + "_1");

    // Nothing chosen in Shoes: only the value is stored.
    gm.ChangeMenu(DM::Shoes);
    EXPECT_FALSE(gm.layerToggle->isOn());
    const auto look = w.Look();
    ASSERT_TRUE(w.Tap("LayerToggle"));
    EXPECT_EQ(w.dm()->layerState[slot][DM::Shoes], 1);
    EXPECT_EQ(w.Look(), look);
    EXPECT_EQ(w.dm()->layerState[0][DM::Shoes], 0) << "another slot's switch";
}

// ---------------------------------------------------------------- Pose

std::string Animation(DressupWorld& w) {
    skeleton::TrackEntry* t = w.skeleton().state().GetCurrent(0);
    return t ? t->AnimationName() : "";
}

TEST(GameManagerPose, EnteringHoldsTheChosenPoseAndLeavingReturnsToIdle) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    const auto& pose = w.dm()->equipTable[DM::Pose].dataArray[size_t(gm.equipState[DM::Pose].index)];
    EXPECT_EQ(Animation(w), "idle");
    ASSERT_TRUE(w.Tap("Menu24"));
    EXPECT_EQ(Animation(w), pose.Aniname());
    EXPECT_EQ(w.skeleton().state().GetCurrent(0)->timeScale, 0);
    // Leaving for a hair category keeps the pose; then any other category returns to idle.
    gm.ChangeMenu(DM::Sidehair);
    EXPECT_EQ(Animation(w), pose.Aniname());
    gm.ChangeMenu(DM::Pose);
    gm.ChangeMenu(DM::Shoes);
    EXPECT_EQ(Animation(w), "idle");
}

// The pose is held through any number of hair lists, and the first other list ends it.
TEST(GameManagerPose, ThePoseEndsAfterTheHairLists) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(DM::Pose);
    const std::string held = Animation(w);
    ASSERT_NE(held, "idle");
    gm.ChangeMenu(DM::Banghair);
    gm.ChangeMenu(DM::Backhair);
    EXPECT_EQ(Animation(w), held);
    gm.ChangeMenu(DM::Shirt);
    EXPECT_EQ(Animation(w), "idle");
    EXPECT_FALSE(gm.isPoseHeld);
}

// ---------------------------------------------------------------- the back key

TEST(GameManagerBackKey, OpensHomeWithNoPopupAndOtherwiseActsByTheOpenPopup) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    ASSERT_NE(gm.popupScript, nullptr);
    ASSERT_FALSE(w.dm()->isPopup);
    w.BackKey();
    EXPECT_EQ(gm.popupScript->popupState, shell::Popup::Home);
    EXPECT_TRUE(gm.PopupObject->activeSelf());
    EXPECT_TRUE(w.dm()->isPopup);
    // Any other popup: closed.
    w.BackKey();
    EXPECT_FALSE(gm.PopupObject->activeSelf());
    EXPECT_FALSE(w.dm()->isPopup);

    // Photo mode: handed to the photo mode.
    int camera = 0;
    gm.cameraBack = [&] { ++camera; };
    gm.popupScript->popupState = shell::Popup::Camera;
    gm.popupScript->OpenPopup();
    w.BackKey();
    EXPECT_EQ(camera, 1);
    EXPECT_TRUE(gm.PopupObject->activeSelf());
    gm.popupScript->ClosePopup();

    // The item-get popup: the item goes on and the popup closes.
    gm.ChangeMenu(DM::Faceacc);
    gm.popupScript->popupState = shell::Popup::GetItem;
    gm.popupScript->OpenPopup();
    w.dm()->rewardCategory = DM::Faceacc;
    w.dm()->rewardUID = w.Code(DM::Faceacc) + 1;
    w.dm()->rewardSprite = std::make_shared<render::Sprite>();
    const std::string part = gm.equipCharacter->PartName(DM::Faceacc, 1);
    EXPECT_EQ(w.SpriteIn(part), "<empty>");
    w.BackKey();
    EXPECT_FALSE(gm.PopupObject->activeSelf());
    EXPECT_FALSE(gm.PopupObject->GetChild(0)->activeSelf());
    EXPECT_FALSE(w.dm()->isPopup);
    EXPECT_EQ(w.dm()->rewardSprite, nullptr);
    EXPECT_EQ(w.SpriteIn(part), "Sprites/" + std::to_string(w.Code(DM::Faceacc) + 1));
}

}  // namespace
}  // namespace dressup::test
