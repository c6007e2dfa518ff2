// Hostile and careless files and command lines handed to levelcheck and the game: each is refused with
// exit 2 and a message naming the file, the field and the reason; nothing crashes, hangs or runs away
// with memory. Small files live in tests/fixtures/hostile; large ones are written here.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ToolRun.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

const std::string BIN = std::string(REEFBITE_BIN_DIR) + "/";
const std::string HOSTILE = std::string(REEFBITE_FIXTURES) + "/hostile/";

/// Runs a built tool with a memory cap, so a runaway allocation fails here instead of taking the machine
/// (not under AddressSanitizer, whose shadow memory needs a huge address space), and a time limit.
/// `out` holds stderr, with stdout before it unless `stderrOnly`.
ToolRun RunTool(const std::string& tool, const std::string& args, bool stderrOnly = false) {
#if defined(__SANITIZE_ADDRESS__)
    const std::string cap;
#else
    const std::string cap = "ulimit -v 4000000; ";
#endif
    return RunCommand(cap + "timeout 120 '" + BIN + tool + "' " + args +
                      (stderrOnly ? " 2>&1 >/dev/null" : " 2>&1"));
}

class HostileFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("reefbite_hostile_" + std::to_string(::getpid()));
        fs::create_directories(dir / "data");
        const std::string head = R"({"mode": "Stay", "miniMode": "Classic1", )";
        Write("deep.json", head + R"("player": {"position": )" + std::string(100000, '[') +
                               std::string(100000, ']') + "}}");
        std::string fish;
        for (int i = 0; i < 10000; ++i)
            fish += std::string(i ? "," : "") + R"({"kind": "fish", "position": [0, 0], "point": 1})";
        Write("many_fish.json", head + R"("layers": [{"enemies": [)" + fish + "]}]}");
        std::string some;
        for (int i = 0; i < 900; ++i)
            some += std::string(i ? "," : "") + R"({"kind": "fish", "position": [0, 0], "point": 1})";
        Write("overlapping.json", head + R"("layers": [{"enemies": [)" + some + "]}]}");
        Write("long_text.json", head + R"("isCustomText": true, "customText": ")" +
                                    std::string(3000000, 'a') +
                                    R"(", "layers": [{"enemies": [{"kind": "fish", "position": [1, 1]}]}]})");
        Write("huge_file.json", head + R"("customText": ")" + std::string(6u << 20, 'a') + "\"}");
        std::string negative;
        for (int i = 0; i < 105; ++i)
            negative += std::string(i ? "," : "") + R"({"kind": "fish", "position": [1, 1], "point": -1})";
        Write("105_problems.json", head + R"("layers": [{"enemies": [)" + negative + "]}]}");
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    /// A data directory whose save.db the store wrote (level 3), then edited by `sql` as by hand.
    static std::string EditedSave(const std::string& name, const std::string& sql) {
        const fs::path d = dir / ("save_" + name);
        fs::create_directories(d);
        engine::KeyValueStore::Open((d / "save.db").string())->SetInt("LEVEL", 3);
        sqlite3* db = nullptr;
        sqlite3_open((d / "save.db").string().c_str(), &db);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "") << sql;
        sqlite3_free(err);
        sqlite3_close(db);
        return d.string();
    }
    static void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    static std::string Tmp(const std::string& name) { return (dir / name).string(); }

    static fs::path dir;
};
fs::path HostileFiles::dir;

