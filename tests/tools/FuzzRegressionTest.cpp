// Every input the fuzzers have flagged (tests/fuzz/<target>/) is replayed through the same entry points
// the fuzz targets use, so a fixed fault stays fixed in the normal build.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// These are declared by hand rather than through a header, so each signature must match its
// definition.
int reefbite_fuzz_level(const uint8_t* data, size_t size);
int reefbite_fuzz_catalogue(const uint8_t* data, size_t size);
int reefbite_fuzz_settings(const uint8_t* data, size_t size);
int reefbite_fuzz_script(const uint8_t* data, size_t size);
int reefbite_fuzz_store(const uint8_t* data, size_t size);

namespace {

TEST(FuzzRegressions, EveryFlaggedInputRunsCleanly) {
    namespace fs = std::filesystem;
    struct Target {
        const char* folder;
        int (*entry)(const uint8_t*, size_t);
    };
    const Target targets[] = {{"fuzz_level", reefbite_fuzz_level},
                              {"fuzz_catalogue", reefbite_fuzz_catalogue},
                              {"fuzz_settings", reefbite_fuzz_settings},
                              {"fuzz_script", reefbite_fuzz_script},
                              {"fuzz_store", reefbite_fuzz_store}};
    // The entry points quiet the log as a fuzzing process wants; the tests after this one still speak.
    struct LogBack {
        bool enabled = engine::Debug::logEnabled, toStderr = engine::Debug::reportToStderr;
        ~LogBack() {
            engine::Debug::logEnabled = enabled;
            engine::Debug::reportToStderr = toStderr;
        }
    } logBack;
    const fs::path root = fs::path(REEFBITE_SOURCE_DIR) / "tests" / "fuzz";
    size_t replayed = 0;
    for (const Target& t : targets) {
        ASSERT_TRUE(fs::is_directory(root / t.folder)) << t.folder;
        for (const auto& entry : fs::directory_iterator(root / t.folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(t.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u);
}

}  // namespace
