/*
 * Plays animations on numbered tracks, fading from the entry being replaced to the new one and
 * starting queued entries when their time comes. Update moves the clocks and promotes queued
 * entries; Apply then resets the bones and lays the tracks' poses over them in order. An entry
 * owns the one it fades from, and an entry that stops playing has its animation noted in the
 * track's leaving list, from which the next Apply restores slot values. Entries point at
 * animations without owning them, so those must outlive the entries.
 */
#include "platform/skeleton/animation_state.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/skeleton/skeleton.h"

namespace skeleton {

namespace {

uint32_t BonePropertyId(const BoneTimeline& t) {
    switch (t.property) {
        case BoneTimeline::Property::Rotate:
            return PropertyId(PropertyKind::BoneRotate, t.bone);
        case BoneTimeline::Property::Translate:
            return PropertyId(PropertyKind::BoneTranslate, t.bone);
        case BoneTimeline::Property::Scale:
            break;
    }
    return PropertyId(PropertyKind::BoneScale, t.bone);
}

// One byte per timeline, bones first and then colours, the order in which Animation::Apply counts
// through keepFull.
std::vector<uint8_t> SharedMask(const Animation& from, const Animation& to) {
    std::vector<uint8_t> mask;
    mask.reserve(from.bones.size() + from.colors.size());
    for (const BoneTimeline& t : from.bones) mask.push_back(to.Keys(BonePropertyId(t)));
    for (const ColorTimeline& t : from.colors)
        mask.push_back(to.Keys(PropertyId(PropertyKind::SlotColor, t.slot)));
    return mask;
}

}  // namespace

float TrackEntry::AnimationTime() const {
    const float d = animation->duration;
    const float t = std::max(0.f, trackTime);
    // A zero duration must not reach fmod, which would give NaN. With duration 2 and track time 5,
    // looping samples at 1 and otherwise the pose holds at 2.
    if (loop && d > 0) return std::fmod(t, d);
    return std::min(t, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    assert(data_ && "AnimationState needs skeleton data");
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    assert(track >= 0 && "AnimationState: track numbers start at 0");
    // Growing may move the tracks and so invalidates Track references, but entries live on the
    // heap and their pointers stay good.
    if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
    return tracks_[size_t(track)];
}

std::unique_ptr<TrackEntry> AnimationState::NewEntry(const Animation* animation, bool loop,
                                                     const Animation* previous) const {
    auto e = std::make_unique<TrackEntry>();
    e->animation = animation;
    e->loop = loop;
    e->mixDuration = previous ? data_->MixDuration(previous, animation) : 0;
    return e;
}

void AnimationState::Retire(Track& t, std::unique_ptr<TrackEntry> entry) {
    while (entry) {
        t.leaving.push_back(entry->animation);
        // The move empties mixingFrom before the old entry is destroyed, so the rest of the chain
        // survives.
        entry = std::move(entry->mixingFrom);
    }
}

// `entry` takes over from the track's current entry, which fades out under it; the older
// fading entry, if any, is dropped.
void AnimationState::MakeCurrent(Track& t, std::unique_ptr<TrackEntry> entry, float elapsed) {
    if (std::unique_ptr<TrackEntry> prev = std::move(t.current)) {
        // Retiring the older fade first keeps the chain at two entries, the current one and the
        // one it replaces.
        Retire(t, std::move(prev->mixingFrom));
        prev->sharedWithNext = SharedMask(*prev->animation, *entry->animation);
        entry->mixingFrom = std::move(prev);
    }
    // elapsed is real time already owed to the entry; it is added so that a track time set while
    // queued is kept. An elapsed 0.1 at time scale 2 adds 0.2.
    entry->trackTime += elapsed * entry->timeScale;
    entry->mixTime = elapsed;
    t.current = std::move(entry);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* a = data_->FindAnimation(name);
    return a ? SetAnimation(track, a, loop) : nullptr;
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
    assert(animation && "AnimationState::SetAnimation: no animation given");
    Track& t = TrackAt(track);
    t.queue.clear();
    t.waited = 0;
    auto entry = NewEntry(animation, loop, t.current ? t.current->animation : nullptr);
    TrackEntry* out = entry.get();
    MakeCurrent(t, std::move(entry), 0);
    return out;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* a = data_->FindAnimation(name);
    if (!a) return nullptr;
    Track& t = TrackAt(track);
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    auto entry = NewEntry(a, loop, last ? last->animation : nullptr);
    entry->delay = delay;
    TrackEntry* out = entry.get();
    t.queue.push_back(std::move(entry));
    return out;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return;
    Track& t = tracks_[size_t(track)];
    t.queue.clear();
    t.waited = 0;
    Retire(t, std::move(t.current));
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(int(i));
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)].current.get();
}

