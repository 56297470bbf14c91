/*
 * Checks how local bone poses combine into world transforms, how slots find attachments through
 * skins, and how a skin holds and shares them. Skeletons are built from inline JSON through Load,
 * whose resolver fakes each sprite, so no renderer is needed. The pose tests change a bone, slot
 * or skin and then call UpdateWorldTransform or SetSlotsToSetupPose, since the expectations read
 * what those calls write. The skin test uses bare Skin objects and shared_ptr counts to see who
 * still owns an attachment.
 */
#include "platform/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include "skeleton_test_support.h"

namespace skeleton {
namespace {

using testing::Load;

// Compares with a tolerance because turning by 90 degrees in float seldom gives the exact zeros of
// the hand-computed values.
void ExpectNear(engine::Vec2 got, engine::Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST(SkeletonWorldTransform, ChainOfTranslateRotateScaleMatchesHandComputedValues) {
    auto data = Load(R"({"bones": [
        {"name": "root"},
        {"name": "hip", "parent": "root", "x": 10, "y": 20, "rotation": 90},
        {"name": "arm", "parent": "hip", "x": 5, "scaleX": 2},
        {"name": "hand", "parent": "arm", "x": 3, "y": 1}]})");
    Skeleton sk(data);
    sk.UpdateWorldTransform();
    // Indices follow the JSON list: 0 root, 1 hip, 2 arm, 3 hand. The last check reads b after a
    // second update, so it must refer to the skeleton's own bones, not to a copy.
    const auto& b = sk.Bones();
    // hip: turned a quarter left, at (10, 20).
    ExpectNear(b[1].world.Apply({0, 0}), {10, 20});
    // ApplyVector leaves the translation out: with it, (1, 0) would land on (10, 21).
    ExpectNear(b[1].world.ApplyVector({1, 0}), {0, 1});
    // arm: (5, 0) in hip space lies 5 up from the hip; its x axis is twice as long.
    ExpectNear(b[2].world.Apply({0, 0}), {10, 25});
    ExpectNear(b[2].world.ApplyVector({1, 0}), {0, 2});
    // scaleX stretches x alone, so the y axis is only turned by the hip and keeps length 1.
    ExpectNear(b[2].world.ApplyVector({0, 1}), {-1, 0});
    // hand: (3, 1) in arm space = up 6 and left 1 from the arm.
    ExpectNear(b[3].world.Apply({0, 0}), {9, 31});
    // One step along the hand's x axis still carries the arm's doubling: 31 + 2 = 33.
    ExpectNear(b[3].world.Apply({1, 0}), {9, 33});

    // A changed local pose and a root placement both reach the leaves.
    sk.FindBone("hip")->rotation = 0;
    sk.UpdateWorldTransform(engine::Affine2::Compose({100, 0}, 0, {1, 1}));
    // With the hip unturned, the hand's x of 3 doubles to 6 and its y of 1 stays 1, giving (121,
    // 21).
    ExpectNear(b[3].world.Apply({0, 0}), {100 + 10 + 5 + 6, 20 + 1});
}

// Slot indices are 0 eye, 1 mouth, 2 nose, 3 blank. The tests edit equips_ after SetSkin and
// expect the skeleton to see the edits, so both must hold the same Skin.
class SetupPoseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = Load(R"({
            "bones": [{"name": "root"}],
            "slots": [{"name": "eye", "bone": "root", "attachment": "eye"},
                      {"name": "mouth", "bone": "root", "color": "#FF000080", "attachment": "mouth"},
                      {"name": "nose", "bone": "root", "attachment": "nose"},
                      {"name": "blank", "bone": "root"}],
            "skins": [{"name": "default", "attachments": {
                          "eye": {"eye": {"width": 10, "height": 10}},
                          "mouth": {"mouth": {"width": 10, "height": 10}}}},
                      {"name": "template", "attachments": {
                          "eye": {"eye": {"width": 20, "height": 20}}}}]})");
        ASSERT_TRUE(data_);
        sk_ = std::make_unique<Skeleton>(data_);
        equips_ = std::make_shared<Skin>("Equips");
        // The entries share the template's attachments, which lets a test compare pointers with
        // the template while editing only this skin.
        equips_->CopyFrom(*data_->FindSkin("template"));
        sk_->SetSkin(equips_);
    }
    // The raw pointer serves for identity checks and is null for an empty slot. The slot name must
    // exist, as the lookup result is dereferenced unchecked.
    const Attachment* Shown(const char* slot) { return sk_->FindSlot(slot)->attachment.get(); }
    const Attachment* Default(int slot, const char* name) {
        return data_->defaultSkin->GetAttachment(slot, name);
    }

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> sk_;
    std::shared_ptr<Skin> equips_;
};

