// A worker handed the frame's core keeps off it while another core is allowed, and runs below the
// frame in priority; with one core allowed it stays where it may run, and runs only when the frame
// leaves the core idle.
#include "platform/engine/worker_placement.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace engine {
namespace {

struct Placed {
    cpu_set_t cores;
    int nice = 0;
    int policy = -1;
};

Placed PlaceWorker(int frameCore, const cpu_set_t* allowed = nullptr) {
    Placed p{};
    std::thread worker([&] {
        if (allowed) sched_setaffinity(0, sizeof *allowed, allowed);
        KeepOffTheFrame(frameCore);
        sched_getaffinity(0, sizeof p.cores, &p.cores);
        p.nice = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
        p.policy = sched_getscheduler(0);
    });
    worker.join();
    return p;
}

TEST(WorkerPlacement, KeepsOffTheFramesCoreAndBelowIt) {
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    const int frame = CurrentCore();
    ASSERT_GE(frame, 0);
    const int before = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
    const Placed p = PlaceWorker(frame);
    EXPECT_GT(p.nice, before);
    if (CPU_COUNT(&mine) > 1 && CPU_ISSET(frame, &mine)) {
        EXPECT_FALSE(CPU_ISSET(frame, &p.cores));
        EXPECT_EQ(CPU_COUNT(&p.cores), CPU_COUNT(&mine) - 1);
        EXPECT_EQ(p.policy, SCHED_OTHER) << "with a core of its own it need not wait for idle time";
    }
    // The frame's thread itself is left as it was.
    EXPECT_EQ(getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))), before);
}

TEST(WorkerPlacement, OneAllowedCoreAndUnknownCoresChangeNoPlace) {
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    int only = 0;
    while (!CPU_ISSET(only, &mine)) ++only;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(only, &one);
    const Placed pinned = PlaceWorker(only, &one);
    EXPECT_TRUE(CPU_ISSET(only, &pinned.cores)) << "a worker with one core keeps it";
    EXPECT_EQ(pinned.policy, SCHED_IDLE) << "sharing the frame's only core, it waits for idle time";
    for (const int unknown : {-1, CPU_SETSIZE + 5}) {
        const Placed p = PlaceWorker(unknown);
        EXPECT_EQ(CPU_COUNT(&p.cores), CPU_COUNT(&mine));
        EXPECT_EQ(p.policy, SCHED_OTHER);
    }
    // Held off a core that is not the frame's: it shares no core with the frame.
    cpu_set_t elsewhere;
    CPU_ZERO(&elsewhere);
    CPU_SET(only, &elsewhere);
    int other = only + 1;
    while (other < CPU_SETSIZE && !CPU_ISSET(other, &mine)) ++other;
    if (other < CPU_SETSIZE) {
        EXPECT_EQ(PlaceWorker(other, &elsewhere).policy, SCHED_OTHER);
    }
}

}  // namespace
}  // namespace engine
#endif
