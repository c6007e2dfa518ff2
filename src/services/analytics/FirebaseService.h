#pragma once
// Starts the analytics service: waits for a network connection, runs the SDK's dependency check, tells
// the log server that start-up is complete (which releases the queued events), hands the messaging
// token to the attribution SDK and starts the first remote-configuration fetch.
#include <string>

#include "engine/core/Component.h"

namespace reefbite {

class FirebaseService : public engine::Component {
public:
    void Start() override;
    /// The device reports some network reachability.
    static bool InternetAvailable();
    /// Passes the messaging token to the attribution SDK as its uninstall-tracking token.
    static void OnTokenReceived(const std::string& token);

    bool _fixResult = false;
    /// Start-up has run to its end (whatever the check said).
    bool done() const { return done_; }

private:
    static engine::Routine Run(FirebaseService* self);
    bool done_ = false;
};

}  // namespace reefbite
