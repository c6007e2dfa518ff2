// Reefbite's entry point: parses the command line and runs the game.
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    // Only a lone --version is answered here; beside other arguments it goes to
    // CommandLine::Parse.
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::printf("reefbite %s\n", REEFBITE_VERSION);
        return 0;
    }
    std::string error;
    auto options = reefbite::CommandLine::Parse(argc, argv, error);
    // A bad command line prints its message and the usage to stderr and exits with 2, while help
    // goes to stdout and exits with 0.
    if (!options) {
        std::fprintf(stderr, "reefbite: %s\n%s", error.c_str(), reefbite::CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", reefbite::CommandLine::Usage());
        return 0;
    }
    return reefbite::GameApp::Run(*options, argc > 0 ? argv[0] : "reefbite");
}
