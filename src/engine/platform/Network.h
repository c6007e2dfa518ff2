#pragma once
// Network reachability as the game sees it: reachable unless switched off (--offline, a script's
// "network" event, or a test).

namespace engine {

class Network {
public:
    static inline bool reachable = true;
    static bool IsReachable() { return reachable; }
};

}  // namespace engine
