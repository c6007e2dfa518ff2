/*
 * Turns each event into one line of JSON and appends it to a file that is opened afresh for every
 * line. The constructor reads the wall clock and the engine clock together; each time stamp is the
 * first reading plus the engine time elapsed since the second.
 */
#include "sdk/desktop/JsonLinesFile.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/time/Time.h"
#include "sdk/desktop/SettingsFile.h"

namespace reefbite::sdk {

JsonLinesFile::JsonLinesFile(std::string path)
    : path_(std::move(path)),
      startMs_(std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count()),
      startClock_(engine::Time::Current().realtimeSinceStartup) {}

int64_t JsonLinesFile::NowMs() const {
    // Adding 0.5 before the cast rounds to the nearest millisecond: 1.2346 s elapsed gives 1234.6
    // + 0.5, cut to 1235.
    return startMs_ +
           static_cast<int64_t>((engine::Time::Current().realtimeSinceStartup - startClock_) * 1000.0 + 0.5);
}

void JsonLinesFile::Append(const std::string& event, const engine::Json& params) {
    engine::Json sorted = params.is_object() ? params : engine::Json::Object();
    // Only the top-level fields are sorted, and fields of equal name keep their given order.
    std::stable_sort(
        sorted.MutableMembers().begin(), sorted.MutableMembers().end(),
        [](const engine::Json::Member& a, const engine::Json::Member& b) { return a.first < b.first; });
    const engine::Json line = engine::Json::Object({{"event", engine::Json::String(event)},
                                                    {"params", std::move(sorted)},
                                                    {"t", engine::Json::Integer(NowMs())}});
    std::lock_guard lock(mutex_);
    std::ofstream out(path_, std::ios::app);
    if (!out) {
        // The flag limits this to one message per object; later calls still try to open the file.
        if (!reported_) SettingsFile::Report(path_ + ": cannot be written; events are not recorded");
        reported_ = true;
        return;
    }
    out << line.Dump() << '\n';
}

}  // namespace reefbite::sdk
