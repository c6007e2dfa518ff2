// The start-up check of the data folder: the real folder passes, and each way a folder can be broken
// is named with its file.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/AssetCheck.h"

namespace fs = std::filesystem;

namespace {

// A copy of the game's real data folder in a fresh temporary folder.
fs::path CopyOfAssets(const std::string& name) {
    // The process id and the case name keep test processes running side by side out of each
    // other's folders.
    const fs::path dir =
        fs::temp_directory_path() / ("reefbite-assetcheck-" + std::to_string(::getpid()) + "-" + name);
    // Clears what an interrupted run with the same process id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(REEFBITE_SOURCE_ASSETS, dir / "assets", fs::copy_options::recursive);
    return dir / "assets";
}

void Write(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the check reads the file.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

TEST(AssetCheck, TheGamesOwnFolderPasses) {
    EXPECT_EQ(reefbite::AssetCheck::Problem(REEFBITE_SOURCE_ASSETS), "");
}

TEST(AssetCheck, BrokenFoldersAreNamedWithTheirFile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* says;
    };
    // The text in says is a part of the message, not the whole. For cut-json the text { "fish": [
    // has 11 characters, so the parser meets the end at column 12.
    const Case cases[] = {
        {"no-folder", [](const fs::path& a) { fs::remove_all(a); }, "data folder"},
        {"no-catalogue", [](const fs::path& a) { fs::remove(a / "levels/catalogue.json"); },
         "levels/catalogue.json: cannot read the file (missing or unreadable)"},
        {"cut-json", [](const fs::path& a) { Write(a / "art/fish.json", "{ \"fish\": ["); },
         "art/fish.json is damaged: it is not valid JSON (line 1, column 12: unexpected end of the file"},
        {"folder-for-a-file",
         [](const fs::path& a) {
             // The file has to go first, as a folder cannot take the name of an existing file.
             fs::remove(a / "shop/hats.json");
             fs::create_directory(a / "shop/hats.json");
         },
         "shop/hats.json: cannot read the file: it is a folder"},
        {"empty-file", [](const fs::path& a) { Write(a / "ui/animations.json", ""); },
         "ui/animations.json is empty"},
        {"font-not-a-font",
         [](const fs::path& a) { Write(a / "fonts/DejaVuSans.ttf", "<html>not found</html>"); },
         "fonts/DejaVuSans.ttf is damaged"},
        {"no-fonts", [](const fs::path& a) { fs::remove_all(a / "fonts"); },
         "fonts/DejaVuSans.ttf: cannot read the file (missing or unreadable)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path assets = CopyOfAssets(c.name);
        c.damage(assets);
        const std::string problem = reefbite::AssetCheck::Problem(assets.string());
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        // CopyOfAssets returns the inner assets folder; its parent is removed so that the case
        // leaves nothing behind, also when the damage has deleted the inner one.
        fs::remove_all(assets.parent_path());
    }
}
