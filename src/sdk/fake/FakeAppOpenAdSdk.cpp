/*
 * Completes recorded app-open loads on demand, each at most once, and gives the callback and the
 * test the same ad object.
 */
#include "sdk/fake/FakeAppOpenAdSdk.h"

namespace reefbite::sdk {

std::shared_ptr<FakeAppOpenAd> FakeAppOpenAdSdk::Answer(size_t i, const std::string& error) {
    if (i >= loads.size() || loads[i].answered) return nullptr;
    // Marked before the callback, so answering this load again from inside it returns null.
    loads[i].answered = true;
    if (!error.empty()) {
        loads[i].callback(nullptr, error);
        return nullptr;
    }
    auto ad = std::make_shared<FakeAppOpenAd>(loads[i].adUnitId);
    loads[i].callback(ad, "");
    return ad;
}

}  // namespace reefbite::sdk
