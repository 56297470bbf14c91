/*
 * Drives coroutines through a World frame by frame and checks when they begin, resume and end.
 * Routines write lines such as "r end@3" into a shared Journal, and the assertions read the frame
 * numbers and the order of those lines. The fixture uses up frame 1, so a routine started directly
 * begins at frame count 1, and the first one started through the owner's Update begins in frame 2.
 * Routines keep plain pointers to the journal and the world, so both must outlive every suspended
 * frame. Parameterized tests put one body through a table of waits and a table of ways to end.
 */
#include "platform/engine/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/world.h"
#include "support/engine_probe.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::World;
using enginetest::AddProbed;
using enginetest::Journal;
using enginetest::Probe;

// Gives the frame suffix of a journal line: "@3" while the world's frame count is 3.
std::string At(const World* w) { return "@" + std::to_string(w->frameCount()); }

// Writes down when a routine's frame is freed, which is when the routine has really ended.
struct FrameGuard {
    Journal* j;
    std::string name;
    // Runs when the body is left or when a suspended frame is destroyed. In Ticker, whose loop has
    // no exit, only the second can happen, so the line proves that the frame was freed.
    ~FrameGuard() { j->Add(name + " freed"); }
};

// The name and the wait are taken by value, so they are stored in the coroutine's frame and last
// across the suspension. The journal and world are bare pointers and must outlive the routine.
template <class Wait>
Routine WaitOnce(Journal* j, const World* w, std::string name, Wait wait) {
    j->Add(name + " begin" + At(w));
    co_await wait;
    j->Add(name + " end" + At(w));
}

Routine Ticker(Journal* j, const World* w, std::string name) {
    // Freed with the routine's frame, which the analyzer does not follow into.
    FrameGuard guard{j, name};  // NOLINT(clang-analyzer-deadcode.DeadStores)
    for (;;) {
        // The wait comes before the line, so starting a ticker writes nothing: started after frame
        // 1, its first line is "tick@2".
        co_await engine::NextFrame{};
        j->Add(name + " tick" + At(w));
    }
}

// Frame length 0.25 s; after SetUp the world has run frame 1 and the Owner has started.
class RoutineTest : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so the world goes first and a FrameGuard freed in
    // its teardown can still write here.
    Journal j;
    engine::FixedClock clock{0.25};
    enginetest::RecordingPresenter presenter;
    World world{engine::WorldServices{.presenter = &presenter, .clock = &clock}};
    Probe* owner = nullptr;

    void SetUp() override {
        owner = AddProbed(world, j, "Owner");
        world.Step();
        presenter.journal = &j;
        // Cleared last, so that the owner's creation steps and its frame 1 do not show up in a
        // test's lines.
        j.Clear();
    }
    // Starts a routine from the owner's Update of the next frame.
    RoutineHandle StartInNextUpdate(std::function<Routine()> make) {
        RoutineHandle h;
        bool started = false;
        // The callback refers to this function's locals and parameter, so it must be taken off the
        // owner before returning. Left in place, the next Update would touch dead variables.
        owner->onUpdate = [&](Probe& p) {
            if (!started) h = p.StartRoutine(make());
            started = true;
        };
        // Costs one frame per call: the first call in a test runs frame 2, a second one frame 3.
        world.Step();
        owner->onUpdate = nullptr;
        return h;
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheCallThatStartsIt) {
    j.Add("before");
    RoutineHandle h = owner->StartRoutine(WaitOnce(&j, &world, "r", engine::NextFrame{}));
    j.Add("after");
    // The begin line stands between the other two, so the body ran up to its first wait inside
    // StartRoutine. The frame is still 1, as no Step came between.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"before", "r begin@1", "after"}));
    EXPECT_TRUE(h.running());

    // A routine that never waits is over before the call returns.
    RoutineHandle done = owner->StartRoutine([](Journal* jr) -> Routine {
        jr->Add("whole body");
        co_return;
    }(&j));
    // A handle stays true after its routine has ended; only running() tells whether the routine is
    // still alive.
    EXPECT_TRUE(done);
    EXPECT_FALSE(done.running());
}

