// The desktop services SDK's dependency check on the world's clock, as a headless run has it: the
// answer reaches the main thread at the frame the check's time is reached, however fast the frames
// run, so a state dump taken at a given frame is the same every run.
#include "platform/device/services_sdk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/engine/clock.h"
#include "platform/engine/world.h"

namespace device {
namespace {

TEST(DesktopServicesSdk, OnTheWorldsClockTheAnswerArrivesAtTheFrameItsTimeIsReached) {
    struct Case {
        float seconds;
        std::uint64_t frames;  // after the frame the check began in
    };
    const Case cases[] = {{0, 1}, {1.f / 60, 1}, {0.05f, 3}, {0.5f, 30}, {2.f, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::FixedClock clock(1.0 / 60);
        engine::World world(engine::WorldServices{.clock = &clock});
        world.Step();
        world.Step();
        DesktopServicesSdk sdk(world,
                               {.status = DependencyStatus::Missing, .seconds = c.seconds, .gameTime = true});
        const std::uint64_t began = world.frameCount();
        std::optional<std::uint64_t> answeredAt;
        std::optional<DependencyStatus> answer;
        sdk.CheckAndFixDependencies([&](DependencyStatus s) {
            answeredAt = world.frameCount();
            answer = s;
        });
        // The frames run as fast as the machine goes: a check timed by the wall clock falls behind.
        for (int i = 0; i < 400 && !answeredAt; ++i) world.Step();
        ASSERT_TRUE(answeredAt);
        EXPECT_EQ(*answeredAt - began, c.frames);
        EXPECT_EQ(answer, DependencyStatus::Missing);
    }
}

TEST(DesktopServicesSdk, AnAnswerStillWaitingForItsFrameIsDroppedWhenTheSdkGoes) {
    engine::FixedClock clock(1.0 / 60);
    engine::World world(engine::WorldServices{.clock = &clock});
    bool answered = false;
    {
        DesktopServicesSdk sdk(world,
                               {.status = DependencyStatus::Available, .seconds = 0.5f, .gameTime = true});
        sdk.CheckAndFixDependencies([&](DependencyStatus) { answered = true; });
        for (int i = 0; i < 5; ++i) world.Step();
    }
    for (int i = 0; i < 60; ++i) world.Step();
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace device
