#pragma once
// Per-character playback: tracks of animations with cross-fades and queues.
//
//   AnimationState state(data);
//   state.SetAnimation(0, "idle", true);
//   every frame: state.Update(dt); state.Apply(skeleton); skeleton.UpdateWorldTransform();
//
// Apply() owns the bones' local pose: it starts from the setup pose each time and lays the tracks
// over it in track order (a higher track overrides what it keys). Slot colours and attachments
// are left as they are unless a timeline keys them, so a tint set by the game survives.
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

class Skeleton;

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    // Seconds after the previous entry of the track has played its animation once (0: as it
    // ends, negative: that much before); on an empty track, seconds from the call.
    float delay = 0;
    float trackTime = 0;  // seconds into this entry, at its own time scale; may be set freely
    float timeScale = 1;  // 0 freezes the entry at its track time
    // Cross-fade from the entry it replaces, seconds; set from the data's mix table, may be
    // changed before the next Update. 0 shows this entry alone at once.
    float mixDuration = 0;
    float mixTime = 0;  // real seconds since the entry became current

    const std::string& AnimationName() const { return animation->name; }
    // The time the animation is sampled at: wrapped when looping, else held at the last frame.
    float AnimationTime() const;

  private:
    friend class AnimationState;
    std::unique_ptr<TrackEntry> mixingFrom;
    // Per bone and colour timeline of this entry while it fades out: set where the entry that
    // replaced it keys the same property, so the two cross-fade instead of both blending with
    // the pose below.
    std::vector<uint8_t> sharedWithNext;
};

class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces the track's animation now, fading from the current one over the mix duration, and
    // drops the track's queue. The entry pointer stays valid until the entry leaves the track
    // (replaced and faded out, or cleared). None when the data has no such animation.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* SetAnimation(int track, const Animation* animation, bool loop);
    // Queues an animation after the track's last entry (see TrackEntry::delay).
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Empties every track; slot values the animations keyed go back to the setup pose at the next
    // Apply, bones do anyway.
    void ClearTracks();
    void ClearTrack(int track);

    TrackEntry* GetCurrent(int track) const;

    void Update(float dt);
    void Apply(Skeleton& skeleton);

  private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
        float waited = 0;  // seconds an empty track has waited for its first queued entry
        // Animations that left the track: the slot values they keyed go back to setup.
        std::vector<const Animation*> leaving;
    };

    Track& TrackAt(int track);
    std::unique_ptr<TrackEntry> NewEntry(const Animation* animation, bool loop,
                                         const Animation* previous) const;
    void MakeCurrent(Track& t, std::unique_ptr<TrackEntry> entry, float elapsed);
    void Retire(Track& t, std::unique_ptr<TrackEntry> entry);
    void AdvanceQueue(Track& t);
    void RestoreLeaving(Track& t, Skeleton& skeleton);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
};

}  // namespace skeleton
