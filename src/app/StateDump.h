#pragma once
// The state dump: what a player could see of the game at one frame, as JSON (the level and its goal,
// the player fish, the camera, every fish, the screens, the HUD texts and the saved progress). Tests,
// tools and bots read it; its fields only ever grow.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace reefbite {

class StateDump {
public:
    /// The state of the current scene at frame `frame`, with the keys of the object `extra` added, when
    /// given (the autoplay bot's account of the run goes there).
    static nlohmann::json Build(long long frame, const nlohmann::json* extra = nullptr);
    /// Writes Build(frame, extra) to `path` (pretty-printed); false with `error` filled when it cannot.
    static bool Write(const std::string& path, long long frame, std::string& error,
                      const nlohmann::json* extra = nullptr);
};

}  // namespace reefbite
