#pragma once
// The static access point of the game's analytics: one log server, made on first use.
#include <memory>

#include "services/analytics/IUserLog.h"
#include "services/analytics/MultiLogServer.h"

namespace reefbite {

class UserLogServer {
public:
    /// The server; the first call builds it from `_serverType` (the game ships Firebase only).
    static IUserLog& LogServer();
    /// Which back ends the next build makes.
    static inline int _serverType = static_cast<int>(ServerType::Firebase);
    /// Forgets the server so the next LogServer() builds a new one (start-up and tests).
    static void Reset();

private:
    static inline std::unique_ptr<IUserLog> _logServer;
    static inline std::shared_ptr<MultiLogServer::ServerList> _serverList;
};

}  // namespace reefbite
