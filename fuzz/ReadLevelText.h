#pragma once
// What the level-file fuzz targets share: the log kept quiet, the input handed to a reader as a file's
// text with a list for its errors, and those errors then worded as levelcheck prints them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/play/LevelError.h"

namespace reefbite::fuzz {

/// Runs `read(text, errors)` on the `size` bytes at `data`; returns 0, as libFuzzer expects.
template <class Read>
int ReadLevelText(const uint8_t* data, size_t size, Read read) {
    engine::Debug::logEnabled = false;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<LevelError> errors;
    read(text, errors);
    (void)FormatErrors(errors);
    return 0;
}

}  // namespace reefbite::fuzz
