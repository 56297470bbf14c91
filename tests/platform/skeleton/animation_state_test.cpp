/*
 * Plays small JSON-defined animations through AnimationState and checks the resulting bone and
 * slot values on a Skeleton. Each test queues or sets entries on numbered tracks, then advances
 * with Step, which updates time first and poses the skeleton second. The skeleton and the state
 * share one SkeletonData, and the returned TrackEntry pointers are used to adjust mixing and time
 * before the next step. Expected numbers are written as setup value plus keyed value, so bone "a"
 * with setup rotation 5 and key 10 reads 15.
 */
#include "platform/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include "platform/skeleton/skeleton.h"
#include "skeleton_test_support.h"

namespace skeleton {
namespace {

using testing::Load;

// Bones: "a" keyed by both animations, "onlyA" by the first, "onlyB" by the second.
constexpr const char* kTwoAnimations = R"({
    "bones": [{"name": "root"}, {"name": "a", "parent": "root", "rotation": 5},
              {"name": "onlyA", "parent": "root", "x": 1}, {"name": "onlyB", "parent": "root"}],
    "slots": [{"name": "face", "bone": "root", "attachment": "smile"}],
    "skins": [{"name": "default", "attachments": {"face": {
        "smile": {"width": 1, "height": 1}, "wink": {"width": 1, "height": 1}}}}],
    "animations": {
        "first": {"bones": {"a": {"rotate": [{"time": 0, "value": 10}]},
                            "onlyA": {"translate": [{"time": 0, "x": 8, "y": 0}]}},
                  "slots": {"face": {"attachment": [{"time": 0, "name": "wink"}],
                                     "color": [{"time": 0, "color": "#00FF00"}]}}},
        "second": {"bones": {"a": {"rotate": [{"time": 0, "value": 30}]},
                             "onlyB": {"scale": [{"time": 0, "x": 2, "y": 2}]}}},
        "ramp": {"bones": {"a": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 60}]}}},
        "short": {"bones": {"a": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}}},
    "mix": {"default": 0.2, "pairs": [{"from": "first", "to": "second", "duration": 0.4}]}})";

class AnimationStateTest : public ::testing::Test {
  protected:
    // The assertion stops the setup when the JSON fails to load, before the skeleton and the state
    // are built from null data.
    void SetUp() override {
        data_ = Load(kTwoAnimations);
        ASSERT_TRUE(data_);
        sk_ = std::make_unique<Skeleton>(data_);
        state_ = std::make_unique<AnimationState>(data_);
    }
    // Update comes first so that Apply poses the skeleton at the new time. In the reverse order
    // every expectation would lag by one step.
    void Step(float dt) {
        state_->Update(dt);
        state_->Apply(*sk_);
    }
    Bone& B(const char* name) { return *sk_->FindBone(name); }
    // "face" is the only slot in the data, hence index 0.
    Slot& Face() { return sk_->Slots()[0]; }

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> sk_;
    std::unique_ptr<AnimationState> state_;
};

TEST_F(AnimationStateTest, MixCrossFadesSharedValuesAndFadesOutTheRest) {
    state_->SetAnimation(0, "first", true);
    // Nothing played on this track before, so there is nothing to mix from and the animation
    // counts in full at once: 5 + 10 = 15 and 1 + 8 = 9.
    Step(0.1f);
    EXPECT_FLOAT_EQ(B("a").rotation, 15);
    EXPECT_FLOAT_EQ(B("onlyA").x, 9);

    TrackEntry* e = state_->SetAnimation(0, "second", true);
    EXPECT_FLOAT_EQ(e->mixDuration, 0.4f);  // from the pair, not the default
    Step(0.1f);                             // a quarter of the way
    // Both animations key "a", so it moves straight from 15 toward 35 and reaches 20. A bone keyed
    // by one side only blends with its setup value: "onlyA" falls from 9 to 7 and "onlyB" rises
    // from 1 to 1.25.
    EXPECT_NEAR(B("a").rotation, 15 + 20 * 0.25f, 1e-4f);
    EXPECT_NEAR(B("onlyA").x, 1 + 8 * 0.75f, 1e-4f);
    EXPECT_NEAR(B("onlyB").scaleX, 1 + 1 * 0.25f, 1e-4f);

    Step(0.3f);  // mix done: the second animation alone
    EXPECT_FLOAT_EQ(B("a").rotation, 35);
    EXPECT_FLOAT_EQ(B("onlyA").x, 1);
    EXPECT_FLOAT_EQ(B("onlyB").scaleX, 2);
    // Slot values only the first keyed are back at their setup values.
    EXPECT_EQ(Face().attachment.get(), data_->defaultSkin->GetAttachment(0, "smile"));
    EXPECT_EQ(Face().color, (engine::Color{1, 1, 1, 1}));

    // Pairs have a direction: the data lists first to second, and this is second to first.
    EXPECT_FLOAT_EQ(state_->SetAnimation(0, "first", true)->mixDuration, 0.2f);  // no pair: the default
    EXPECT_EQ(state_->GetCurrent(0)->AnimationName(), "first");
}

