// A level file as a designer or a hostile user might write it, through the loader and every check of
// levelcheck.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/play/LevelLoader.h"
#include "game/play/LevelValidator.h"

int reefbite_fuzz_level(const uint8_t* data, size_t size);
int reefbite_fuzz_level(const uint8_t* data, size_t size) {
    engine::Debug::logEnabled = false;
    using namespace reefbite;
    static const LevelUse use = [] {
        LevelUse u;
        u.trailCount = 6;
        u.horizontalMaps = 4;
        u.verticalMaps = 4;
        return u;
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<LevelError> errors;
    LevelData level;
    LevelLoader::Parse(text, "fuzz.json", level, errors);
    bool wholeFile = false;
    for (const LevelError& e : errors) wholeFile = wholeFile || e.path.empty();
    if (!wholeFile) {
        LevelValidator::Check(level, use, errors);
        LevelUse late = use;
        late.usedFromLevel50 = true;
        LevelValidator::Check(level, late, errors);
    }
    (void)FormatErrors(errors);
    return 0;
}

#ifndef REEFBITE_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return reefbite_fuzz_level(data, size);
}
#endif
