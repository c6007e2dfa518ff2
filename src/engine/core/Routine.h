#pragma once
// Routines: timed behaviour written as straight-line C++20 coroutines.
//
//   Routine SpawnWave(Spawner* self, int count) {
//       for (int i = 0; i < count; ++i) { self->SpawnOne(); co_await WaitForSeconds(1.0f); }
//   }
//   handle = StartCoroutine(SpawnWave(this, 5));
//
// How it works: a Routine is a lazy, move-only coroutine. StartCoroutine hands it to the Scheduler as a
// top-level task and runs it to its first wait. Each task keeps a stack of frames: awaiting another
// Routine pushes it, and when a frame finishes the scheduler pops it and resumes its parent from its own
// loop (a trampoline) rather than by symmetric transfer, because g++ 12 does not guarantee that tail call
// at -O0 or under ASan and deep chains would overflow the stack. A wait records what it waits for on the
// task; the scheduler resumes the task when the frame loop reaches that point. A task ends when its
// coroutine returns, when it is stopped by handle, or when its owner object is deactivated or destroyed.
// Stopping a task that is running right now is deferred until it suspends.
//
// Coroutine lambdas with captures dangle after their first suspension: pass values as parameters.
// g++ 12 may destroy a temporary of a co_await expression twice when it owns something (a lambda
// capturing a shared_ptr, say): build such a wait as a named variable, then co_await it.
//     WaitUntil landed([done] { return *done; });
//     co_await landed;
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
struct RoutineTask;

/// What a suspended task waits for.
enum class WaitKind { None, NextFrame, GameTime, RealTime, EndOfFrame, FixedUpdate, Until, Child };

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    bool valid() const { return static_cast<bool>(h_); }
    Handle handle() const { return h_; }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    /// Awaiting a routine runs it to completion inside the caller's task.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{h_}; }
    ChildAwaiter operator co_await() & { return ChildAwaiter{h_}; }

private:
    Handle h_;
};

/// A handle to a started routine; empty when none runs. Cheap to copy.
struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const;
    /// True while the routine has not ended.
    bool running() const;
    bool operator==(const RoutineHandle&) const = default;
};

/// The state of one top-level routine.
struct RoutineTask {
    uint32_t id = 0;
    Routine root;
    std::vector<Routine::Handle> stack;  // innermost frame at the back
    Routine::Handle pendingChild;
    Component* owner = nullptr;
    GameObject* ownerObject = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
    bool conditionValue = true;  // WaitUntil resumes on true, WaitWhile on false
    bool stopped = false;
    bool running = false;
    bool listed = false;       // among the scheduler's tasks to reap
    size_t slot = 0;           // index in the scheduler's list
    long long readyFrame = 0;  // a NextFrame wait resumes in a later frame than it was made
};

/// Single-threaded scheduler of every routine. The frame loop calls the Run* passes.
class Scheduler {
public:
    static Scheduler* Current();
    static void SetCurrent(Scheduler* s);

    RoutineHandle Start(Routine routine, Component* owner, GameObject* ownerObject = nullptr);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    void StopAllOf(const GameObject* object);
    bool IsRunning(RoutineHandle handle) const;

    /// Resumes tasks whose game-time, real-time, next-frame or condition waits are due.
    void RunUpdatePass();
    void RunFixedPass();
    void RunEndOfFramePass();
    int taskCount() const { return static_cast<int>(tasks_.size() - holes_); }
    /// Drops every task (scene teardown).
    void Clear();

    RoutineTask* Find(uint32_t id) const;

private:
    void Step(RoutineTask& task);
    /// One pass over the tasks there were at its start: resumes each live one for which `due` holds.
    template <class Due>
    void RunPass(Due due);
    /// Marks a task stopped and lists it to be reaped.
    void MarkStopped(RoutineTask& task);
    void Reap();
    /// Closes the gaps reaped tasks left, keeping the order (between passes only).
    void Compact();
    // In the order they were started; a reaped task leaves a null until the next pass closes the gap.
    // With the indexes below, stopping and reaping cost the tasks concerned, not all tasks, so tearing
    // down a world of N objects is linear in N.
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    size_t holes_ = 0;
    std::vector<RoutineTask*> toReap_;
    std::unordered_map<uint32_t, RoutineTask*> byId_;
    std::unordered_map<const Component*, std::vector<RoutineTask*>> byOwner_;
    std::unordered_map<const GameObject*, std::vector<RoutineTask*>> byObject_;
    uint32_t nextId_ = 1;
    int depth_ = 0;  // nesting of Step calls; removal waits until the outermost returns
    bool needsReap_ = false;
};

// --- waits -------------------------------------------------------------------------------------

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time: stretches with the time scale, frozen at 0. Always at least
/// until the next frame.
struct WaitForSeconds : WaitBase {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept;
};
/// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime : WaitBase {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept;
};
/// Resumes in the next frame's routine pass.
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept;
};
/// Resumes after this frame has been drawn.
struct WaitForEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept;
};
/// Resumes after the next physics step.
struct WaitForFixedUpdate : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept;
};
/// Resumes in the first routine pass in which the condition holds (checked from the next frame on).
struct WaitUntil : WaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Routine::Handle h) noexcept;
};
/// Resumes in the first routine pass in which the condition no longer holds.
struct WaitWhile : WaitBase {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Routine::Handle h) noexcept;
};

}  // namespace engine
