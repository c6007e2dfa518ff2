#pragma once
// Plays animations on numbered tracks. Each track has a current entry (an animation, its loop flag,
// time scale and track time) and a queue of entries to play after it. Update advances the tracks
// and fires notices; Apply poses a Skeleton, lower tracks first.
//
// Notices are collected while the tracks advance and delivered after, in time order per track, so a
// handler may set a new animation (the fish's return to idle after an attack) without disturbing the
// update. An event keyed at time t fires once per pass of the animation through t: a looped animation
// that crosses three loops in one big step fires its events three times and completes three times.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class Skeleton;
class AnimationState;

class TrackEntry {
public:
    int trackIndex = 0;
    Animation* animation = nullptr;
    bool loop = false;
    float timeScale = 1;
    /// Seconds this entry has played (scaled by its own and the state's time scale).
    float trackTime = 0;
    /// Queued entries start when the previous one has played this long (AddAnimation's delay).
    float delay = 0;
    float alpha = 1;

    const std::string& animationName() const;
    /// Time within the animation: wrapped for loops, held at the end otherwise.
    float animationTime() const;
    bool isComplete() const;

    /// Per-entry notices, called in addition to the state's.
    std::function<void(TrackEntry&, const EventData&)> onEvent;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&)> onEnd;

private:
    friend class AnimationState;
    float lastTime_ = -1;  // animation time at the previous update; -1 before the first
    int completedLoops_ = 0;
    bool ended_ = false;
    std::shared_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    /// Replaces what plays on `track` (and its queue). Null and an error logged if the animation is
    /// unknown; the track is then left as it was.
    TrackEntry* SetAnimation(int track, const std::string& animationName, bool loop);
    /// Queues an animation after the last entry of `track`; with nothing playing it starts at once.
    /// A delay of 0 or less starts it when the previous entry completes (plus `delay`).
    TrackEntry* AddAnimation(int track, const std::string& animationName, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    /// Advances every track by dt × timeScale seconds and delivers the notices.
    void Update(float dt);
    /// Poses the skeleton from the current entries (track 0 first, higher tracks over it).
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1;
    /// Notices for every track: an event keyed in an animation, an entry's animation reaching its end
    /// (once per loop), an entry replaced or cleared.
    std::function<void(TrackEntry&, const EventData&)> onEvent;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&)> onEnd;
    /// More than one handler may listen (the fish wrapper and a test).
    using EventHandler = std::function<void(TrackEntry&, const EventData&)>;
    using EntryHandler = std::function<void(TrackEntry&)>;
    void AddEventListener(EventHandler h) { eventListeners_.push_back(std::move(h)); }
    void AddCompleteListener(EntryHandler h) { completeListeners_.push_back(std::move(h)); }

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

private:
    struct Notice {
        enum class Kind { Event, Complete, End } kind;
        std::shared_ptr<TrackEntry> entry;
        const EventData* event = nullptr;
    };
    std::shared_ptr<TrackEntry> NewEntry(int track, Animation* anim, bool loop);
    void EnsureTrack(int track);
    void AdvanceEntry(const std::shared_ptr<TrackEntry>& e, float dt);
    void EndEntry(const std::shared_ptr<TrackEntry>& e);
    void Deliver();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Notice> notices_;
    std::vector<EventHandler> eventListeners_;
    std::vector<EntryHandler> completeListeners_;
    bool delivering_ = false;
};

}  // namespace engine
