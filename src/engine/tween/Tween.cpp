/*
 * Moves values over time: a maker wraps a getter and setter in a tween, registers it with the
 * current manager and returns a ref for chained settings. TweenManager::Update calls Advance on
 * the top-level tweens, which turns frame time into elapsed time; Goto maps that to a position in
 * a loop, and the virtual ApplyTime either eases and writes a value or, for a sequence, places its
 * children with Goto in turn. The killed and completed flags link the parts: refs and callbacks
 * set them at any moment, and Update removes marked tweens afterwards.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Not owned here. While it is null, makers still return usable refs, but nothing registers or
// advances those tweens, not even after a manager is set.
TweenManager* gTweens = nullptr;
// Tolerance in seconds for end-point tests, since summed frame times rarely land exactly on a
// loop's or item's end.
constexpr float kEps = 1e-6f;

template <class T>
TweenRef MakeValue(std::function<T()> getter, std::function<void(const T&)> setter, T to, float duration) {
    auto t = std::make_shared<ValueTween<T>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->to = to;
    t->duration = duration;
    if (gTweens) gTweens->Add(t);
    return TweenRef(t);
}

// The target pointer lets DOKill find the tween. The token ends it with the object, which matters
// because the makers' lambdas hold a raw Transform pointer. Without a game object there is no such
// check.
TweenRef OnTransform(Transform& tr, TweenRef ref) {
    return ref.SetTarget(&tr, tr.gameObject() ? tr.gameObject()->token() : nullptr);
}
}  // namespace

// --- Tween -------------------------------------------------------------------------------------

float Tween::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    // Leaves out the delay, and counts 0 loops as 1. Three loops of 0.5 s give 1.5.
    return LoopDuration() * static_cast<float>(std::max(1, loops));
}

bool Tween::Advance(float dt) {
    if (killed || completed) return true;
    // Must come before anything that reads or writes the value, because the getter and setter may
    // point into the destroyed object. Marking it killed, not completed, keeps onComplete from
    // running.
    if (TargetGone()) {
        killed = true;
        return true;
    }
    // Tested before the delay, so a pause holds the delay too.
    if (paused) return false;
    if (delayElapsed_ < delay) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay) return false;
        // Only the time left over after the delay moves the tween: with a delay of 0.5, 0.4
        // already waited and a dt of 0.3, it starts 0.2 s in.
        dt = delayElapsed_ - delay;
    }
    if (!started_) {
        started_ = true;
        OnStart();
    }
    const float before = elapsed_;
    elapsed_ += dt;
    const float total = TotalDuration();
    // Crossing into a new loop: finish the loop just left first, so its last moments (a sequence's
    // last child and its completion) are never skipped by the jump back to the start.
    const float ld = LoopDuration();
    // With 1 s yoyo loops, a step from 0.9 to 1.1 first applies time 1, then Goto(1.1) applies 0.9
    // on the way back. The total of an endless tween is infinite, so it passes this test as well.
    if (ld > 0 && elapsed_ < total - kEps) {
        const int prevLoop = static_cast<int>(std::floor(before / ld));
        if (static_cast<int>(std::floor(elapsed_ / ld)) > prevLoop) {
            // Odd loops of a yoyo run backwards, so they finish at time 0 instead of ld.
            const bool forward = !(loopType == LoopType::Yoyo && prevLoop % 2 == 1);
            ApplyTime(forward ? ld : 0, forward);
            // A callback inside a sequence may have killed this tween during ApplyTime.
            if (killed) return true;
        }
    }
    if (loops >= 0 && elapsed_ >= total - kEps) {
        Goto(total);
        if (onUpdate) onUpdate();
        // Set before the callback, so that a Kill or Complete made from inside it returns at once
        // and cannot run onComplete twice.
        completed = true;
        if (onComplete) {
            auto cb = onComplete;  // the callback may drop the last reference to this tween
            cb();
        }
        return true;
    }
    Goto(elapsed_);
    if (onUpdate) onUpdate();
    return killed;
}

// Sets the position without touching elapsed_, which lets a sequence place its children freely.
// With two 1 s yoyo loops, t = 1.25 is loop 1, 0.25 s in, running backwards, so loop time 0.75 is
// applied.
void Tween::Goto(float t) {
    const float ld = LoopDuration();
    if (ld <= 0) {
        ApplyTime(0, true);
        return;
    }
    int loopIndex;
    float within;
    if (loops >= 0 && t >= TotalDuration() - kEps) {
        // At the very end the division would give a loop past the last one, at its start. Staying
        // in the last loop at full length lands on the final value instead.
        loopIndex = std::max(1, loops) - 1;
        within = ld;
    } else {
        loopIndex = static_cast<int>(std::floor(t / ld));
        within = t - static_cast<float>(loopIndex) * ld;
    }
    bool forward = !(loopType == LoopType::Yoyo && loopIndex % 2 == 1);
    ApplyTime(forward ? within : ld - within, forward);
}

void Tween::ApplyTime(float loopTime, bool) {
    const float ld = LoopDuration();
    // A zero-length tween goes straight to its end value, which also avoids dividing by zero. Yoyo
    // time is mirrored before it gets here, so the way back retraces the same curve.
    Apply(ld <= 0 ? 1.0f : Evaluate(ease, loopTime / ld, overshoot, period));
}

// Jumps to the end, skipping any remaining delay and onUpdate. OnStart still runs first if needed,
// since the end of a relative tween is worked out from its start value.
void Tween::Complete() {
    if (killed || completed) return;
    if (TargetGone()) {
        killed = true;
        return;
    }
    if (!started_) {
        started_ = true;
        OnStart();
    }
    // An endless tween completes at the end of a forward pass.
    if (loops < 0)
        ApplyTime(LoopDuration(), true);
    else
        Goto(TotalDuration());
    completed = true;
    if (onComplete) {
        auto cb = onComplete;
        cb();
    }
}

// --- Sequence ----------------------------------------------------------------------------------

void Sequence::Recalculate() {
    // Starting from the cursor keeps a trailing interval, which has no item: a 1 s tween followed
    // by a 0.5 s interval lasts 1.5 s.
    float end = cursor;
    for (auto& it : items) {
        float len = 0;
        if (it.tween) {
            float total = it.tween->TotalDuration();
            // An endless child counts as a single loop, or the sequence's length would be
            // infinite.
            if (!std::isfinite(total)) total = it.tween->LoopDuration();
            len = it.tween->delay + total;
        }
        end = std::max(end, it.at + len);
    }
    duration = end;
}

// Nothing to capture here: children start one by one in ApplyTime, when the timeline reaches them.
void Sequence::OnStart() {}

// Places the children at one moment of the timeline. They never go through Advance, so their own
// paused and realtime settings have no effect here.
void Sequence::ApplyTime(float loopTime, bool) {
    float seqTime = loopTime;
    if (ease != Ease::Linear && duration > 0)
        seqTime = Evaluate(ease, loopTime / duration, overshoot, period) * duration;
    // Children the time has not reached go back to their start, latest first, so that earlier
    // children (applied below, in order) have the last word on a value they share: on a restart the
    // second leg of a move must not drag the object back to where the first leg ended.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Tween* c = it->tween.get();
        // Only a started child has anything to undo. The rewound flag makes this happen once, so a
        // waiting child does not write its start value every frame over what others are moving.
        if (!c || c->killed || c->TargetGone() || !c->started_ || it->rewound) continue;
        if (seqTime - it->at - c->delay < 0) {
            c->Goto(0);
            // Lets onComplete run again on the next pass. started_ stays set, so the start value
            // from the first pass is kept.
            c->completed = false;
            it->rewound = true;
        }
    }
    for (auto& it : items) {
        if (it.callback) {
            // Fires on passing the time, not on hitting it, so a long frame still runs the
            // callbacks it jumped over, in the order of the items list.
            if (!it.fired && seqTime >= it.at - kEps) {
                it.fired = true;
                auto cb = it.callback;
                cb();
                // The callback may have killed the sequence; later items must then stay where they
                // are.
                if (killed) return;
            } else if (it.fired && seqTime < it.at - kEps) {
                it.fired = false;  // a new loop passes it again
            }
            continue;
        }
        Tween* c = it.tween.get();
        if (!c || c->killed || c->TargetGone()) continue;
        // Time on the child's own clock: for an item at 1 with a delay of 0.5, sequence time 2 is
        // 0.5 s in.
        const float local = seqTime - it.at - c->delay;
        if (local < 0) continue;
        it.rewound = false;
        if (!c->started_) {
            c->started_ = true;
            // Capturing only now makes a second leg start from where the first, applied earlier in
            // this loop, has left the value.
            c->OnStart();
        }
        float total = c->TotalDuration();
        if (!std::isfinite(total)) total = c->LoopDuration();
        // A child already past its end is held there and written again on each step, so on a
        // shared value the later item wins.
        c->Goto(std::min(local, total));
        if (c->onUpdate) c->onUpdate();
        if (local >= total - kEps) {
            // The flag limits onComplete to one run per pass; the branch below clears it when a
            // new pass is short of the end.
            if (!c->completed) {
                c->completed = true;
                if (c->onComplete) {
                    auto cb = c->onComplete;
                    cb();
                    if (killed) return;
                }
            }
        } else {
            c->completed = false;
        }
    }
}

// --- TweenRef ----------------------------------------------------------------------------------

TweenRef& TweenRef::SetEase(Ease e, float overshoot, float period) {
    if (t_) {
        t_->ease = e;
        t_->overshoot = overshoot;
        t_->period = period;
    }
    return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
    if (t_) t_->delay = std::max(0.0f, seconds);
    return *this;
}
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    if (t_) {
        // Any negative count becomes -1, and 0 becomes one loop.
        t_->loops = loops < 0 ? -1 : std::max(1, loops);
        t_->loopType = type;
    }
    return *this;
}
TweenRef& TweenRef::SetUpdate(bool realtime) {
    if (t_) t_->realtime = realtime;
    return *this;
}
TweenRef& TweenRef::SetTarget(const void* target, const LifeToken& token) {
    if (t_) {
        t_->target = target;
        t_->targetToken = token;
        // An empty weak_ptr also reports expired, so this flag is what tells a tween without a
        // token from one whose object is gone.
        t_->hasTargetToken = static_cast<bool>(token);
    }
    return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (t_) t_->onComplete = std::move(fn);
    return *this;
}
TweenRef& TweenRef::OnUpdate(std::function<void()> fn) {
    if (t_) t_->onUpdate = std::move(fn);
    return *this;
}
TweenRef& TweenRef::SetRelative(bool relative) {
    if (!t_) return *this;
    // ValueTween types share no base that has this flag, so each is tried; other kinds of tween
    // are left unchanged. Call it before the tween starts, because OnStart is where the flag is
    // read.
    if (auto* f = dynamic_cast<ValueTween<float>*>(t_.get())) f->relative = relative;
    if (auto* v2 = dynamic_cast<ValueTween<Vec2>*>(t_.get())) v2->relative = relative;
    if (auto* v3 = dynamic_cast<ValueTween<Vec3>*>(t_.get())) v3->relative = relative;
    return *this;
}
void TweenRef::Pause() {
    if (t_) t_->paused = true;
}
void TweenRef::Play() {
    if (t_) t_->paused = false;
}
void TweenRef::Kill(bool complete) {
    // A finished tween is left alone, so its completion callback cannot run a second time.
    if (!t_ || t_->killed || t_->completed) return;
    if (complete)
        t_->Complete();
    else
        t_->killed = true;
    t_->killed = true;
}
bool TweenRef::IsActive() const {
    // Checking the target here gives false as soon as the object is destroyed, before the next
    // Update marks the tween.
    return t_ && !t_->killed && !t_->completed && !t_->TargetGone();
}
bool TweenRef::IsPlaying() const {
    return IsActive() && !t_->paused;
}

// --- SequenceRef -------------------------------------------------------------------------------

static void Adopt(Sequence* s, const TweenRef& t, float at) {
    if (!s || !t) return;
    // Makes the manager skip the tween and drop it at its next clean-up; from then on the item's
    // shared pointer keeps it alive.
    t.get()->inSequence = true;
    s->items.push_back({at, t.shared(), nullptr, false});
}

SequenceRef& SequenceRef::Append(const TweenRef& t) {
    if (Sequence* s = seq(); s && t) {
        // Appending 1 s and then 0.5 s puts them at 0 and 1, leaving cursor at 1.5 and lastStart
        // at 1. The length is read now, so set the child's delay and loops before appending it.
        Adopt(s, t, s->cursor);
        s->lastStart = s->cursor;
        float total = t.get()->TotalDuration();
        if (!std::isfinite(total)) total = t.get()->LoopDuration();
        s->cursor += t.get()->delay + total;
        s->Recalculate();
    }
    return *this;
}
SequenceRef& SequenceRef::Join(const TweenRef& t) {
    if (Sequence* s = seq(); s && t) {
        Adopt(s, t, s->lastStart);
        float total = t.get()->TotalDuration();
        if (!std::isfinite(total)) total = t.get()->LoopDuration();
        // The cursor moves only if the joined tween ends later: with lastStart 1 and cursor 1.5,
        // joining 2 s gives 3, while joining 0.2 s leaves 1.5.
        s->cursor = std::max(s->cursor, s->lastStart + t.get()->delay + total);
        s->Recalculate();
    }
    return *this;
}
SequenceRef& SequenceRef::Insert(float at, const TweenRef& t) {
    if (Sequence* s = seq(); s && t) {
        // Neither cursor nor lastStart moves, so a later Append may overlap this tween, though the
        // sequence still grows to contain it.
        Adopt(s, t, at);
        s->Recalculate();
    }
    return *this;
}
SequenceRef& SequenceRef::AppendInterval(float seconds) {
    if (Sequence* s = seq()) {
        // lastStart stays, so a Join after the interval still starts together with the last
        // appended tween.
        s->cursor += std::max(0.0f, seconds);
        s->Recalculate();
    }
    return *this;
}
SequenceRef& SequenceRef::PrependInterval(float seconds) {
    if (Sequence* s = seq()) {
        seconds = std::max(0.0f, seconds);
        // Items, cursor and lastStart shift together, which keeps later Append and Join calls in
        // line with what is already placed.
        for (auto& it : s->items) it.at += seconds;
        s->cursor += seconds;
        s->lastStart += seconds;
        s->Recalculate();
    }
    return *this;
}
SequenceRef& SequenceRef::AppendCallback(std::function<void()> fn) {
    if (Sequence* s = seq()) {
        // Takes no time: the cursor stays, so the next appended tween starts at the same moment.
        s->items.push_back({s->cursor, nullptr, std::move(fn), false});
        s->Recalculate();
    }
    return *this;
}
SequenceRef& SequenceRef::InsertCallback(float at, std::function<void()> fn) {
    if (Sequence* s = seq()) {
        s->items.push_back({at, nullptr, std::move(fn), false});
        // A callback beyond the end lengthens the sequence: one at 3 in a 2 s sequence makes it
        // last 3 s.
        s->Recalculate();
    }
    return *this;
}

// --- TweenManager ------------------------------------------------------------------------------

TweenManager* TweenManager::Current() {
    return gTweens;
}
void TweenManager::SetCurrent(TweenManager* m) {
    gTweens = m;
}

// While Update runs, new tweens wait in added_. The list being walked keeps its layout, and a
// tween made in a callback gets its first step on the next Update.
void TweenManager::Add(std::shared_ptr<Tween> t) {
    if (updating_)
        added_.push_back(std::move(t));
    else
        tweens_.push_back(std::move(t));
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    updating_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (t->inSequence) continue;
        // Finished without completing means killed; a completed tween keeps its flag as it was.
        if (t->Advance(t->realtime ? unscaledDt : scaledDt)) t->killed = t->killed || !t->completed;
    }
    updating_ = false;
    // Erasing waits until the loop is over so that its indices hold. Adopted children leave too,
    // as their sequence now owns them.
    std::erase_if(tweens_, [](const auto& t) { return t->inSequence || t->killed || t->completed; });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    auto killOne = [&](const std::shared_ptr<Tween>& t) {
        // Tweens inside a sequence are passed over and not counted; they end with the sequence,
        // which has a target of its own.
        if (t->target != target || t->killed || t->completed || t->inSequence) return;
        ++n;
        if (complete) t->Complete();
        t->killed = true;
    };
    // Completion callbacks may add tweens: iterate by index over copies.
    auto snapshot = tweens_;
    for (auto& t : snapshot) killOne(t);
    // During an Update, tweens just made are still waiting here and must be searched as well.
    auto pending = added_;
    for (auto& t : pending) killOne(t);
    return n;
}

void TweenManager::KillAll(bool complete) {
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->inSequence || t->killed || t->completed) continue;
        if (complete) t->Complete();
        t->killed = true;
    }
    for (auto& t : added_) t->killed = true;
}

int TweenManager::activeCount() const {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->inSequence && !t->killed && !t->completed) ++n;
    return n + static_cast<int>(added_.size());
}

// --- makers ------------------------------------------------------------------------------------

namespace DOTween {
SequenceRef Sequence() {
    auto s = std::make_shared<engine::Sequence>();
    // The default ease would warp the whole timeline; Linear makes sequence time equal to loop
    // time, leaving the easing to the children.
    s->ease = Ease::Linear;
    if (gTweens) gTweens->Add(s);
    return SequenceRef(s);
}
TweenRef To(std::function<float()> g, std::function<void(const float&)> s, float to, float d) {
    return MakeValue<float>(std::move(g), std::move(s), to, d);
}
TweenRef To(std::function<Vec2()> g, std::function<void(const Vec2&)> s, Vec2 to, float d) {
    return MakeValue<Vec2>(std::move(g), std::move(s), to, d);
}
TweenRef To(std::function<Vec3()> g, std::function<void(const Vec3&)> s, Vec3 to, float d) {
    return MakeValue<Vec3>(std::move(g), std::move(s), to, d);
}
TweenRef To(std::function<Color()> g, std::function<void(const Color&)> s, Color to, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), to, d);
}
int Kill(const void* target, bool complete) {
    return gTweens ? gTweens->Kill(target, complete) : 0;
}
TweenRef Delay(float seconds, bool realtime) {
    // ValueTween skips a null getter or setter, so only the clock and callbacks work. The wait is
    // the duration, not the delay, so onUpdate runs during it.
    auto ref = MakeValue<float>(nullptr, nullptr, 0, seconds);
    ref.SetUpdate(realtime);
    return ref;
}
}  // namespace DOTween

TweenRef DOMove(Transform& t, Vec3 to, float d) {
    Transform* p = &t;
    return OnTransform(
        t, DOTween::To([p] { return p->position(); }, [p](const Vec3& v) { p->SetPosition(v); }, to, d));
}
TweenRef DOMoveX(Transform& t, float to, float d) {
    Transform* p = &t;
    return OnTransform(t, DOTween::To([p] { return p->position().x; },
                                      [p](const float& v) {
                                          // Reads the position afresh on each step and replaces x
                                          // alone, so a DOMoveY can run on the same transform at
                                          // the same time.
                                          Vec3 q = p->position();
                                          q.x = v;
                                          p->SetPosition(q);
                                      },
                                      to, d));
}
TweenRef DOMoveY(Transform& t, float to, float d) {
    Transform* p = &t;
    return OnTransform(t, DOTween::To([p] { return p->position().y; },
                                      [p](const float& v) {
                                          Vec3 q = p->position();
                                          q.y = v;
                                          p->SetPosition(q);
                                      },
                                      to, d));
}
TweenRef DOLocalMove(Transform& t, Vec3 to, float d) {
    Transform* p = &t;
    return OnTransform(t, DOTween::To([p] { return p->localPosition(); },
                                      [p](const Vec3& v) { p->SetLocalPosition(v); }, to, d));
}
TweenRef DOLocalMoveX(Transform& t, float to, float d) {
    Transform* p = &t;
    return OnTransform(t, DOTween::To([p] { return p->localPosition().x; },
                                      [p](const float& v) {
                                          // Same read and replace as DOMoveX, but on the position
                                          // relative to the parent.
                                          Vec3 q = p->localPosition();
                                          q.x = v;
                                          p->SetLocalPosition(q);
                                      },
                                      to, d));
}
TweenRef DOLocalMoveY(Transform& t, float to, float d) {
    Transform* p = &t;
    return OnTransform(t, DOTween::To([p] { return p->localPosition().y; },
                                      [p](const float& v) {
                                          Vec3 q = p->localPosition();
                                          q.y = v;
                                          p->SetLocalPosition(q);
                                      },
                                      to, d));
}
TweenRef DOScale(Transform& t, Vec3 to, float d) {
    Transform* p = &t;
    return OnTransform(
        t, DOTween::To([p] { return p->localScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); }, to, d));
}
TweenRef DOScale(Transform& t, float to, float d) {
    // Scales all three axes to the same value, z included.
    return DOScale(t, Vec3{to, to, to}, d);
}
TweenRef DOScaleX(Transform& t, float to, float d) {
    Transform* p = &t;
    return OnTransform(t, DOTween::To([p] { return p->localScale().x; },
                                      [p](const float& v) {
                                          Vec3 s = p->localScale();
                                          s.x = v;
                                          p->SetLocalScale(s);
                                      },
                                      to, d));
}
TweenRef DORotate(Transform& t, float toDeg, float d) {
    Transform* p = &t;
    // Blends plain degrees without taking the shorter way round: a start that reads 350 with a
    // target of 10 turns back through 340 degrees.
    return OnTransform(
        t, DOTween::To([p] { return p->rotation(); }, [p](const float& v) { p->SetRotation(v); }, toDeg, d));
}
TweenRef DOLocalRotate(Transform& t, float toDeg, float d) {
    Transform* p = &t;
    return OnTransform(t, DOTween::To([p] { return p->localRotation(); },
                                      [p](const float& v) { p->SetLocalRotation(v); }, toDeg, d));
}
int DOKill(Transform& t, bool complete) {
    // Matches because OnTransform stored this same address as the target.
    return DOTween::Kill(&t, complete);
}

}  // namespace engine
