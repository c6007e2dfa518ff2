#pragma once
// SDK events may arrive on any thread; the ad code touches its state only on the main thread. A handler
// wrapped here runs at once when called on the main thread, and is otherwise posted to the main-thread
// dispatcher with a copy of its arguments. It is dropped when its owner is gone by the time it runs.
#include <functional>
#include <thread>
#include <tuple>

#include "engine/core/Ref.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace reefbite {

template <class... Args>
std::function<void(const Args&...)> OnMainThread(engine::LifeToken owner,
                                                 std::function<void(const Args&...)> fn) {
    if (!fn) return {};
    std::weak_ptr<int> alive = owner;
    const std::thread::id mainThread = std::this_thread::get_id();
    engine::MainThreadDispatcher* dispatcher = engine::MainThreadDispatcher::Current();
    return [alive, mainThread, dispatcher, fn](const Args&... args) {
        if (std::this_thread::get_id() == mainThread || !dispatcher) {
            if (!alive.expired()) fn(args...);
            return;
        }
        dispatcher->Post([alive, fn, copy = std::make_tuple(args...)] {
            if (!alive.expired()) std::apply(fn, copy);
        });
    };
}

}  // namespace reefbite
