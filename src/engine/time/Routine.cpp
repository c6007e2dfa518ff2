/*
 * Runs coroutines as tasks, each holding a stack of frames with the innermost child on top.
 * Awaiting a wait object records in the task what it waits for; the update, fixed and end-of-frame
 * passes resume tasks whose wait is due, and Step drives a task through child calls to its next
 * wait. Stopping only marks a task: Reap frees it once depth_ is back at 0, so no pass or step
 * loses a task it is using.
 */
#include "engine/time/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Scheduler* gScheduler = nullptr;

RoutineTask& TaskOf(Routine::Handle h) { return *h.promise().task; }

// readyFrame takes the current frame, so the update pass skips the task until a later frame, even
// for a wait of 0 seconds.
void Suspend(Routine::Handle h, WaitKind kind, double until = 0) {
    RoutineTask& t = TaskOf(h);
    t.wait = kind;
    t.until = until;
    t.readyFrame = Time::frameCount;
}
}  // namespace

// The exception ends the whole task, not just this frame: Step finds stopped set after the resume
// and never returns to an awaiting parent.
void Routine::promise_type::unhandled_exception() noexcept {
    Debug::LogError("A routine threw an exception and was stopped");
    if (task) task->stopped = true;
}

// Only records the child; Step then pushes it on the stack and resumes it from its own loop, so
// the child starts without waiting a frame.
void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineTask& t = TaskOf(parent);
    t.wait = WaitKind::Child;
    t.pendingChild = child;
}

RoutineHandle::operator bool() const { return id != 0; }
bool RoutineHandle::running() const { return id != 0 && gScheduler && gScheduler->IsRunning(*this); }

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::GameTime, Time::time + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::RealTime, Time::realtimeSinceStartup + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::NextFrame); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::EndOfFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept { Suspend(h, WaitKind::FixedUpdate); }
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, WaitKind::Until);
    // The task holds the condition while suspended; the update pass polls it and resumes once it
    // returns conditionValue.
    TaskOf(h).condition = std::move(condition);
    TaskOf(h).conditionValue = true;
}
void WaitWhile::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, WaitKind::Until);
    TaskOf(h).condition = std::move(condition);
    TaskOf(h).conditionValue = false;
}

Scheduler* Scheduler::Current() { return gScheduler; }
void Scheduler::SetCurrent(Scheduler* s) { gScheduler = s; }

// Runs the routine at once up to its first wait, so it may already have finished when the handle
// returns. An invalid routine gives an empty handle.
RoutineHandle Scheduler::Start(Routine routine, Component* owner, GameObject* ownerObject) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    // Id 0 means no routine, so the counter skips it on wrapping.
    if (nextId_ == 0) nextId_ = 1;
    task->owner = owner;
    task->ownerObject = ownerObject;
    task->root = std::move(routine);
    task->root.handle().promise().task = task.get();
    task->stack.push_back(task->root.handle());
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    RoutineHandle handle{raw->id};
    // The raised depth_ holds back reaping, so the task outlives its own step even if the routine
    // stops itself.
    ++depth_;
    Step(*raw);
    --depth_;
    if (depth_ == 0 && needsReap_) Reap();
    return handle;
}

void Scheduler::Step(RoutineTask& t) {
    t.running = true;
    while (!t.stopped && !t.stack.empty()) {
        Routine::Handle top = t.stack.back();
        t.wait = WaitKind::None;
        t.pendingChild = nullptr;
        top.resume();
        if (t.stopped) break;
        if (t.pendingChild) {
            Routine::Handle child = t.pendingChild;
            t.pendingChild = nullptr;
            child.promise().task = &t;
            t.stack.push_back(child);
            continue;
        }
        // A finished child uncovers its parent, which resumes in this same loop; when the root
        // finishes, the empty stack marks the task stopped.
        if (top.done()) {
            t.stack.pop_back();  // the parent's ChildAwaiter resumes next
            continue;
        }
        break;  // suspended on a wait
    }
    t.running = false;
    if (t.stack.empty()) t.stopped = true;
    if (t.stopped) needsReap_ = true;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (RoutineTask* t = Find(handle.id)) {
        t->stopped = true;
        needsReap_ = true;
        if (depth_ == 0) Reap();
    }
}

