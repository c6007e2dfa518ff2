// levelcheck: validates level files and level catalogues the way the game reads them, and reports
// every problem on stderr as "file: path: reason", one per line, then the total; clean files and
// proofs go to stdout. A catalogue (a file whose name contains "catalogue") is checked with every level
// it lists, each in the light of how it is used; a file in a folder named "spawn" is checked as a shared
// spawn table. Stay levels are proven winnable by a search over the order of taps; --proof prints the
// order found.
//
//   levelcheck [--assets DIR] [--proof] <level.json | catalogue.json | spawn/table.json>...
//
// Exit codes: 0 every file is clean, 2 a problem was found or the command line is wrong.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/system/Assets.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/LevelLoader.h"
#include "game/play/LevelValidator.h"
#include "game/play/StaySolver.h"

namespace {

void Usage(std::FILE* out) {
    std::fputs(
        "usage: levelcheck [--assets DIR] [--proof] <level.json | catalogue.json | spawn/table.json>...\n"
        "  Checks level files and catalogues; prints one line per problem (file: path: reason).\n"
        "  Stay levels are proven winnable by a search over the order of taps.\n"
        "  --assets DIR   where shared spawn tables (DIR/spawn/*.json) are looked up\n"
        "  --proof        print the winning order of taps of every stay level\n"
        "  Exit code 0 when every file is clean, 2 on any problem.\n",
        out);
}

bool IsCatalogue(const std::string& path) {
    return std::filesystem::path(path).filename().string().find("catalogue") != std::string::npos;
}

/// A shared spawn table: a file in a folder named "spawn".
bool IsSpawnTable(const std::string& path) {
    return std::filesystem::path(path).parent_path().filename() == "spawn";
}

/// Checks a spawn table file: an item table when it has "itemRates", else a fish table.
void CheckSpawnTableFile(const std::string& file, const std::string& text,
                         std::vector<reefbite::LevelError>& errors) {
    using namespace reefbite;
    if (text.find("\"itemRates\"") != std::string::npos) {
        ItemSpawnData table;
        LevelLoader::ParseItemSpawnTable(text, file, table, errors);
        LevelValidator::CheckSpawnTable(table, file, errors);
    } else {
        EnemySpawnData table;
        LevelLoader::ParseEnemySpawnTable(text, file, table, errors);
        LevelValidator::CheckSpawnTable(table, file, errors);
    }
}

/// "file: won by tapping a, b, c (N positions searched)" for a winnable stay level.
void PrintProof(const reefbite::LevelData& level) {
    using namespace reefbite;
    if (!IsStayMode(level.mode) || level.layers.empty()) return;
    StayProof proof = StaySolver::Solve(level);
    if (!proof.winnable) return;  // the problem list says why
    std::string taps;
    for (const auto& t : proof.taps) taps += (taps.empty() ? "" : ", ") + t;
    std::printf("%s: won by tapping %s (%zu positions searched)\n", level.file.c_str(), taps.c_str(),
                proof.positions);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace reefbite;
    engine::Assets::SetExecutablePath(argv[0]);
    // The catalogue logs a broken level file as the game would; here the report below says it once.
    engine::Debug::logEnabled = false;

    std::vector<std::string> files;
    bool proof = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        }
        if (a == "--proof") {
            proof = true;
            continue;
        }
        if (a == "--assets") {
            if (i + 1 >= argc) {
                std::fputs("levelcheck: --assets needs a folder\n", stderr);
                return 2;
            }
            engine::Assets::SetRoot(argv[++i]);
            continue;
        }
        if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "levelcheck: unknown option %s\n", a.c_str());
            Usage(stderr);
            return 2;
        }
        files.push_back(a);
    }
    if (files.empty()) {
        Usage(stderr);
        return 2;
    }

    // A level file on its own is checked against the game's catalogue (its trails and map themes) when
    // that can be read; how the level is used is only known when the catalogue itself is checked.
    const LevelUse standalone = LevelValidator::StandaloneUse();

    size_t total = 0, badFiles = 0;
    for (const std::string& file : files) {
        std::vector<LevelError> errors;
        if (IsCatalogue(file)) {
            LevelCatalogue catalogue;
            catalogue.LoadFile(file, errors);
            LevelValidator::CheckCatalogue(catalogue, file, errors);
            if (proof) {
                std::vector<std::string> seen;
                for (const auto* list : {&catalogue.levels, &catalogue.loopLevels, &catalogue.loopNewLevels})
                    for (const auto& name : *list) {
                        if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
                        seen.push_back(name);
                        if (const LevelData* level = catalogue.GetLevelFile(name)) PrintProof(*level);
                    }
            }
        } else if (IsSpawnTable(file)) {
            if (auto text = LevelLoader::ReadText(file, errors)) CheckSpawnTableFile(file, *text, errors);
        } else {
            std::optional<LevelData> read;
            LevelValidator::LoadChecked(file, standalone, errors, &read);
            if (read && proof) PrintProof(*read);
        }
        std::fputs(FormatErrors(errors).c_str(), stderr);
        if (errors.empty()) {
            std::printf("%s: ok\n", file.c_str());
        } else {
            ++badFiles;
            total += engine::CountJsonProblems(errors);  // with those a capped report only counted
        }
    }
    if (total > 0) {
        std::fprintf(stderr, "%zu problem(s) in %zu of %zu file(s)\n", total, badFiles, files.size());
        return 2;
    }
    return 0;
}
