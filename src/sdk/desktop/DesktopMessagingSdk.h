#pragma once
// The desktop messaging SDK: a registration token for this data directory, delivered shortly after the
// handler is set.
#include <string>

#include "sdk/IMessagingSdk.h"
#include "sdk/SdkTimeline.h"

namespace reefbite::sdk {

class DesktopMessagingSdk : public IMessagingSdk {
public:
    DesktopMessagingSdk(const std::string& dataDir, SdkTimeline& timeline);
    void SetTokenReceivedHandler(std::function<void(const std::string&)> handler) override;
    const std::string& token() const { return token_; }

private:
    SdkTimeline& timeline_;
    std::string token_;
};

}  // namespace reefbite::sdk
