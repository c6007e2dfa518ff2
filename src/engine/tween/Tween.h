#pragma once
// Tweens: values that move over time, with easing, delays, loops, sequences and callbacks.
//
//   DOMove(transform, {0, 4, 0}, 0.5f).SetEase(Ease::InBack).OnComplete([] { ... });
//   auto seq = DOTween::Sequence();
//   seq.Append(DOScale(t, 1.2f, 0.1f)).Append(DOScale(t, 1.0f, 0.1f)).SetLoops(-1, LoopType::Yoyo);
//
// The TweenManager advances every live tween once per frame (after routines), by the scaled frame
// time, or the unscaled one for tweens set to real time. A tween captures its start value when it
// starts (after its delay), so a tween made now moves from wherever the value is then. A tween whose
// target object is destroyed dies quietly. A tween appended to a sequence is driven by the sequence.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    virtual ~Tween() = default;

    float delay = 0;
    float duration = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    float overshoot = 1.70158f;
    float period = 0;
    bool realtime = false;
    bool paused = false;
    bool killed = false;
    bool completed = false;
    bool inSequence = false;
    const void* target = nullptr;
    std::weak_ptr<int> targetToken;
    bool hasTargetToken = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    /// Whole length including loops (infinite for endless loops).
    float TotalDuration() const;
    /// Advances by dt; returns true once finished (completed or killed).
    bool Advance(float dt);
    /// Puts the tween at `t` seconds after its delay, including loops.
    void Goto(float t);
    void Complete();
    bool TargetGone() const { return hasTargetToken && targetToken.expired(); }
    bool started() const { return started_; }
    float elapsed() const { return elapsed_; }

protected:
    /// Called once when the tween starts (after its delay): capture start values here.
    virtual void OnStart() {}
    /// Apply progress p (already eased); p may lie outside [0, 1] for back eases.
    virtual void Apply(float p) = 0;
    /// Sequences apply raw time to their children instead of an eased value.
    virtual void ApplyTime(float loopTime, bool forward);

public:
    /// Length of one loop.
    virtual float LoopDuration() const { return duration; }

protected:
    bool started_ = false;
    float delayElapsed_ = 0;
    float elapsed_ = 0;
    friend class Sequence;
};

/// A tween of one value through a getter and a setter.
template <class T>
class ValueTween : public Tween {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T from{};
    T to{};
    bool relative = false;
    bool fromSet = false;  // start value given explicitly (From)

protected:
    void OnStart() override {
        if (!fromSet && getter) from = getter();
        if (relative) {
            to = from + to;
            relative = false;
        }
    }
    void Apply(float p) override {
        if (setter) setter(from + (to - from) * p);
    }
};

/// A timeline of tweens, intervals and callbacks.
class Sequence : public Tween {
public:
    struct Item {
        float at = 0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
        bool rewound = false;  // put back at its start since the sequence last reached it
    };
    std::vector<Item> items;
    float cursor = 0;     // where Append places the next item
    float lastStart = 0;  // where Join places the next item

    void Recalculate();

protected:
    void Apply(float) override {}
    void ApplyTime(float loopTime, bool forward) override;
    void OnStart() override;
    float LoopDuration() const override { return duration; }
};

/// A handle to a tween, with the chained settings. Holding it keeps the tween's record alive, so
/// IsActive() is always safe to ask.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<Tween> t) : t_(std::move(t)) {}

    TweenRef& SetEase(Ease e, float overshoot = 1.70158f, float period = 0);
    TweenRef& SetDelay(float seconds);
    /// loops: -1 for endless.
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// true: advance in real time, ignoring the time scale.
    TweenRef& SetUpdate(bool realtime);
    TweenRef& SetTarget(const void* target, const LifeToken& token = nullptr);
    TweenRef& OnComplete(std::function<void()> fn);
    TweenRef& OnUpdate(std::function<void()> fn);
    /// The end value is added to the start value.
    TweenRef& SetRelative(bool relative = true);

    void Pause();
    void Play();
    /// Kills the tween; with complete it jumps to its end and runs its completion callback once.
    void Kill(bool complete = false);
    /// Alive: not finished and not killed.
    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return static_cast<bool>(t_); }
    Tween* get() const { return t_.get(); }
    const std::shared_ptr<Tween>& shared() const { return t_; }

protected:
    std::shared_ptr<Tween> t_;
};

class SequenceRef : public TweenRef {
public:
    SequenceRef() = default;
    explicit SequenceRef(std::shared_ptr<Sequence> s) : TweenRef(s) {}
    SequenceRef& Append(const TweenRef& t);
    SequenceRef& Join(const TweenRef& t);
    SequenceRef& Insert(float at, const TweenRef& t);
    SequenceRef& AppendInterval(float seconds);
    SequenceRef& PrependInterval(float seconds);
    SequenceRef& AppendCallback(std::function<void()> fn);
    SequenceRef& InsertCallback(float at, std::function<void()> fn);
    Sequence* seq() const { return static_cast<Sequence*>(t_.get()); }
};

/// Owns every live tween; the frame loop calls Update once a frame.
class TweenManager {
public:
    static TweenManager* Current();
    static void SetCurrent(TweenManager* m);

    void Add(std::shared_ptr<Tween> t);
    void Update(float scaledDt, float unscaledDt);
    /// Kills every tween on this target; returns how many.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    int activeCount() const;

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> added_;
    bool updating_ = false;
};

// --- makers ---------------------------------------------------------------------------------

namespace DOTween {
SequenceRef Sequence();
/// A generic tween of a float, 2D/3D vector or colour through a getter and a setter.
TweenRef To(std::function<float()> getter, std::function<void(const float&)> setter, float to,
            float duration);
TweenRef To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, Vec2 to, float duration);
TweenRef To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, Vec3 to, float duration);
TweenRef To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color to,
            float duration);
/// Kills every tween whose target is `target`.
int Kill(const void* target, bool complete = false);
/// A do-nothing tween that only waits, for delayed callbacks: DOTween::Delay(1).OnComplete(...)
TweenRef Delay(float seconds, bool realtime = false);
}  // namespace DOTween

TweenRef DOMove(Transform& t, Vec3 to, float duration);
TweenRef DOMoveX(Transform& t, float to, float duration);
TweenRef DOMoveY(Transform& t, float to, float duration);
TweenRef DOLocalMove(Transform& t, Vec3 to, float duration);
TweenRef DOLocalMoveX(Transform& t, float to, float duration);
TweenRef DOLocalMoveY(Transform& t, float to, float duration);
TweenRef DOScale(Transform& t, Vec3 to, float duration);
TweenRef DOScale(Transform& t, float to, float duration);
TweenRef DOScaleX(Transform& t, float to, float duration);
/// Rotation about z in degrees (world).
TweenRef DORotate(Transform& t, float toDeg, float duration);
TweenRef DOLocalRotate(Transform& t, float toDeg, float duration);
/// Kills the tweens that target this transform.
int DOKill(Transform& t, bool complete = false);

}  // namespace engine
