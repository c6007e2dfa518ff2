/*
 * Derives a token from the data directory's path and delivers it through the timeline half a
 * second after a handler is set.
 */
#include "sdk/desktop/DesktopMessagingSdk.h"

#include <cstdio>

namespace reefbite::sdk {

DesktopMessagingSdk::DesktopMessagingSdk(const std::string& dataDir, SdkTimeline& timeline)
    : timeline_(timeline) {
    uint64_t h = 1469598103934665603ull;
    // Unsigned overflow wraps, so the same path gives the same token in every run.
    for (unsigned char c : dataDir) h = (h ^ c) * 1099511628211ull;
    char buf[40];
    std::snprintf(buf, sizeof buf, "desktop:%016llx", static_cast<unsigned long long>(h));
    token_ = buf;
}

void DesktopMessagingSdk::SetTokenReceivedHandler(std::function<void(const std::string&)> handler) {
    if (!handler) return;
    timeline_.After(0.5, [handler, token = token_] { handler(token); });
}

}  // namespace reefbite::sdk
