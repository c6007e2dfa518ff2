/*
 * Stands in for an ad SDK by keeping its state in memory, by ad format. Calls from the game store
 * handlers, unit ids and view state and append to the load and show records; nothing loads or
 * fires by itself. A test then drives the outcome with CompleteLoad, FailLoad or
 * FinishInitialization, which run the stored handlers on the calling thread. The mutex is not
 * recursive, so handlers are run without holding it.
 */
#include "sdk/fake/FakeAdMediationSdk.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace reefbite::sdk {

void FakeAdMediationSdk::SetEvents(AdFormat format, AdFormatEvents events) {
    std::lock_guard lock(mutex_);
    events_[format] = std::move(events);
}

void FakeAdMediationSdk::Load(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    units_[format] = adUnitId;
    // Recording a load does not make the ad ready; that takes CompleteLoad or SetReady.
    loads.push_back({format, adUnitId, engine::Time::Current().time});
}

bool FakeAdMediationSdk::IsReady(AdFormat format, const std::string&) const {
    std::lock_guard lock(mutex_);
    // Readiness is kept by format alone, so the unit id plays no part in the answer.
    return ready_.count(format) > 0;
}

void FakeAdMediationSdk::Show(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    ready_.erase(format);  // a shown ad is used up
    // The call is recorded whether or not the ad was ready, so ShowCount counts requests.
    shows.push_back({format, adUnitId, engine::Time::Current().time});
}

void FakeAdMediationSdk::CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
    std::lock_guard lock(mutex_);
    units_[format] = adUnitId;
    // A created view stays hidden until ShowView; creating it again replaces its unit and
    // position.
    views[format] = {adUnitId, position};
}

void FakeAdMediationSdk::SetViewBackgroundColor(AdFormat format, const std::string&, engine::Color color) {
    std::lock_guard lock(mutex_);
    viewBackground[format] = color;
}

void FakeAdMediationSdk::ShowView(AdFormat format, const std::string&) {
    std::lock_guard lock(mutex_);
    visibleViews_.insert(format);
}

void FakeAdMediationSdk::HideView(AdFormat format, const std::string&) {
    std::lock_guard lock(mutex_);
    visibleViews_.erase(format);
}

void FakeAdMediationSdk::FinishInitialization() {
    // Set before the handler runs, so a handler that asks IsInitialized gets true.
    initialized = true;
    if (initializedHandler) initializedHandler();
}

AdFormatEvents FakeAdMediationSdk::events(AdFormat format) const {
    std::lock_guard lock(mutex_);
    auto it = events_.find(format);
    // This is a copy: the no-ops added below do not reach the stored handlers, and the caller can
    // run the result after the lock is gone.
    AdFormatEvents e = it == events_.end() ? AdFormatEvents{} : it->second;
    // Absent handlers become no-ops so tests can fire any event.
    if (!e.onLoaded) e.onLoaded = [](auto&, auto&) {};
    if (!e.onLoadFailed) e.onLoadFailed = [](auto&, auto&) {};
    if (!e.onDisplayFailed) e.onDisplayFailed = [](auto&, auto&, auto&) {};
    if (!e.onDisplayed) e.onDisplayed = [](auto&, auto&) {};
    if (!e.onClicked) e.onClicked = [](auto&, auto&) {};
    if (!e.onHidden) e.onHidden = [](auto&, auto&) {};
    if (!e.onRewardReceived) e.onRewardReceived = [](auto&, auto&, auto&) {};
    if (!e.onRevenuePaid) e.onRevenuePaid = [](auto&, auto&) {};
    return e;
}

void FakeAdMediationSdk::SetReady(AdFormat format, bool ready) {
    std::lock_guard lock(mutex_);
    if (ready)
        ready_.insert(format);
    else
        ready_.erase(format);
}

void FakeAdMediationSdk::CompleteLoad(AdFormat format) {
    // Ready comes first so that a loaded handler can show the ad at once. SetReady, events and
    // UnitOf each take and release the mutex, so the handler may call back into this object
    // without deadlock.
    SetReady(format, true);
    events(format).onLoaded(UnitOf(format), AdInfo{UnitOf(format), "Fake", AdFormatLabel(format), "", 0});
}

void FakeAdMediationSdk::FailLoad(AdFormat format, const std::string& codeName) {
    // Readiness is left as it was; the unit id is the one last given to Load or CreateView, or
    // empty if there was none.
    events(format).onLoadFailed(UnitOf(format), AdError{204, codeName, "no fill"});
}

int FakeAdMediationSdk::LoadCount(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(loads.begin(), loads.end(), [&](const Call& c) { return c.format == format; }));
}

int FakeAdMediationSdk::ShowCount(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(shows.begin(), shows.end(), [&](const Call& c) { return c.format == format; }));
}

bool FakeAdMediationSdk::ViewVisible(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return visibleViews_.count(format) > 0;
}

std::string FakeAdMediationSdk::UnitOf(AdFormat format) const {
    std::lock_guard lock(mutex_);
    auto it = units_.find(format);
    return it == units_.end() ? std::string() : it->second;
}

}  // namespace reefbite::sdk
