#pragma once
// Runs the suspended routines of a world at the points of the frame where their waits come due.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes a routine whose first step has already run. A routine that already finished is
    // destroyed at once and gives a handle that is not running.
    RoutineHandle Adopt(Component* owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(const Component* owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t count() const { return entries_.size(); }

    // Frame bookkeeping, driven by the world's frame loop.
    void BeginFrame(std::uint64_t frame, double time) {
        frame_ = frame;
        time_ = time;
    }
    void RunDue();         // the routines phase: seconds, next frame, until, routine
    void RunEndOfFrame();  // after present

    // Used by the awaitables while a routine runs.
    std::uint64_t frame() const { return frame_; }
    double time() const { return time_; }
    std::uint64_t tick() const { return tick_; }

  private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        Component* owner;
        std::weak_ptr<const char> ownerLife;
        bool stopped = false;
    };
    bool Due(const Wait& w, bool endOfFramePhase) const;
    void RunPhase(bool endOfFramePhase);
    void Sweep();

    std::vector<Entry> entries_;
    std::vector<std::uint64_t> dueScratch_;
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 0;
    std::uint64_t tick_ = 1;
    double time_ = 0;
    int running_ = 0;  // nesting depth of resumes, so stops from inside a routine are deferred
    std::shared_ptr<RoutineScheduler*> self_;

    friend class RoutineHandle;
    friend struct Routine::promise_type;
};

}  // namespace engine
