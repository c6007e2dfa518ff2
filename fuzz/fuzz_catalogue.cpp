// The level catalogue and the shared spawn tables: the first byte picks which reader gets the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ReadLevelText.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/LevelLoader.h"
#include "game/play/LevelValidator.h"

int reefbite_fuzz_catalogue(const uint8_t* data, size_t size);
int reefbite_fuzz_catalogue(const uint8_t* data, size_t size) {
    using namespace reefbite;
    // The selector byte must exist: with no input, data[0] would read past the buffer and size - 1
    // below would wrap to a huge length.
    if (size == 0) return 0;
    // Folds all 256 byte values onto the three readers: 6 gives 0 (catalogue), 7 gives 1 (enemy
    // table), 8 gives 2, which lands in the default branch (item table).
    const int reader = data[0] % 3;
    const auto read = [reader](const std::string& text, std::vector<LevelError>& errors) {
        switch (reader) {
            case 0: {
                LevelCatalogue c;
                LevelLoader::ParseCatalogue(text, "catalogue.json", c, errors);
                break;
            }
            case 1: {
                EnemySpawnData t;
                LevelLoader::ParseEnemySpawnTable(text, "spawn/t.json", t, errors);
                // Runs even when the parse reported errors, so the validator has to cope with a
                // table that was filled only in part or not at all.
                LevelValidator::CheckSpawnTable(t, "spawn/t.json", errors);
                break;
            }
            default: {
                ItemSpawnData t;
                LevelLoader::ParseItemSpawnTable(text, "spawn/t.json", t, errors);
                LevelValidator::CheckSpawnTable(t, "spawn/t.json", errors);
                break;
            }
        }
    };
    return fuzz::ReadLevelText(data + 1, size - 1, read);
}

#ifndef REEFBITE_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return reefbite_fuzz_catalogue(data, size);
}
#endif
