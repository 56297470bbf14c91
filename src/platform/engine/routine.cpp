/*
 * Turns each co_await of a routine into a Wait record on its promise, which the scheduler later
 * reads to decide when to resume it. The overloads differ only in the kind of wait and its data;
 * all of them suspend. A Routine value owns its coroutine frame and destroys it unless the frame
 * was released first.
 */
#include "platform/engine/routine.h"

#include <cstdio>
#include <exception>

#include "platform/engine/scheduler.h"

namespace engine {

namespace {
Wait MakeWait(Wait::Kind k, float seconds = 0, std::function<bool()> cond = {}, std::uint64_t routine = 0) {
    Wait w;
    w.kind = k;
    w.seconds = seconds;
    w.condition = std::move(cond);
    w.routine = routine;
    return w;
}

// Waits asked for during a routine's first step are stamped when the scheduler adopts it, which
// happens before the call that started the routine returns: the same frame, the same phase.
std::suspend_always Ask(Routine::promise_type& p, Wait w) {
    p.wait = std::move(w);
    if (p.scheduler) {
        p.wait.frame = p.scheduler->frame();
        p.wait.tick = p.scheduler->tick();
        // A wait of 0.5 seconds asked for at time 2.0 comes due in the first later frame whose
        // time is at least 2.5.
        p.wait.untilTime = p.scheduler->time() + p.wait.seconds;
        p.wait.stamped = true;
    }
    return {};
}
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    std::fputs("dressup: a timed routine threw; routines must not throw\n", stderr);
    std::terminate();
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    return Ask(*this, MakeWait(Wait::Kind::Seconds, w.seconds));
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    return Ask(*this, MakeWait(Wait::Kind::NextFrame));
}
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    return Ask(*this, MakeWait(Wait::Kind::EndOfFrame));
}
std::suspend_always Routine::promise_type::await_transform(const Until& u) {
    return Ask(*this, MakeWait(Wait::Kind::Until, 0, u.condition));
}
// Keeps only the id. An empty handle has id 0, which the scheduler never gives out, so that wait
// is over at the next routines phase.
std::suspend_always Routine::promise_type::await_transform(const RoutineHandle& h) {
    return Ask(*this, MakeWait(Wait::Kind::Routine, 0, {}, h.id()));
}

// The frame held so far is destroyed before the other one is taken over; the self check keeps a
// routine from destroying its own frame.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Two things can end the link: the shared pointer is gone, or the scheduler's destructor has
// nulled the pointer inside it while frames are still being destroyed.
bool RoutineHandle::running() const {
    auto s = sched_.lock();
    return s && *s && (*s)->IsRunning(id_);
}

}  // namespace engine
