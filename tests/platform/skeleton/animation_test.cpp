/*
 * Checks how curves and timelines turn a time into bone and slot values. The curve test evaluates
 * single segments, while the fixture loads one animation with rotate, translate, scale, attachment
 * and colour keys and applies it at chosen times. Rotation and translation add to the setup pose,
 * scale multiplies it, and slot values replace it. Bones are put back in the setup pose before
 * each sampled time, because Apply with a partial weight starts from whatever pose the skeleton
 * already has.
 */
#include "platform/skeleton/animation.h"

#include <gtest/gtest.h>

#include "platform/skeleton/skeleton.h"
#include "skeleton_test_support.h"

namespace skeleton {
namespace {

using testing::Load;

// `t` is the fraction of the way between two keys and the result is the fraction of the value
// change. A Bezier gives x and y as functions of s, so x(s) = t is solved before y is taken.
TEST(CurveTest, BezierSolvesForTimeThenGivesTheValue) {
    struct Case {
        Curve curve;
        float t, want;
    };
    // References from an independent double-precision bisection.
    const Case cases[] = {
        {Curve::Bezier(0.25f, 0.1f, 0.25f, 1), 0.5f, 0.8024034f},  // CSS "ease"
        {Curve::Bezier(0.42f, 0, 0.58f, 1), 0.25f, 0.1291619f},    // CSS "ease-in-out"
        {Curve::Bezier(0.42f, 0, 0.58f, 1), 0.5f, 0.5f},
        {Curve::Bezier(0.1f, 1.4f, 0.3f, 1.2f), 0.3f, 1.1144999f},  // overshoots past the next key
        {Curve::Bezier(0, 0, 1, 1), 0.7f, 0.7f},
        {Curve::Bezier(1, 0, 0, 1), 0.5f, 0.5f},  // flat slope in the middle of x(s)
        {{Curve::Kind::Stepped}, 0.99f, 0},
        {{}, 0.3f, 0.3f},
    };
    // For the curve (1, 0, 0, 1) the slope of x(s) is 0 at s = 0.5, where a solver that divides by
    // the slope would break down. The tolerance covers float error against the double-precision
    // references.
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.want, 2e-5f) << "t = " << c.t;
}

class TimelineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = Load(R"({
            "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "y": 2, "rotation": 10, "scaleX": 2}],
            "slots": [{"name": "eye", "bone": "arm", "color": "#FFFFFF", "attachment": "open"}],
            "skins": [{"name": "default", "attachments": {"eye": {
                "open": {"width": 4, "height": 4}, "shut": {"width": 4, "height": 1}}}}],
            "animations": {"a": {
                "bones": {"arm": {
                    "rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 40, "curve": "stepped"},
                               {"time": 2, "value": 80, "curve": [0.42, 0, 0.58, 1]}, {"time": 3, "value": 180}],
                    "translate": [{"time": 0.5, "x": 10, "y": -10}, {"time": 1.5, "x": 20, "y": 10}],
                    "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 3, "y": 0.5}]}},
                "slots": {"eye": {
                    "attachment": [{"time": 0, "name": "open"}, {"time": 1, "name": "shut"}, {"time": 2, "name": null}],
                    "color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 2, "color": "#00000000"}]}}}}})");
        ASSERT_TRUE(data_);
        sk_ = std::make_unique<Skeleton>(data_);
        anim_ = data_->FindAnimation("a");
    }
    // Index 1 follows the order of the JSON, where "root" comes first.
    Bone& Arm() { return sk_->Bones()[1]; }
    Slot& Eye() { return sk_->Slots()[0]; }
    // Samples the animation at full weight. Only bones are reset here, so a test that looks at
    // slots sets their starting state itself.
    void At(float time) {
        sk_->SetBonesToSetupPose();
        anim_->Apply(*sk_, time, 1);
    }

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> sk_;
    const Animation* anim_ = nullptr;
};

TEST_F(TimelineTest, RotateAddsToSetupWithLinearSteppedAndBezierSegments) {
    struct Case {
        float time, want;
    };
    // A key's curve shapes the segment that follows it, so the stepped key at 1 holds 40 until 2,
    // and the Bezier on the key at 2 leads from 80 to 180. Each result includes the setup rotation
    // of 10.
    const Case cases[] = {
        {-1, 10},                                          // before the first key: the first key
        {0.25f, 20},                                       // linear 0 -> 40
        {1.5f, 50},                                        // stepped: holds 40 until the key at 2
        {2, 90},     {2.25f, 10 + 80 + 100 * 0.1291619f},  // ease-in-out a quarter in
        {3, 190},    {9, 190},                             // after the last key: the last key
    };
    for (const Case& c : cases) {
        At(c.time);
        EXPECT_NEAR(Arm().rotation, c.want, 1e-3f) << "time " << c.time;
    }
    // The duration is the latest key of any timeline, here the rotate key at 3, although translate
    // ends at 1.5.
    EXPECT_FLOAT_EQ(anim_->duration, 3);
}

TEST_F(TimelineTest, TranslateAddsToSetupAndScaleMultipliesIt) {
    // The first translate key is at 0.5, so its (10, -10) already applies at 0.
    At(0);  // before the first translate key
    EXPECT_FLOAT_EQ(Arm().x, 1 + 10);
    EXPECT_FLOAT_EQ(Arm().y, 2 - 10);
    EXPECT_FLOAT_EQ(Arm().scaleX, 2);
    // Halfway between the keys, translate gives (15, 0) and scale (2, 0.75). ScaleX doubles the
    // setup 2 to 4, and scaleY multiplies a setup of 1.
    At(1);
    EXPECT_FLOAT_EQ(Arm().x, 1 + 15);
    EXPECT_FLOAT_EQ(Arm().y, 2 + 0);
    EXPECT_FLOAT_EQ(Arm().scaleX, 2 * 2);
    EXPECT_FLOAT_EQ(Arm().scaleY, 0.75f);
}

TEST_F(TimelineTest, SlotAttachmentSwitchesByNameAndColourInterpolates) {
    sk_->SetSlotsToSetupPose();
    const Skin& skin = *data_->defaultSkin;
    At(0.5f);
    EXPECT_EQ(Eye().attachment.get(), skin.GetAttachment(0, "open"));
    // White fades to transparent black over 2 s, so a quarter of the way each channel is 0.75.
    EXPECT_NEAR(Eye().color.r, 0.75f, 1e-6f);
    EXPECT_NEAR(Eye().color.a, 0.75f, 1e-6f);
    // A key takes effect exactly at its own time, not just after it.
    At(1);
    EXPECT_EQ(Eye().attachment.get(), skin.GetAttachment(0, "shut"));
    // A key with a null name empties the slot, and the colour stays at its last key.
    At(2.5f);
    EXPECT_EQ(Eye().attachment, nullptr);
    EXPECT_EQ(Eye().color, (engine::Color{0, 0, 0, 0}));

    // Names resolve through the skeleton's skin first, as setup attachments do.
    auto equips = std::make_shared<Skin>("Equips");
    auto closedItem = std::make_shared<RegionAttachment>();
    equips->SetAttachment(0, "shut", closedItem);
    // The animation stores only the name "shut", so the same key now finds the item in this skin
    // instead of the default one.
    sk_->SetSkin(equips);
    At(1.2f);
    EXPECT_EQ(Eye().attachment.get(), closedItem.get());
}

TEST_F(TimelineTest, PartialAlphaMovesFromThePoseTowardTheAnimation) {
    sk_->SetBonesToSetupPose();
    // The rotation covers a quarter of the way from the current 10 to 90: 10 + 80 * 0.25 = 30.
    anim_->Apply(*sk_, 2, 0.25f);  // rotation 10 -> 90
    EXPECT_NEAR(Arm().rotation, 30, 1e-4f);
    // Angles take the short way: 170 toward -170 passes 180, not 0.
    Arm().rotation = 170;
    Animation turn;
    BoneTimeline t;
    t.bone = 1;
    t.keys.times = {0};
    // Every key time has a curve beside it, even a lone key with no segment after it.
    t.keys.curves = {Curve{}};
    t.values = {{-180, 0}};  // setup 10 - 180 = -170
    turn.bones.push_back(t);
    // Index is called once the timelines are in place and before the animation is applied.
    turn.Index();
    turn.Apply(*sk_, 0, 0.5f);
    // From 170 to -170 is -340 degrees, which wraps to +20. Half of that gives 180, while a plain
    // blend would give 0.
    EXPECT_NEAR(Arm().rotation, 180, 1e-4f);
}

}  // namespace
}  // namespace skeleton
