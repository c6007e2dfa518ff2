// An input script (--script F) as a test, a bot or a hostile user might write it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ScriptFile.h"

int reefbite_fuzz_script(const uint8_t* data, size_t size);
int reefbite_fuzz_script(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<reefbite::ScriptEvent> events;
    std::string error;
    reefbite::ScriptFile::Parse(text, "script.json", events, error);
    return 0;
}

#ifndef REEFBITE_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return reefbite_fuzz_script(data, size);
}
#endif
