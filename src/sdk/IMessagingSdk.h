#pragma once
// The messaging SDK: it hands the game a registration token when it gets one.
#include <functional>
#include <string>

namespace reefbite::sdk {

class IMessagingSdk {
public:
    virtual ~IMessagingSdk() = default;
    /// Replaces the token-received handler; a token already received is delivered to it at once.
    virtual void SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) = 0;
};

}  // namespace reefbite::sdk
