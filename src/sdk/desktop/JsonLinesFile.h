#pragma once
// An append-only log of events, one JSON object a line, its fields in name order:
//   {"event":"<name>","params":{"<name>":<value>,...},"t":<unix ms>}
// Safe to call from any thread. The time runs on the engine's real-time clock from the wall-clock time
// at which the file was opened, so a headless run spaces its lines exactly as its frames.
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/json/Json.h"

namespace reefbite::sdk {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string path);
    /// Appends one line; `params` is an object (its fields are written in name order).
    void Append(const std::string& event, const engine::Json& params);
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
