#pragma once
// An append-only log of events, one JSON object a line:
//   {"t": <unix ms>, "event": "<name>", "params": {"<name>": <value>, ...}}
// Safe to call from any thread. The time runs on the engine's real-time clock from the wall-clock time
// at which the file was opened, so a headless run spaces its lines exactly as its frames.
#include <cstdint>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace reefbite::sdk {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string path);
    void Append(const std::string& event, const nlohmann::json& params);
    const std::string& path() const { return path_; }
    int64_t NowMs() const;

private:
    std::mutex mutex_;
    std::string path_;
    int64_t startMs_;
    double startClock_;
    bool reported_ = false;
};

}  // namespace reefbite::sdk