void AnimationState::AdvanceQueue(Track& t) {
    while (t.current && !t.queue.empty()) {
        TrackEntry& cur = *t.current;
        // trackTime is not wrapped, so a looping entry also gives way after one pass. Duration 2
        // with delay -0.5 starts the next entry at 1.5.
        const float start = std::max(0.f, cur.animation->duration + t.queue.front()->delay);
        if (cur.trackTime < start) return;
        // Turns track time back into real seconds: 0.4 past the start at time scale 2 is 0.2. A
        // frozen entry would divide by zero.
        const float overshoot = cur.timeScale > 0 ? (cur.trackTime - start) / cur.timeScale : 0;
        std::unique_ptr<TrackEntry> next = std::move(t.queue.front());
        t.queue.pop_front();
        MakeCurrent(t, std::move(next), overshoot);
    }
}

void AnimationState::Update(float dt) {
    for (Track& t : tracks_) {
        if (!t.current) {
            if (t.queue.empty()) continue;
            t.waited += dt;
            const float start = std::max(0.f, t.queue.front()->delay);
            if (t.waited < start) continue;
            const float elapsed = t.waited - start;
            t.waited = 0;
            std::unique_ptr<TrackEntry> next = std::move(t.queue.front());
            t.queue.pop_front();
            MakeCurrent(t, std::move(next), elapsed);
        } else {
            TrackEntry& cur = *t.current;
            cur.trackTime += dt * cur.timeScale;
            cur.mixTime += dt;
            // The fading entry keeps playing, but only the current entry's mixTime drives the
            // fade.
            for (TrackEntry* f = cur.mixingFrom.get(); f; f = f->mixingFrom.get())
                f->trackTime += dt * f->timeScale;
        }
        // Runs for a newly started entry too, as one long step can carry it past the start of the
        // next.
        AdvanceQueue(t);
    }
}

// Slot values are not rebuilt every frame, so the ones an animation keyed would stay as it left
// them; put back the setup values for those that the track's remaining entries do not key.
void AnimationState::RestoreLeaving(Track& t, Skeleton& skeleton) {
    if (t.leaving.empty()) return;
    auto stillKeyed = [&](uint32_t id) {
        for (const TrackEntry* e = t.current.get(); e; e = e->mixingFrom.get()) {
            if (e->animation->Keys(id)) return true;
        }
        return false;
    };
    std::vector<Slot>& slots = skeleton.Slots();
    for (const Animation* a : t.leaving) {
        for (const ColorTimeline& c : a->colors) {
            if (!stillKeyed(PropertyId(PropertyKind::SlotColor, c.slot))) {
                slots[size_t(c.slot)].color = slots[size_t(c.slot)].data->color;
            }
        }
        for (const AttachmentTimeline& at : a->attachments) {
            if (!stillKeyed(PropertyId(PropertyKind::SlotAttachment, at.slot))) {
                skeleton.SetSlotToSetupAttachment(slots[size_t(at.slot)]);
            }
        }
    }
    t.leaving.clear();
}

void AnimationState::Apply(Skeleton& skeleton) {
    assert(&skeleton.Data() == data_.get() && "AnimationState::Apply: skeleton made from other data");
    // Blending starts from what the bones hold, so without this reset partial weights would build
    // up from frame to frame.
    skeleton.SetBonesToSetupPose();
    for (Track& t : tracks_) {
        TrackEntry* cur = t.current.get();
        // Ended fades are retired before RestoreLeaving so their slots are handled in this same
        // call; past this check a remaining fade has a mixDuration above zero to divide by.
        if (cur && cur->mixingFrom && (cur->mixDuration <= 0 || cur->mixTime >= cur->mixDuration)) {
            Retire(t, std::move(cur->mixingFrom));
        }
        RestoreLeaving(t, skeleton);
        if (!cur) continue;
        if (const TrackEntry* from = cur->mixingFrom.get()) {
            const float a = cur->mixTime / cur->mixDuration;
            // At mixTime 0.1 of 0.4, a is 0.25. A shared rotation applies in full, say 10, and
            // then moves to 12.5 toward a new 20; an unshared one is weighted 0.75. Attachments
            // come from the new entry alone.
            from->animation->Apply(skeleton, from->AnimationTime(), 1 - a, &from->sharedWithNext, false);
            cur->animation->Apply(skeleton, cur->AnimationTime(), a);
        } else {
            cur->animation->Apply(skeleton, cur->AnimationTime(), 1);
        }
    }
}

}  // namespace skeleton