TEST_F(AnimationStateTest, NonLoopingHoldsItsLastFrameAndLoopingWraps) {
    state_->SetAnimation(0, "short", false);
    Step(0.5f);
    EXPECT_FLOAT_EQ(B("a").rotation, 5 + 45);
    // Track time is now 10.5 s on a 1 s animation, so the last key's 90 is held.
    Step(10);
    EXPECT_FLOAT_EQ(B("a").rotation, 5 + 90);
    EXPECT_EQ(state_->GetCurrent(0)->AnimationName(), "short");  // still current, holding

    // With no mix the held 90 degrees cannot leak into the result. The new entry starts from 0, so
    // 1.25 s wraps to 0.25 s, and a quarter of 90 is 22.5.
    state_->SetAnimation(0, "short", true)->mixDuration = 0;
    Step(1.25f);
    EXPECT_NEAR(B("a").rotation, 5 + 22.5f, 1e-4f);
}

TEST_F(AnimationStateTest, TimeScaleZeroHoldsTheFrameAtTrackTimeWithoutBlending) {
    state_->SetAnimation(0, "first", true);
    Step(0.5f);
    TrackEntry* held = state_->SetAnimation(0, "ramp", false);
    // Frame 15 at 30 frames per second is 0.5 s, where the ramp from 0 to 60 stands at 30.
    held->trackTime = 15 / 30.f;
    held->mixDuration = 0;
    held->timeScale = 0;
    // Ten steps show that the pose does not drift: at time scale 0 the track time stays where it
    // was set.
    for (int i = 0; i < 10; ++i) Step(1 / 60.f);
    EXPECT_FLOAT_EQ(B("a").rotation, 5 + 30);  // ramp at 0.5 s
    EXPECT_FLOAT_EQ(B("onlyA").x, 1);          // nothing left of "first"
    EXPECT_FLOAT_EQ(held->trackTime, 0.5f);
}

TEST_F(AnimationStateTest, QueuedEntryStartsDelayAfterThePreviousHasPlayedOnce) {
    state_->SetAnimation(0, "short", false);
    TrackEntry* next = state_->AddAnimation(0, "second", true, 0.5f);
    // The mix length is already filled in while the entry waits. "short" to "second" has no pair,
    // so it is the default.
    EXPECT_FLOAT_EQ(next->mixDuration, 0.2f);
    // The start lies at 1.5 s, the 1 s length of "short" plus the 0.5 s delay, so 1.4 s is still
    // too early.
    Step(1.4f);
    EXPECT_EQ(state_->GetCurrent(0)->AnimationName(), "short");
    Step(0.2f);  // 1.6 s: 0.1 s past the start at 1.0 + 0.5
    ASSERT_EQ(state_->GetCurrent(0), next);
    // The overshoot carries over into the new entry, so its timing does not depend on the step
    // size.
    EXPECT_NEAR(next->trackTime, 0.1f, 1e-5f);
    EXPECT_NEAR(B("a").rotation, 5 + 90 + (30 - 90) * 0.5f, 1e-3f);  // halfway through its 0.2 s mix

    // On an empty track the delay counts from the call.
    state_->ClearTracks();
    // Nothing precedes this entry, so it starts 0.3 s after the call. After 0.4 s in total it has
    // played 0.1 s, and until then the track has no current entry.
    TrackEntry* later = state_->AddAnimation(1, "ramp", false, 0.3f);
    Step(0.2f);
    EXPECT_EQ(state_->GetCurrent(1), nullptr);
    Step(0.2f);
    ASSERT_EQ(state_->GetCurrent(1), later);
    EXPECT_NEAR(later->trackTime, 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, SetAnimationDropsTheQueueAndClearTracksRestoresSlots) {
    state_->SetAnimation(0, "first", false);
    state_->AddAnimation(0, "second", false, 0);
    state_->SetAnimation(0, "short", false)->mixDuration = 0;
    // Five seconds is well past the end of "short", so a surviving "second" would have taken over
    // by now.
    Step(5);
    EXPECT_EQ(state_->GetCurrent(0)->AnimationName(), "short");

    state_->SetAnimation(0, "first", false)->mixDuration = 0;
    Step(0.1f);
    EXPECT_EQ(Face().attachment.get(), data_->defaultSkin->GetAttachment(0, "wink"));
    state_->ClearTracks();
    // The restored values are checked after a further step, once the state has been applied with
    // no entries left.
    Step(0.1f);
    EXPECT_EQ(state_->GetCurrent(0), nullptr);
    EXPECT_EQ(Face().attachment.get(), data_->defaultSkin->GetAttachment(0, "smile"));
    EXPECT_FLOAT_EQ(B("a").rotation, 5);
}

TEST_F(AnimationStateTest, HigherTrackOverridesWhatItKeys) {
    state_->SetAnimation(0, "first", true);
    state_->SetAnimation(1, "second", true);
    // Tracks apply from low to high. Track 1 replaces "a" with 5 + 30 = 35, while "onlyA", which
    // it does not key, keeps track 0's 9.
    Step(0.1f);
    EXPECT_FLOAT_EQ(B("a").rotation, 35);
    EXPECT_FLOAT_EQ(B("onlyA").x, 9);
    // An unknown name yields null, so callers have to check before touching the entry.
    EXPECT_EQ(state_->SetAnimation(0, "no such animation", true), nullptr);
}

}  // namespace
}  // namespace skeleton
