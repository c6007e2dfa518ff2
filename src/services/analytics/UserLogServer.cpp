/*
 * Builds the log server on first use and keeps it until Reset.
 */
#include "services/analytics/UserLogServer.h"

#include "sdk/Sdks.h"
#include "services/analytics/FirebaseLogServer.h"
#include "services/analytics/MockLogServer.h"

namespace reefbite {

IUserLog& UserLogServer::LogServer() {
    if (!_logServer) {
        _serverList = std::make_shared<MultiLogServer::ServerList>();
        // The type is tested bit by bit: 3 (1 + 2) builds both back ends, with the debug one
        // first.
        if (_serverType & static_cast<int>(ServerType::Debug))
            _serverList->push_back(std::make_shared<MockLogServer>());
        // The SDK pointer is read once, at build time, so it has to be registered before the first
        // LogServer() call.
        if (_serverType & static_cast<int>(ServerType::Firebase))
            _serverList->push_back(std::make_shared<FirebaseLogServer>(sdk::Sdks::Current().analytics));
        _logServer = std::make_unique<MultiLogServer>(_serverList);
    }
    return *_logServer;
}

// References obtained from LogServer() earlier must not be used after this.
void UserLogServer::Reset() {
    _logServer.reset();
    _serverList.reset();
}

}  // namespace reefbite
