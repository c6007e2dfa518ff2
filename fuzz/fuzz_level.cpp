// A level file as a designer or a hostile user might write it, through the loader and every check of
// levelcheck.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ReadLevelText.h"
#include "game/play/LevelLoader.h"
#include "game/play/LevelValidator.h"

int reefbite_fuzz_level(const uint8_t* data, size_t size);
int reefbite_fuzz_level(const uint8_t* data, size_t size) {
    using namespace reefbite;
    // Built on the first call and shared by every later input, so it must stay the same from run
    // to run; const enforces that.
    static const LevelUse use = [] {
        LevelUse u;
        u.trailCount = 6;
        u.horizontalMaps = 4;
        u.verticalMaps = 4;
        return u;
    }();
    const auto read = [](const std::string& text, std::vector<LevelError>& errors) {
        LevelData level;
        LevelLoader::Parse(text, "fuzz.json", level, errors);
        // One error with an empty path counts as a failure of the whole file and ends the run
        // before validation. Errors that name a path don't: the partly read level still goes
        // through both checks.
        bool wholeFile = false;
        for (const LevelError& e : errors) wholeFile = wholeFile || e.path.empty();
        if (wholeFile) return;
        LevelValidator::Check(level, use, errors);
        // The second pass changes a copy, since the shared one is const, and differs from the
        // first only in this flag.
        LevelUse late = use;
        late.usedFromLevel50 = true;
        LevelValidator::Check(level, late, errors);
    };
    return fuzz::ReadLevelText(data, size, read);
}

#ifndef REEFBITE_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return reefbite_fuzz_level(data, size);
}
#endif
