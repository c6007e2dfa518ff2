#pragma once
// The asynchronous result of an outside SDK call: pending, then succeeded (with a value), failed or
// cancelled, exactly once. Completion may happen on any thread; continuations run on the thread that
// completes the task (or at once, on the caller's thread, when it is already complete), as the SDKs'
// own task types do. Game code that must touch the scene from a continuation posts to the main-thread
// dispatcher.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace reefbite::sdk {

enum class TaskState { Pending, Succeeded, Failed, Cancelled };

template <class T>
class SdkTask : public std::enable_shared_from_this<SdkTask<T>> {
public:
    using Ptr = std::shared_ptr<SdkTask<T>>;
    using Continuation = std::function<void(const Ptr&)>;

    static Ptr Make() { return std::make_shared<SdkTask<T>>(); }
    static Ptr Succeeded(T value) {
        auto t = Make();
        t->Succeed(std::move(value));
        return t;
    }

    TaskState state() const {
        std::lock_guard lock(mutex_);
        return state_;
    }
    bool IsCompleted() const { return state() != TaskState::Pending; }
    bool IsFaulted() const { return state() == TaskState::Failed; }
    bool IsCanceled() const { return state() == TaskState::Cancelled; }
    /// The value of a succeeded task; a default T otherwise.
    T Result() const {
        std::lock_guard lock(mutex_);
        return result_;
    }
    std::string error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }

    /// Runs `fn` once the task completes (now, when it already has).
    void ContinueWith(Continuation fn) {
        {
            std::lock_guard lock(mutex_);
            if (state_ == TaskState::Pending) {
                continuations_.push_back(std::move(fn));
                return;
            }
        }
        fn(this->shared_from_this());
    }

    void Succeed(T value) { Finish(TaskState::Succeeded, std::move(value), {}); }
    void Fail(std::string error) { Finish(TaskState::Failed, T{}, std::move(error)); }
    void Cancel() { Finish(TaskState::Cancelled, T{}, "cancelled"); }

private:
    void Finish(TaskState s, T value, std::string error) {
        std::vector<Continuation> run;
        {
            std::lock_guard lock(mutex_);
            if (state_ != TaskState::Pending) return;  // a task completes once
            state_ = s;
            result_ = std::move(value);
            error_ = std::move(error);
            run.swap(continuations_);
        }
        auto self = this->shared_from_this();
        for (auto& fn : run) fn(self);
    }

    mutable std::mutex mutex_;
    TaskState state_ = TaskState::Pending;
    T result_{};
    std::string error_;
    std::vector<Continuation> continuations_;
};

template <class T>
using SdkTaskPtr = typename SdkTask<T>::Ptr;

}  // namespace reefbite::sdk
