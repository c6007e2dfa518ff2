/*
 * Runs coroutines as tasks on one thread. An awaiter's await_suspend only records on the task what
 * it waits for; control then returns to Step, which either descends into a child routine or leaves
 * the task parked until a pass finds its wait due. Stopping just marks and lists a task, and Reap
 * frees it once depth_ is back to 0, so no frame is destroyed while code above it on the call
 * stack still uses it. Start, Stop and the passes all rely on that counter.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Scheduler* gScheduler = nullptr;

// Valid only once promise().task is set: Start does it for the root frame, Step for each child
// before its first resume.
RoutineTask& TaskOf(Routine::Handle h) {
    return *h.promise().task;
}

void Suspend(Routine::Handle h, WaitKind kind, double until = 0) {
    RoutineTask& t = TaskOf(h);
    t.wait = kind;
    t.until = until;
    // Remembers the frame the wait was made in; the update pass wants a later one, so a wait made
    // in frame 10 is first checked in frame 11, even for zero seconds.
    t.readyFrame = Time::Current().frameCount;
}
}  // namespace

// Marking the whole task stopped keeps Step from resuming the parent of a child that threw.
void Routine::promise_type::unhandled_exception() noexcept {
    Debug::LogError("A routine threw an exception and was stopped");
    if (task) task->stopped = true;
}

// Only names the child; Step pushes and resumes it after this frame has suspended.
void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineTask& t = TaskOf(parent);
    t.wait = WaitKind::Child;
    t.pendingChild = child;
}

RoutineHandle::operator bool() const {
    return id != 0;
}
bool RoutineHandle::running() const {
    return id != 0 && gScheduler && gScheduler->IsRunning(*this);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::GameTime, Time::Current().time + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::RealTime, Time::Current().realtimeSinceStartup + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::NextFrame);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::EndOfFrame);
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::FixedUpdate);
}
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, WaitKind::Until);
    TaskOf(h).condition = std::move(condition);
    TaskOf(h).conditionValue = true;
}
void WaitWhile::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, WaitKind::Until);
    TaskOf(h).condition = std::move(condition);
    TaskOf(h).conditionValue = false;
}

Scheduler* Scheduler::Current() {
    return gScheduler;
}
void Scheduler::SetCurrent(Scheduler* s) {
    gScheduler = s;
}

// Runs the routine to its first wait before returning, so the handle may already belong to a
// finished routine. An invalid routine gives an empty handle.
RoutineHandle Scheduler::Start(Routine routine, Component* owner, GameObject* ownerObject) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    // Id 0 means an empty handle, so the counter wraps from 4294967295 to 1.
    if (nextId_ == 0) nextId_ = 1;
    task->owner = owner;
    task->ownerObject = ownerObject;
    task->root = std::move(routine);
    task->root.handle().promise().task = task.get();
    task->stack.push_back(task->root.handle());
    RoutineTask* raw = task.get();
    raw->slot = tasks_.size();
    tasks_.push_back(std::move(task));
    byId_[raw->id] = raw;
    if (owner) byOwner_[owner].push_back(raw);
    if (ownerObject) byObject_[ownerObject].push_back(raw);
    // Copied out now because Reap below may free the task.
    RoutineHandle handle{raw->id};
    ++depth_;
    Step(*raw);
    --depth_;
    if (depth_ == 0 && needsReap_) Reap();
    return handle;
}

// If A awaits B, the stack goes from [A] to [A, B]; when B is done it is popped and A resumes, all
// in this loop unless B waits. The stack doesn't own its handles: the root belongs to the task,
// and a child to the Routine object that was awaited.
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
        if (top.done()) {
            t.stack.pop_back();  // the parent's ChildAwaiter resumes next
            continue;
        }
        break;  // suspended on a wait
    }
    t.running = false;
    if (t.stack.empty() || t.stopped) MarkStopped(t);
}

// The listed flag keeps a task stopped twice from entering toReap_ twice, which would make Reap
// use a slot it had already emptied.
void Scheduler::MarkStopped(RoutineTask& t) {
    t.stopped = true;
    needsReap_ = true;
    if (!t.listed) {
        t.listed = true;
        toReap_.push_back(&t);
    }
}

void Scheduler::Stop(RoutineHandle handle) {
    if (RoutineTask* t = Find(handle.id)) {
        MarkStopped(*t);
        if (depth_ == 0) Reap();
    }
}

// Marking leaves the index lists untouched, so this loop can walk them; entries are removed only
// in Reap.
void Scheduler::StopAllOf(const Component* owner) {
    if (auto it = byOwner_.find(owner); it != byOwner_.end())
        for (RoutineTask* t : it->second)
            if (!t->stopped) MarkStopped(*t);
    if (depth_ == 0 && needsReap_) Reap();
}

void Scheduler::StopAllOf(const GameObject* object) {
    if (auto it = byObject_.find(object); it != byObject_.end())
        for (RoutineTask* t : it->second)
            if (!t->stopped) MarkStopped(*t);
    if (depth_ == 0 && needsReap_) Reap();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const RoutineTask* t = Find(handle.id);
    return t && !t->stopped;
}

RoutineTask* Scheduler::Find(uint32_t id) const {
    if (id == 0) return nullptr;
    auto it = byId_.find(id);
    return it != byId_.end() ? it->second : nullptr;
}

namespace {

// Drops the key with its last task, so the maps don't grow with owners that no longer have
// routines.
template <class Key>
void Unindex(std::unordered_map<Key, std::vector<RoutineTask*>>& index, Key key, const RoutineTask* t) {
    if (!key) return;
    auto it = index.find(key);
    if (it == index.end()) return;
    std::erase(it->second, t);
    if (it->second.empty()) index.erase(it);
}

}  // namespace

void Scheduler::Reap() {
    needsReap_ = false;
    std::vector<RoutineTask*> listed;
    // Taking the list away leaves toReap_ free to collect tasks that get stopped while this batch
    // is handled.
    listed.swap(toReap_);
    // in the order they were started, as they are destroyed below
    std::sort(listed.begin(), listed.end(),
              [](const RoutineTask* a, const RoutineTask* b) { return a->slot < b->slot; });
    std::vector<std::unique_ptr<RoutineTask>> dead;
    dead.reserve(listed.size());
    for (RoutineTask* t : listed) {
        t->listed = false;
        // A task that is running right now (a routine that stopped itself) is dropped once it suspends.
        if (t->running) {
            MarkStopped(*t);
            continue;
        }
        byId_.erase(t->id);
        Unindex<const Component*>(byOwner_, t->owner, t);
        Unindex<const GameObject*>(byObject_, t->ownerObject, t);
        // Leaves a null in the slot instead of shifting the vector, so the slots of other tasks
        // stay right.
        dead.push_back(std::move(tasks_[t->slot]));
        ++holes_;
    }
    // Destroying frames runs destructors of locals, which may stop other routines: do it last.
    ++depth_;
    // With depth_ raised, a Stop made by a destructor only marks its task, and a later Reap frees
    // it.
    dead.clear();
    --depth_;
}

// Slots [A, null, C] become [A, C] and C's slot goes from 2 to 1. Skipped inside a pass, whose
// loop index would otherwise point at the wrong task.
void Scheduler::Compact() {
    if (holes_ == 0 || depth_ != 0) return;
    std::erase(tasks_, nullptr);
    for (size_t i = 0; i < tasks_.size(); ++i) tasks_[i]->slot = i;
    holes_ = 0;
}

template <class Due>
void Scheduler::RunPass(Due due) {
    Compact();
    ++depth_;
    // Tasks started during the pass wait for the next one.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        if (!tasks_[i]) continue;
        // Refers to the heap object, so it survives tasks_ growing when the resumed routine starts
        // others.
        RoutineTask& t = *tasks_[i];
        if (t.stopped || t.running || !due(t)) continue;
        // Must come before Step, which may store the condition of the routine's next wait.
        t.condition = nullptr;  // a resumed wait keeps no condition (only WaitUntil/WaitWhile set one)
        Step(t);
    }
    --depth_;
    if (depth_ == 0 && needsReap_) Reap();
}

void Scheduler::RunUpdatePass() {
    RunPass([](const RoutineTask& t) {
        if (t.readyFrame >= Time::Current().frameCount) return false;
        switch (t.wait) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::GameTime:
                // The small tolerance keeps rounding in summed frame times from costing an extra
                // frame: with until at 2.5, a time of 2.4999999995 is already due.
                return Time::Current().time + 1e-9 >= t.until;
            case WaitKind::RealTime:
                return Time::Current().realtimeSinceStartup + 1e-9 >= t.until;
            case WaitKind::Until:
                return static_cast<bool>(t.condition) && t.condition() == t.conditionValue;
            default:
                return false;
        }
    });
}

void Scheduler::RunFixedPass() {
    RunPass([](const RoutineTask& t) { return t.wait == WaitKind::FixedUpdate; });
}

void Scheduler::RunEndOfFramePass() {
    RunPass([](const RoutineTask& t) { return t.wait == WaitKind::EndOfFrame; });
}

// Inside a pass or a running routine this only marks the tasks; they are freed when the outermost
// call unwinds.
void Scheduler::Clear() {
    for (auto& t : tasks_)
        if (t) MarkStopped(*t);
    needsReap_ = true;
    if (depth_ == 0) Reap();
}

}  // namespace engine
