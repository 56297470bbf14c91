#include "platform/engine/scheduler.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace engine {

RoutineScheduler::RoutineScheduler() : self_(std::make_shared<RoutineScheduler*>(this)) {}

RoutineScheduler::~RoutineScheduler() {
    *self_ = nullptr;
    for (auto& e : entries_) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Adopt(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    // Finished, or its component was destroyed by its own first step: nothing is left to run.
    if (h.done() ||
        (owner && (owner->destroyed() || !owner->gameObject() || owner->gameObject()->destroyed()))) {
        h.destroy();
        return RoutineHandle(nextId_++, self_);
    }
    auto& p = h.promise();
    p.scheduler = this;
    if (!p.wait.stamped) {
        p.wait.frame = frame_;
        p.wait.tick = tick_;
        p.wait.untilTime = time_ + p.wait.seconds;
        p.wait.stamped = true;
    }
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, h, owner, owner ? owner->LifeToken() : std::weak_ptr<const char>{}});
    return RoutineHandle(id, self_);
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && !e.stopped; });
}

void RoutineScheduler::Stop(std::uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) e.stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.stopped = true;
    Sweep();
}

bool RoutineScheduler::Due(const Wait& w, bool endOfFramePhase) const {
    using K = Wait::Kind;
    if (endOfFramePhase) return w.kind == K::EndOfFrame && w.tick < tick_;
    switch (w.kind) {
        case K::NextFrame:
            return w.frame < frame_;
        case K::Seconds:
            return w.frame < frame_ && time_ >= w.untilTime;
        case K::Until:
            return w.frame < frame_ && (!w.condition || w.condition());
        case K::Routine:
            return !IsRunning(w.routine);
        case K::None:
            return true;
        case K::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::RunDue() { RunPhase(false); }
void RoutineScheduler::RunEndOfFrame() { RunPhase(true); }

void RoutineScheduler::RunPhase(bool endOfFramePhase) {
    ++tick_;  // waits asked for from here on belong to a later phase
    // Snapshot the ids: routines started or resumed during this phase must not run twice in it.
    dueScratch_.clear();
    for (auto& e : entries_)
        if (!e.stopped) dueScratch_.push_back(e.id);
    for (std::uint64_t id : dueScratch_) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end() || it->stopped) continue;
        if (it->ownerLife.expired() && it->owner) {
            it->stopped = true;
            continue;
        }
        if (!Due(it->handle.promise().wait, endOfFramePhase)) continue;
        Routine::Handle h = it->handle;
        h.promise().wait = Wait{};
        ++running_;
        h.resume();
        --running_;
        // The vector may have grown while the routine ran; look the entry up again.
        it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it != entries_.end() && h.done()) it->stopped = true;
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (running_) return;  // a routine is on the stack; its frame must outlive this call
    auto dead =
        std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
    std::vector<Routine::Handle> doomed;
    for (auto it = dead; it != entries_.end(); ++it) doomed.push_back(it->handle);
    entries_.erase(dead, entries_.end());
    // Destroying a frame runs its locals' destructors, which may stop more routines.
    for (auto h : doomed) h.destroy();
}

}  // namespace engine