struct WaitCase {
    const char* name;
    std::function<Routine(Journal*, const World*)> make;
    int endFrame;  // started in frame 2, at 0.5 s
};
// GoogleTest finds this by argument lookup and prints the case's name on failure in place of the
// raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheFrameTheWaitComesDue) {
    const WaitCase& c = GetParam();
    RoutineHandle h = StartInNextUpdate([&] { return c.make(&j, &world); });
    // Frames 3 to 10, well past the latest expected end in frame 6, so a routine that resumed a
    // second time would leave an extra line for the count below.
    world.RunFrames(8);
    EXPECT_EQ(j.EndingIn("begin@2").size(), 1u);
    const auto ends = j.EndingIn(std::string(" end@") + std::to_string(c.endFrame));
    EXPECT_EQ(ends.size(), 1u) << "did not end in frame " << c.endFrame;
    int endCount = 0;
    for (const auto& l : j.lines) endCount += l.find(" end@") != std::string::npos;
    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(h.running());
}

// Frame n is at n * 0.25 s. From 0.5 s, one second is due at 1.5 s, which is frame 6; 0.3 s is due
// at 0.8 s, after frame 3 (0.75 s), so it ends in frame 4. Zero seconds and a condition already
// true still cost a frame, while EndOfFrame ends in frame 2 itself.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RoutineWaits,
    ::testing::Values(
        WaitCase{"NextFrame",
                 [](Journal* j, const World* w) { return WaitOnce(j, w, "r", engine::NextFrame{}); }, 3},
        WaitCase{"Seconds1",
                 [](Journal* j, const World* w) { return WaitOnce(j, w, "r", engine::WaitForSeconds{1.f}); },
                 6},
        WaitCase{"SecondsBetweenFrames",
                 [](Journal* j, const World* w) { return WaitOnce(j, w, "r", engine::WaitForSeconds{0.3f}); },
                 4},
        WaitCase{"SecondsZero",
                 [](Journal* j, const World* w) { return WaitOnce(j, w, "r", engine::WaitForSeconds{0}); },
                 3},
        WaitCase{"EndOfFrame",
                 [](Journal* j, const World* w) { return WaitOnce(j, w, "r", engine::EndOfFrame{}); }, 2},
        WaitCase{"UntilAlreadyTrue",
                 [](Journal* j, const World* w) {
                     return WaitOnce(j, w, "r", engine::Until{[] { return true; }});
                 },
                 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, EndOfFrameResumesAfterPresentOfTheSameFrame) {
    StartInNextUpdate([&] { return WaitOnce(&j, &world, "r", engine::EndOfFrame{}); });
    EXPECT_LT(j.IndexOf("Owner.Update"), j.IndexOf("Present"));
    EXPECT_LT(j.IndexOf("Present"), j.IndexOf("r end@2"));
}

TEST_F(RoutineTest, UntilResumesInTheFrameItsConditionHolds) {
    bool ready = false;
    int checks = 0;
    StartInNextUpdate([&] {
        return WaitOnce(&j, &world, "r", engine::Until{[&] {
            ++checks;
            return ready;
        }});
    });
    // The routine began in frame 2, so these are frames 3 and 4, with one check expected in each.
    // The flag set afterwards is seen in frame 5.
    world.RunFrames(2);
    EXPECT_EQ(j.EndingIn("end@4").size() + j.EndingIn("end@3").size(), 0u);
    EXPECT_GE(checks, 2) << "not checked every frame";
    ready = true;
    world.Step();
    EXPECT_TRUE(j.Has("r end@5"));
}

// A condition holding a share of something (a photo the worker still encodes) gives it back once,
// however long the wait, whether the routine goes on to its end or is stopped midway.
TEST_F(RoutineTest, WhatAConditionHoldsIsReleasedOnce) {
    // The lambda captures nothing: the share arrives as a parameter, which is copied into the
    // coroutine's frame. A capture would stay in the closure object instead and would not be freed
    // with the routine.
    auto waiter = [](std::shared_ptr<int> p) -> Routine {
        const engine::Until ready{[p] { return *p > 0; }};
        co_await ready;
    };
    auto finished = std::make_shared<int>(0), stopped = std::make_shared<int>(0);
    StartInNextUpdate([&] { return waiter(finished); });
    const RoutineHandle second = StartInNextUpdate([&] { return waiter(stopped); });
    world.RunFrames(3);
    EXPECT_GT(finished.use_count(), 1) << "the waiting routine holds it";
    *finished = 1;
    // This one's value stays 0, so stopping it is the only way its share can be given back.
    owner->StopRoutine(second);
    world.RunFrames(3);
    // One is the test's own share. A missed release would leave the count higher, and a double
    // release would have used up the test's share.
    EXPECT_EQ(finished.use_count(), 1) << "finished";
    EXPECT_EQ(stopped.use_count(), 1) << "stopped";
}

Routine Awaiter(Journal* j, const World* w, engine::Component* self, int childFrames) {
    RoutineHandle child = self->StartRoutine([](Journal* jr, const World* wr, int n) -> Routine {
        for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
        jr->Add("child end" + At(wr));
    }(j, w, childFrames));
    // With childFrames 0 the child has already ended inside StartRoutine, so this awaits a
    // finished routine.
    co_await child;
    j->Add("parent end" + At(w));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItHasFinished) {
    StartInNextUpdate([&] { return Awaiter(&j, &world, owner, 2); });
    world.RunFrames(3);
    // The child begins in frame 2 and waits twice, so it ends in frame 4; its parent goes on in
    // that same frame, after it.
    EXPECT_TRUE(j.Has("child end@4"));
    EXPECT_TRUE(j.Has("parent end@4"));
    EXPECT_LT(j.IndexOf("child end@4"), j.IndexOf("parent end@4"));

    // A routine that finished inside its first step is no reason to wait at all.
    j.Clear();
    StartInNextUpdate([&] { return Awaiter(&j, &world, owner, 0); });
    world.Step();
    // The start is in frame 6. Going on within that frame or in frame 7 are both accepted, but it
    // must happen once.
    EXPECT_EQ(j.EndingIn("parent end@6").size() + j.EndingIn("parent end@7").size(), 1u);
}

TEST_F(RoutineTest, AwaitingAStoppedRoutineGoesOn) {
    RoutineHandle ticker;
    owner->StartRoutine([](Journal* jr, const World* w, RoutineHandle* awaited) -> Routine {
        // This wait gives the test time to fill in the ticker handle, which is still empty when
        // the waiter starts and is read through the pointer a frame later.
        co_await engine::NextFrame{};
        co_await *awaited;
        jr->Add("waiter end" + At(w));
    }(&j, &world, &ticker));
    Probe* other = AddProbed(world, j, "Other");
    ticker = other->StartRoutine(Ticker(&j, &world, "t"));
    world.RunFrames(2);
    EXPECT_FALSE(j.Has("waiter end@3"));
    other->StopRoutine(ticker);
    world.Step();
    EXPECT_TRUE(j.Has("waiter end@4"));
}

// ---------------------------------------------------------------- ending

struct EndCase {
    const char* name;
    std::function<void(World&, Probe&, const RoutineHandle&)> end;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RoutineEnds : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEnds, WithNoStepAfterwardAndItsFrameFreed) {
    GameObject* parent = world.CreateObject("Parent");
    owner->transform().SetParent(&parent->transform());
    // Started after frame 1, so it ticks in frames 2 and 3. The owner was put under a parent
    // first, so that ending the parent can be tried as well.
    RoutineHandle h = owner->StartRoutine(Ticker(&j, &world, "t"));
    world.RunFrames(2);
    ASSERT_TRUE(j.Has("t tick@3"));
    // Ended at the start of frame 4, before its routines phase.
    world.Post([&] { GetParam().end(world, *owner, h); });
    world.Step();
    EXPECT_FALSE(j.Has("t tick@4"));
    EXPECT_TRUE(j.Has("t freed")) << "the routine's frame outlived the frame in which it ended";
    EXPECT_FALSE(h.running());
    world.RunFrames(2);
    EXPECT_EQ(j.EndingIn("t tick@6").size() + j.EndingIn("t tick@5").size(), 0u);
}

// Destruction of an object takes effect at the end of the frame, yet here too the tick of frame 4
// must be missing: the routine has to stop at the call, not at the removal.
INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineEnds,
    ::testing::Values(
        EndCase{"ObjectDestroyed",
                [](World& w, Probe& p, const RoutineHandle&) { w.Destroy(p.gameObject()); }},
        EndCase{"ParentDestroyed",
                [](World& w, Probe& p, const RoutineHandle&) {
                    w.Destroy(p.transform().parent()->gameObject());
                }},
        EndCase{"ComponentDestroyed", [](World& w, Probe& p, const RoutineHandle&) { w.Destroy(&p); }},
        EndCase{"StopAllRoutines", [](World&, Probe& p, const RoutineHandle&) { p.StopAllRoutines(); }},
        EndCase{"StopRoutine", [](World&, Probe& p, const RoutineHandle& h) { p.StopRoutine(h); }},
        EndCase{"ObjectDeactivated",
                [](World&, Probe& p, const RoutineHandle&) { p.gameObject()->SetActive(false); }},
        EndCase{"ParentDeactivated",
                [](World&, Probe& p, const RoutineHandle&) {
                    p.transform().parent()->gameObject()->SetActive(false);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ReactivatingDoesNotResumeStoppedRoutines) {
    owner->StartRoutine(Ticker(&j, &world, "t"));
    owner->gameObject()->SetActive(false);
    owner->gameObject()->SetActive(true);
    world.RunFrames(2);
    EXPECT_TRUE(j.EndingIn("t tick@2").empty());
    EXPECT_TRUE(j.EndingIn("t tick@3").empty());
}

TEST_F(RoutineTest, StoppingOneComponentsRoutinesLeavesOthersRunning) {
    Probe* other = AddProbed(world, j, "Other");
    owner->StartRoutine(Ticker(&j, &world, "mine"));
    other->StartRoutine(Ticker(&j, &world, "theirs"));
    owner->StopAllRoutines();
    world.Step();
    EXPECT_TRUE(j.Has("mine freed"));
    EXPECT_TRUE(j.Has("theirs tick@2"));
}

TEST_F(RoutineTest, RoutineThatStopsItselfRunsToItsNextWaitAndNoFurther) {
    struct Case {
        const char* name;
        bool all;  // StopAllRoutines, else StopRoutine with its own handle
    };
    for (const Case c : {Case{"all", true}, Case{"own handle", false}}) {
        SCOPED_TRACE(c.name);
        j.Clear();
        RoutineHandle self;
        RoutineHandle sibling = owner->StartRoutine(Ticker(&j, &world, "sibling"));
        self = owner->StartRoutine([](Journal* jr, Probe* p, RoutineHandle* me, bool all) -> Routine {
            FrameGuard guard{jr, "self"};
            co_await engine::NextFrame{};
            // Stopping a routine from its own body cannot cut it short while it is executing, so
            // "b" still follows. The stop takes hold at the next co_await, where the frame is
            // freed and "c" is not reached.
            jr->Add("a");
            if (all)
                p->StopAllRoutines();
            else
                p->StopRoutine(*me);
            jr->Add("b");
            co_await engine::NextFrame{};
            jr->Add("c");
        }(&j, owner, &self, c.all));
        world.RunFrames(3);
        EXPECT_TRUE(j.Has("a"));
        EXPECT_TRUE(j.Has("b"));
        EXPECT_FALSE(j.Has("c"));
        EXPECT_TRUE(j.Has("self freed"));
        EXPECT_FALSE(self.running());
        // StopAllRoutines takes the sibling too, while stopping by handle leaves it ticking.
        EXPECT_EQ(sibling.running(), !c.all);
        owner->StopAllRoutines();
    }
}

TEST_F(RoutineTest, WaitAskedDuringARoutinesPhaseCountsFromThatPhase) {
    owner->StartRoutine([](Journal* jr, const World* w, engine::Component* self) -> Routine {
        co_await engine::NextFrame{};  // frame 2
        // Starts a wait from inside frame 2's routines phase. If the phase also walked waits added
        // during it, this one would end in frame 2 rather than 3. The two EndOfFrame waits below
        // check the same for that phase.
        self->StartRoutine(WaitOnce(jr, w, "started inside", engine::NextFrame{}));
        co_await engine::EndOfFrame{};
        jr->Add("first end of frame" + At(w));
        co_await engine::EndOfFrame{};
        jr->Add("second end of frame" + At(w));
    }(&j, &world, owner));
    world.RunFrames(3);
    EXPECT_TRUE(j.Has("started inside begin@2"));
    EXPECT_TRUE(j.Has("started inside end@3")) << "resumed twice in one routines phase";
    EXPECT_TRUE(j.Has("first end of frame@2"));
    EXPECT_TRUE(j.Has("second end of frame@3"));
}

TEST(RoutineWorldTeardown, FreesPendingRoutinesAndLeavesHandlesSafe) {
    Journal j;
    RoutineHandle h;
    {
        // The inner scope ends the world while the ticker is suspended; the journal and the handle
        // outlive it, so both can be questioned afterwards.
        World world;
        Probe* p = AddProbed(world, j, "Owner");
        h = p->StartRoutine(Ticker(&j, &world, "t"));
        world.Step();
        EXPECT_TRUE(h.running());
    }
    EXPECT_TRUE(j.Has("t freed"));
    EXPECT_FALSE(h.running());
}

}  // namespace
