#pragma once
// An input script file read into events (the timed input of headless runs, tests and bots), through
// the engine's JSON reader: the first problem is reported with the file, the event and the field.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace reefbite {

struct ScriptEvent {
    enum class Kind { Tap, Down, Move, Up, TapObject, Joystick, Button, Network, Dump, Screenshot };
    double t = 0;
    Kind kind = Kind::Tap;
    /// Tap/down/move point (world units, or pixels with y down when `screen`), or joystick direction.
    engine::Vec2 point;
    bool screen = false;
    /// Entity id, button name or output path.
    std::string text;
    /// Network reachability.
    bool flag = false;
};

class ScriptFile {
public:
    /// Most events a script may hold, far above any test's or bot's.
    static constexpr size_t MAX_EVENTS = 200'000;

    /// Parses script text (`file` names it in messages) into `out`; false with the message otherwise.
    static bool Parse(const std::string& text, const std::string& file, std::vector<ScriptEvent>& out,
                      std::string& error);
    /// Reads and parses a script file (regular files of limited size only).
    static bool Load(const std::string& path, std::vector<ScriptEvent>& out, std::string& error);
};

}  // namespace reefbite
