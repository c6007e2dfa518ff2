/*
 * Plays animations on tracks, each a chain of entries linked through next_, with the current entry
 * in tracks_. SetAnimation and AddAnimation build the chains, Update moves time along them, and
 * AdvanceEntry turns the stretch of time an entry crossed into notices. Notices wait in notices_
 * until Deliver hands them to the callbacks, so no callback runs while a track is half advanced.
 * The delivering_ flag lets callbacks call back into the state: their new notices join the list
 * already being drained. Apply only reads the entries, so it shows whatever the last Update left.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// animationName returns a reference, so an entry without an animation needs a string that outlives
// the call.
const std::string kEmpty;
// A huge step through a very short loop could otherwise queue millions of notices.
constexpr int kMaxLoopsPerUpdate = 1000;
}  // namespace

const std::string& TrackEntry::animationName() const {
    return animation ? animation->name : kEmpty;
}

// With a duration of 2 and a trackTime of 5, a looping entry gives 1 and a non-looping one stays
// at 2. The duration test also keeps fmod from dividing by zero.
float TrackEntry::animationTime() const {
    if (!animation || animation->duration <= 0) return 0;
    if (loop) return std::fmod(trackTime, animation->duration);
    return std::min(trackTime, animation->duration);
}

// For a looping entry this stays true from the end of the first pass on, because trackTime is not
// wrapped.
bool TrackEntry::isComplete() const {
    return animation && trackTime >= animation->duration;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::EnsureTrack(int track) {
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<size_t>(track) + 1);
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, Animation* anim, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = track;
    e->animation = anim;
    e->loop = loop;
    return e;
}

// The ended_ flag limits an entry to one End notice. The notice shares ownership, so the entry
// survives until delivery even after its track has dropped it.
void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& e) {
    if (!e || e->ended_) return;
    e->ended_ = true;
    notices_.push_back({Notice::Kind::End, e, nullptr});
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    Animation* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim || track < 0) {
        Debug::LogError("Animation not found: \"" + name + "\" in skeleton \"" + (data_ ? data_->name : "") +
                        "\"");
        return nullptr;
    }
    // Must come before the slot reference is taken, since a resize can move the elements of
    // tracks_.
    EnsureTrack(track);
    auto& slot = tracks_[static_cast<size_t>(track)];
    if (slot) {
        // Queued entries get their End notices too, although they never started, and get them
        // ahead of the current entry.
        for (auto q = slot->next_; q; q = q->next_) EndEntry(q);
        EndEntry(slot);
    }
    slot = NewEntry(track, anim, loop);
    TrackEntry* result = slot.get();
    // Inside a callback the outer Deliver loop is still running and will reach the notices just
    // added.
    if (!delivering_) Deliver();
    return result;
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Animation* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim || track < 0) {
        Debug::LogError("Animation not found: \"" + name + "\" in skeleton \"" + (data_ ? data_->name : "") +
                        "\"");
        return nullptr;
    }
    EnsureTrack(track);
    auto& slot = tracks_[static_cast<size_t>(track)];
    // With nothing to wait for, the delay is not used.
    if (!slot) return SetAnimation(track, name, loop);
    TrackEntry* last = slot.get();
    while (last->next_) last = last->next_.get();
    // After a 1.5 second animation, a delay of 0.3 starts the new entry at 0.3, -0.5 starts it at
    // 1.0, and -2 is clamped to 0.
    auto e = NewEntry(track, anim, loop);
    // Relative to the previous entry's start: its duration plus a non-positive delay, or the delay.
    e->delay = delay > 0 ? delay : std::max(0.0f, (last->animation ? last->animation->duration : 0) + delay);
    last->next_ = e;
    return e.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    auto& slot = tracks_[static_cast<size_t>(track)];
    if (!slot) return;
    for (auto q = slot->next_; q; q = q->next_) EndEntry(q);
    EndEntry(slot);
    slot.reset();
    if (!delivering_) Deliver();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<size_t>(track)].get();
}

// Moves one entry by dt times its own time scale and queues the notices for the time crossed.
// Events are gathered for each pass and emitted before that pass's Complete, which keeps the
// notices in time order.
void AnimationState::AdvanceEntry(const std::shared_ptr<TrackEntry>& e, float dt) {
    const Animation& anim = *e->animation;
    // A negative lastTime_ marks an entry not yet advanced; its range then begins at 0 and
    // includes events keyed exactly there.
    const bool first = e->lastTime_ < 0;
    const float oldT = first ? 0.0f : e->trackTime;
    const float newT = e->trackTime + dt * e->timeScale;
    e->trackTime = newT;
    e->lastTime_ = newT;
    const float dur = anim.duration;
    std::vector<const EventKey*> found;
    auto emit = [&]() {
        for (const EventKey* k : found)
            if (k->data) notices_.push_back({Notice::Kind::Event, e, k->data});
        found.clear();
    };
    auto complete = [&]() {
        ++e->completedLoops_;
        notices_.push_back({Notice::Kind::Complete, e, nullptr});
    };

    // An animation without length fires its events at time 0 and completes once, on the first
    // advance.
    if (dur <= 0) {
        if (first) {
            anim.CollectEvents(0, 0, true, found);
            emit();
            complete();
        }
        return;
    }
    if (!e->loop) {
        // After completion trackTime keeps growing, which the start of a queued entry depends on,
        // but no more notices are made.
        if (e->completedLoops_ > 0 || newT < oldT) return;
        const bool ends = newT >= dur;
        anim.CollectEvents(oldT, std::min(newT, dur), first, found);
        emit();
        if (ends) complete();
        return;
    }
    if (newT < oldT) return;  // a negative time scale never fires notices
    // With a duration of 1, going from 0.5 to 3.2 gives loopStart 0 and loopEnd 3: passes 0, 1 and
    // 2 run to their end and complete, and pass 3 covers 0 to 0.2.
    const long long loopStart = static_cast<long long>(std::floor(oldT / dur));
    long long loopEnd = static_cast<long long>(std::floor(newT / dur));
    // trackTime already holds the full step, so passes beyond the cap are dropped rather than made
    // up later.
    if (loopEnd - loopStart > kMaxLoopsPerUpdate) loopEnd = loopStart + kMaxLoopsPerUpdate;
    for (long long L = loopStart; L <= loopEnd; ++L) {
        const float base = static_cast<float>(L) * dur;
        // The clamp absorbs float rounding that could put oldT slightly before the start of its
        // pass.
        const float a = L == loopStart ? std::max(0.0f, oldT - base) : 0.0f;
        // Each pass includes its end; the first pass of this update excludes its start, which the
        // previous update already covered.
        const bool includeFrom = first || L != loopStart;
        if (L < loopEnd) {
            anim.CollectEvents(a, dur, includeFrom, found);
            emit();
            complete();
        } else {
            // When newT lands exactly on a loop boundary, this collects the event at time 0 of the
            // new pass, and the next update leaves it out.
            anim.CollectEvents(a, newT - base, includeFrom, found);
            emit();
        }
    }
}

void AnimationState::Update(float dt) {
    const float step = dt * timeScale;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        std::shared_ptr<TrackEntry> e = tracks_[i];
        if (!e) continue;
        AdvanceEntry(e, step);
        // Start queued entries whose time has come, carrying the leftover time into them.
        while (e->next_ && e->trackTime >= e->next_->delay) {
            // Holds the next entry before the link is cut; e->next_ may be its only owner.
            std::shared_ptr<TrackEntry> next = e->next_;
            // If the entry has reached 1.2 and the next one's delay is 1.0, the next begins with
            // 0.2 seconds, scaled by its own timeScale. The loop repeats because that leftover may
            // already reach the entry after it.
            const float leftover = e->trackTime - next->delay;
            e->next_.reset();
            EndEntry(e);
            tracks_[i] = next;
            AdvanceEntry(next, leftover);
            e = next;
        }
    }
    Deliver();
}

// Drains notices_ in order. The size is read again on each turn, so notices added by callbacks are
// delivered in the same run, and the list is cleared only at the end.
void AnimationState::Deliver() {
    if (delivering_) return;
    delivering_ = true;
    for (size_t i = 0; i < notices_.size(); ++i) {
        Notice n = notices_[i];  // copy: handlers may append
        // The copied notice shares ownership, so this reference holds even if a callback clears
        // the track.
        TrackEntry& e = *n.entry;
        switch (n.kind) {
            case Notice::Kind::Event:
                if (e.onEvent) e.onEvent(e, *n.event);
                if (onEvent) onEvent(e, *n.event);
                for (size_t k = 0, c = eventListeners_.size(); k < c; ++k) eventListeners_[k](e, *n.event);
                break;
            case Notice::Kind::Complete:
                if (e.onComplete) e.onComplete(e);
                if (onComplete) onComplete(e);
                for (size_t k = 0, c = completeListeners_.size(); k < c; ++k) completeListeners_[k](e);
                break;
            case Notice::Kind::End:
                if (e.onEnd) e.onEnd(e);
                if (onEnd) onEnd(e);
                break;
        }
    }
    notices_.clear();
    delivering_ = false;
}

// Ascending track order lets higher tracks write over lower ones.
void AnimationState::Apply(Skeleton& skeleton) const {
    for (const auto& e : tracks_)
        if (e && e->animation) e->animation->Apply(skeleton, e->animationTime(), e->alpha);
}

}  // namespace engine