TEST_F(HostileFiles, LevelFilesAreRefusedByLevelcheckAndTheGameAlike) {
    struct Case {
        const char* name;
        std::string file;
        std::string mentions;  // after "<file>: "
    };
    const Case cases[] = {
        {"a number beyond a double", HOSTILE + "huge_number.json",
         "not valid JSON: line 2, column 77: number too large (beyond what a double holds) (in "
         "layers[0].enemies[0].point)"},
        {"nesting 100,000 deep", Tmp("deep.json"), "nested deeper than 64"},
        {"a folder", Tmp("data"), "it is a folder"},
        {"a device without end", "/dev/zero", "not a regular file"},
        {"a missing file", Tmp("absent.json"), "missing or unreadable"},
        {"a file larger than any level", Tmp("huge_file.json"), "larger than"},
        {"10,000 fish", Tmp("many_fish.json"), "the level places 10000 objects; at most 1000"},
        {"a text of 3 MB", Tmp("long_text.json"), "a text is longer than 262144 bytes (in customText)"},
        {"no layers", HOSTILE + "no_layers.json", "layers: a stay level needs at least one layer"},
        {"a layer without fish", HOSTILE + "empty_enemies.json", "layers[0]"},
        {"not an object", HOSTILE + "not_an_object.json", "expected an object, got an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolRun check = RunTool("levelcheck", "'" + c.file + "'");
        EXPECT_EQ(check.code, 2) << check.out;
        EXPECT_NE(check.out.find(c.file + ": "), std::string::npos) << check.out;
        EXPECT_NE(check.out.find(c.mentions), std::string::npos) << check.out;

        ToolRun game = RunTool("reefbite", "--headless --seconds 1 --data-dir '" + Tmp("data") +
                                               "' --level-file '" + c.file + "'");
        EXPECT_EQ(game.code, 2) << game.out;
        EXPECT_NE(game.out.find(c.mentions), std::string::npos) << game.out;
    }
}

TEST_F(HostileFiles, OverlapsAreCappedAndCountedNotPrintedByTheMillion) {
    ToolRun r = RunTool("levelcheck", "'" + Tmp("overlapping.json") + "'");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("overlaps the fish at"), std::string::npos) << r.out.substr(0, 500);
    EXPECT_NE(r.out.find("more problem(s) not listed"), std::string::npos) << r.out.substr(0, 500);
    EXPECT_LT(r.out.size(), 40000u);
}

TEST_F(HostileFiles, ProblemsPastTheCapAreCountedInTheTotal) {
    // 105 fish with a negative point: a hundred are listed, the last five counted.
    ToolRun r = RunTool("levelcheck", "'" + Tmp("105_problems.json") + "'", true);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("105_problems.json: layers[0].enemies[99].point: must be at least 0"),
              std::string::npos)
        << r.out.substr(0, 500);
    EXPECT_EQ(r.out.find("enemies[100]"), std::string::npos);
    EXPECT_NE(
        r.out.find("105_problems.json: 5 more problem(s) not listed\n105 problem(s) in 1 of 1 file(s)\n"),
        std::string::npos)
        << r.out.substr(r.out.size() > 300 ? r.out.size() - 300 : 0);
}

