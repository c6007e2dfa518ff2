#pragma once
// Times the steps of start-up up to the first frame and logs them (--verbose): one debug line per
// step with its own time and the time since the game began to start (the process's own loading
// before main is not counted: the start-up benchmark times the whole process).
#include <chrono>
#include <string>

namespace reefbite {

class StartupPhases {
public:
    StartupPhases();
    /// Ends the current step under `name` and logs it.
    void Mark(const std::string& name);

private:
    std::chrono::steady_clock::time_point start_, last_;
};

}  // namespace reefbite
