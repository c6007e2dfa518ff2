#pragma once
// Runs the game for one command line: sets up the engine, the store and the backend, builds the
// scene and drives the frame loop until quit or the headless time is up.
#include <string>

#include "app/CommandLine.h"

namespace reefbite {

class GameApp {
public:
    /// Returns the process exit code: 0 done, 1 runtime error, 2 bad data file.
    static int Run(const CommandLine& options, const std::string& argv0);
};

}  // namespace reefbite
