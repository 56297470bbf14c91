#pragma once
// Timed routines: C++20 coroutines that a component starts and owns.
//
//   Routine Blink(Component& self) {          // first step runs inside StartRoutine's call
//       co_await WaitForSeconds{0.5f};        // resumes in the routines phase once 0.5 s passed
//       co_await NextFrame{};                 // resumes in the next frame's routines phase
//       co_await EndOfFrame{};                // resumes after this frame was presented
//       Until loaded{[&] { return ready; }};
//       co_await loaded;                      // checked every frame from the next one on
//       co_await other;                       // a RoutineHandle: resumes once that routine finished
//   }
//   RoutineHandle h = StartRoutine(Blink(*this));
//
// An Until and a RoutineHandle are awaited by name, never as temporaries (those overloads are
// deleted): GCC 12 destroys a temporary in a co_await expression twice, once after the routine
// resumes and again with its frame, so a condition's captures (a shared_ptr, say) were released
// twice, a use after free that showed only when the wait was really taken.
//
// A routine ends when its body returns, when its component is destroyed or its object deactivated,
// or through StopRoutine / StopAllRoutines. Whatever a routine refers to across a wait must be
// checked again after the wait (hold a Ref, not a raw pointer to something that may go).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct Until {
    std::function<bool()> condition;
};

class RoutineScheduler;

// Identifies a started routine; cheap to copy; safe after the routine is gone.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    RoutineHandle(std::uint64_t id, std::weak_ptr<RoutineScheduler*> sched)
        : id_(id), sched_(std::move(sched)) {}
    std::uint64_t id() const { return id_; }
    bool running() const;
    explicit operator bool() const { return id_ != 0; }

  private:
    std::uint64_t id_ = 0;
    std::weak_ptr<RoutineScheduler*> sched_;
};

struct Wait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until, Routine } kind = Kind::None;
    float seconds = 0;
    double untilTime = 0;
    bool stamped = false;     // frame, tick and untilTime filled in
    std::uint64_t frame = 0;  // frame in which the wait was asked for
    std::uint64_t tick = 0;   // scheduler phase counter when asked for
    std::function<bool()> condition;
    std::uint64_t routine = 0;
};

class Routine {
  public:
    struct promise_type {
        Wait wait;
        RoutineScheduler* scheduler = nullptr;  // set once registered; null during the first step

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(const Until& u);
        std::suspend_always await_transform(const RoutineHandle& h);
        std::suspend_always await_transform(Until&&) = delete;
        std::suspend_always await_transform(RoutineHandle&&) = delete;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

}  // namespace engine
