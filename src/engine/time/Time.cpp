/*
 * Hands out the engine's clocks, or a default set renewed at every SetCurrent call.
 */
#include "engine/time/Time.h"

namespace engine {
namespace {
Time* gCurrent = nullptr;
Time gNoEngine;
}  // namespace

Time& Time::Current() {
    return gCurrent ? *gCurrent : gNoEngine;
}

void Time::SetCurrent(Time* time) {
    gCurrent = time;
    gNoEngine = Time{};
}

}  // namespace engine