TEST_F(SetupPoseTest, LooksUpTheSkeletonSkinThenTheDefaultSkinThenNothing) {
    sk_->SetSlotsToSetupPose();
    EXPECT_EQ(Shown("eye"), data_->FindSkin("template")->GetAttachment(0, "eye"));  // skeleton's skin wins
    EXPECT_EQ(Shown("mouth"), Default(1, "mouth"));                                 // only in "default"
    EXPECT_EQ(Shown("nose"), nullptr);                                              // in neither
    EXPECT_EQ(Shown("blank"), nullptr);                                             // no setup name

    // Removing the entry uncovers the "eye" of the default skin on the next reset.
    equips_->RemoveAttachment(0, "eye");
    sk_->SetSlotsToSetupPose();
    EXPECT_EQ(Shown("eye"), Default(0, "eye"));

    auto nose = std::make_shared<RegionAttachment>();
    equips_->SetAttachment(2, "nose", nose);
    sk_->SetSlotsToSetupPose();
    EXPECT_EQ(Shown("nose"), nose.get());
}

TEST_F(SetupPoseTest, ResetsColoursAndDrawOrder) {
    sk_->FindSlot("mouth")->color = {0, 1, 0, 1};
    sk_->FindSlot("eye")->color = {0, 0, 0, 0};
    // The order becomes 3, 1, 2, 0 before the reset.
    std::swap(sk_->DrawOrder()[0], sk_->DrawOrder()[3]);
    sk_->SetSlotsToSetupPose();
    // Hex 80 is 128, hence alpha 128/255. The eye has no colour in the JSON and goes back to
    // opaque white.
    EXPECT_EQ(sk_->FindSlot("mouth")->color, (engine::Color{1, 0, 0, 128 / 255.f}));
    EXPECT_EQ(sk_->FindSlot("eye")->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(sk_->DrawOrder(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(SkinTest, SetReplacesRemoveDropsCopySharesClearEmpties) {
    Skin a("a");
    auto x = std::make_shared<RegionAttachment>();
    auto y = std::make_shared<RegionAttachment>();
    a.SetAttachment(3, "hat", x);
    a.SetAttachment(3, "hat", y);
    EXPECT_EQ(a.GetAttachment(3, "hat"), y.get());
    EXPECT_EQ(a.Size(), 1u);
    EXPECT_EQ(x.use_count(), 1);  // the replaced attachment is released

    EXPECT_EQ(a.GetAttachment(2, "hat"), nullptr);  // same name, other slot
    EXPECT_EQ(a.GetAttachment(3, "cap"), nullptr);
    a.RemoveAttachment(7, "nothing");  // absent: no change
    EXPECT_EQ(a.Size(), 1u);

    Skin b("b");
    // The key (0, "shoe") differs from (3, "hat"), so CopyFrom adds to what b holds: 1 + 1 = 2
    // entries.
    b.SetAttachment(0, "shoe", x);
    b.CopyFrom(a);
    EXPECT_EQ(b.GetAttachment(3, "hat"), y.get());  // shared, not copied
    EXPECT_EQ(b.GetAttachment(0, "shoe"), x.get());
    EXPECT_EQ(b.Size(), 2u);

    a.RemoveAttachment(3, "hat");
    EXPECT_EQ(a.GetAttachment(3, "hat"), nullptr);
    EXPECT_EQ(b.GetAttachment(3, "hat"), y.get());
    b.Clear();
    EXPECT_EQ(b.Size(), 0u);
    // Both skins have let go, so the local y is the last owner.
    EXPECT_EQ(y.use_count(), 1);
}

}  // namespace
}  // namespace skeleton