TEST_F(HostileFiles, NumericFlagsMustBeFiniteAndInRange) {
    struct Case {
        std::string args;
        const char* mentions;
    };
    const Case cases[] = {
        {"--seconds inf", "--seconds wants a number of seconds from 0 to 86400, not 'inf'"},
        {"--seconds nan", "not 'nan'"},
        {"--seconds 1e300", "not '1e300'"},
        {"--seconds -1", "not '-1'"},
        {"--seconds 0x10", "not '0x10'"},
        {"--seed 99999999999999999999", "--seed wants a whole number"},
        {"--level 0x5", "--level wants a level number"},
        {"--level 99999999999", "--level wants a level number"},
        {"--size 100000x100", "--size wants WxH"},
    };
    for (const Case& c : cases) {
        ToolRun r = RunTool("reefbite", "--headless --data-dir '" + Tmp("data") + "' " + c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.args << "\n" << r.out;
    }
}

// What a hostile sweep by hand found, kept (scripts/hostile-sweep.sh runs the whole sweep with time
// and memory measured): each command line exits with its code and says why on stderr.
TEST_F(HostileFiles, HostileCommandLinesExitWithACodeAndAReason) {
    fs::create_directories(dir / "folder");
    Write("a_file", "x");
    ::mkfifo(Tmp("fifo.json").c_str(), 0600);
    fs::create_symlink(Tmp("loop_b.json"), dir / "loop_a.json");
    fs::create_symlink(Tmp("loop_a.json"), dir / "loop_b.json");
    const std::string game = "--headless --seconds 0.2 --data-dir '" + Tmp("data") + "' ";
    struct Case {
        std::string args;
        int code;
        std::string says;  // on stderr
    };
    const Case cases[] = {
        // Empty file names used to mean "none": the run went on without the file asked for, and
        // --gallery '' ran the game headless without end.
        {game + "--level-file ''", 2, "--level-file wants a file name"},
        {game + "--script ''", 2, "--script wants a file name"},
        {game + "--dump ''", 2, "--dump wants a file name"},
        {game + "--screenshot ''", 2, "--screenshot wants a file name"},
        {"--headless --gallery ''", 2, "--gallery wants a file name"},
        // Output files that cannot be written are refused before the run, not after it.
        {game + "--dump /nonexistent/state.json", 2,
         "--dump: cannot write /nonexistent/state.json: the folder /nonexistent does not exist"},
        {game + "--screenshot '" + Tmp("folder") + "'", 2,
         "--screenshot: cannot write " + Tmp("folder") + ": it is a folder"},
        {"--headless --gallery '" + Tmp("a_file") + "/g.png'", 2, Tmp("a_file") + " is not a folder"},
        // Write errors only the write can find: said, exit 1 (the picture writer missed them).
        {game + "--screenshot /dev/full", 1,
         "cannot save the screenshot '/dev/full': No space left on device"},
        {game + "--dump /dev/full", 1, "cannot write the state dump /dev/full: No space left on device"},
        {"--headless --gallery /dev/full", 1, "--gallery: /dev/full: No space left on device"},
        // A picture of 8192x8192 took 500 MB.
        {game + "--size 8192x8192", 2, "--size wants WxH in pixels (100 to 4096), not '8192x8192'"},
        {"--headless --data-dir '" + Tmp("a_file") + "'", 2,
         "--data-dir wants a directory; " + Tmp("a_file") + " is a file"},
        // Level files no reader can take.
        {game + "--level-file '" + Tmp("fifo.json") + "'", 2,
         "fifo.json: cannot read the file: it is not a regular file"},
        {game + "--level-file '" + Tmp("loop_a.json") + "'", 2, "loop_a.json: cannot read the file"},
        {game + "--level-file /dev/null", 2, "/dev/null: cannot read the file: it is not a regular file"},
        {game + "--script '" + Tmp("fifo.json") + "'", 2,
         "fifo.json: cannot read the file: it is not a regular file"},
        // Hand-edited saves: the game plays on and says what it reads.
        {"--headless --seconds 0.2 --data-dir '" +
             EditedSave("text", "UPDATE kv SET i = 'abc' WHERE key = 'LEVEL'") + "'",
         0, "key \"LEVEL\" holds a text where an integer belongs; it reads as absent"},
        {"--headless --seconds 0.2 --data-dir '" +
             EditedSave("huge", "UPDATE kv SET i = 99999999999999 WHERE key = 'LEVEL'") + "'",
         0, "key \"LEVEL\" holds 99999999999999, beyond 32 bits; it reads as 2147483647"},
        {"--headless --seconds 0.2 --level 2 --data-dir '" +
             EditedSave("blob", "INSERT INTO kv VALUES('FISH', 1, x'00ff', NULL, NULL)") + "'",
         0, "key \"FISH\" holds bytes where an integer belongs"},
        {"--headless --seconds 0.2 --data-dir '" + EditedSave("no_table", "DROP TABLE kv") + "'", 0,
         "save.db was damaged (wrong table layout: no kv table) and was moved to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = RunTool("reefbite", c.args, true);
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

TEST_F(HostileFiles, ABrokenSettingsFileIsSaidOnceAndItsSecretNever) {
    fs::create_directories(dir / "secret");
    fs::copy_file(HOSTILE + "settings_unclosed_quote.json", dir / "secret" / "settings.json",
                  fs::copy_options::overwrite_existing);
    ToolRun r = RunTool("reefbite", "--headless --seconds 0.1 --data-dir '" + Tmp("secret") + "'", true);
    EXPECT_EQ(r.code, 0) << r.out;
    // Said once, though the game's configuration and the analytics stand-in both read the file.
    const std::string said = "settings.json: not valid JSON: line 1, column 16: a text is never closed";
    const size_t at = r.out.find(said);
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(said, at + 1), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("SECRET"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("sk_live"), std::string::npos) << r.out;
}

}  // namespace