void Scheduler::StopAllOf(const Component* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner && !t->stopped) {
            t->stopped = true;
            needsReap_ = true;
        }
    if (depth_ == 0 && needsReap_) Reap();
}

void Scheduler::StopAllOf(const GameObject* object) {
    for (auto& t : tasks_)
        if (t->ownerObject == object && !t->stopped) {
            t->stopped = true;
            needsReap_ = true;
        }
    if (depth_ == 0 && needsReap_) Reap();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const RoutineTask* t = Find(handle.id);
    return t && !t->stopped;
}

RoutineTask* Scheduler::Find(uint32_t id) const {
    if (id == 0) return nullptr;
    for (auto& t : tasks_)
        if (t->id == id) return t.get();
    return nullptr;
}

void Scheduler::Reap() {
    needsReap_ = false;
    // A task that is running right now (a routine that stopped itself) is dropped once it suspends.
    auto keep = std::stable_partition(tasks_.begin(), tasks_.end(),
                                      [](const auto& t) { return !t->stopped || t->running; });
    std::vector<std::unique_ptr<RoutineTask>> dead;
    dead.reserve(static_cast<size_t>(tasks_.end() - keep));
    for (auto it = keep; it != tasks_.end(); ++it) dead.push_back(std::move(*it));
    tasks_.erase(keep, tasks_.end());
    if (std::any_of(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->stopped; })) needsReap_ = true;
    // Destroying frames runs destructors of locals, which may stop other routines: do it last.
    ++depth_;
    // With depth_ raised, stops made by these destructors only mark tasks and leave them to a
    // later reap instead of nesting one.
    dead.clear();
    --depth_;
}

void Scheduler::RunUpdatePass() {
    ++depth_;
    // Routines started during the pass land beyond n and are left for a later pass; Start already
    // ran their first step.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.stopped || t.running || t.readyFrame >= Time::frameCount) continue;
        bool ready = false;
        switch (t.wait) {
            case WaitKind::NextFrame: ready = true; break;
            // The 1e-9 absorbs rounding in summed frame times: a wait until 2.5 is due at
            // 2.4999999995.
            case WaitKind::GameTime: ready = Time::time + 1e-9 >= t.until; break;
            case WaitKind::RealTime: ready = Time::realtimeSinceStartup + 1e-9 >= t.until; break;
            case WaitKind::Until: ready = static_cast<bool>(t.condition) && t.condition() == t.conditionValue; break;
            default: break;
        }
        if (ready) {
            // Cleared before the step, because the routine may set a new condition while it runs.
            t.condition = nullptr;
            Step(t);
        }
    }
    --depth_;
    if (depth_ == 0 && needsReap_) Reap();
}

// Ignores readyFrame, so a routine that waits again can resume on several fixed passes within one
// frame.
void Scheduler::RunFixedPass() {
    ++depth_;
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.stopped && !t.running && t.wait == WaitKind::FixedUpdate) Step(t);
    }
    --depth_;
    if (depth_ == 0 && needsReap_) Reap();
}

void Scheduler::RunEndOfFramePass() {
    ++depth_;
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.stopped && !t.running && t.wait == WaitKind::EndOfFrame) Step(t);
    }
    --depth_;
    if (depth_ == 0 && needsReap_) Reap();
}

// When called from inside a routine, this only marks the tasks; the outermost pass or Start frees
// them as it ends.
void Scheduler::Clear() {
    for (auto& t : tasks_) t->stopped = true;
    needsReap_ = true;
    if (depth_ == 0) Reap();
}

}  // namespace engine
