// Progress that never goes back, seen from outside the game: copies of the game started on one data
// folder, a run ended between taking a win's reward and the next level, a save on a full or read-only
// disk or of another user, a data folder path too long to hold the save, and where progress goes by
// default. Each case runs the built game headless, as a player's machine would.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Mounts.h"
#include "ToolRun.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/KeyValueStore.h"

namespace reefbite::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string GAME = std::string(REEFBITE_BIN_DIR) + "/reefbite";
const std::string TWO_FISH = std::string(REEFBITE_FIXTURES) + "/play_stay_two.json";
/// Eats both fish of the two-fish level and takes the win's plain reward at 14 s; the next level is
/// built 4 s later (the win screen's 2.5 s, then the transition's 1.5 s).
const std::string EAT_BOTH =
    R"({ "t": 3.0, "tapObject": "f1" }, { "t": 4.5, "tapObject": "f2" }, { "t": 5.5, "tapObject": "f2" },
       { "t": 6.5, "tapObject": "f2" })";
const std::string WIN_AND_TAKE =
    R"({ "events": [ )" + EAT_BOTH + R"(, { "t": 14.0, "button": "btnNext" } ] })";
constexpr double REWARD_TAKEN = 14.0;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProgressRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "progress-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::permissions(dir, fs::perms(0777));  // the runs as another user write their dumps here
        data = dir + "/data";
        fs::create_directories(data);
        script = dir + "/script.json";
        std::ofstream(script) << WIN_AND_TAKE;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    /// The game headless for `seconds` on the data folder with `args`; stderr is what it prints.
    ToolRun Play(double seconds, const std::string& args = "", const std::string& prefix = "") const {
        return RunCommand(prefix + "timeout 120 '" + GAME + "' --headless --seconds " +
                          std::to_string(seconds) + " --data-dir '" + data + "' " + args +
                          " 2>&1 >/dev/null");
    }
    /// Plays the two-fish level from the saved level, takes the reward and ends after `seconds`.
    ToolRun Win(double seconds, const std::string& extra = "", const std::string& prefix = "") const {
        return Play(seconds, "--level-file '" + TWO_FISH + "' --script '" + script + "' " + extra, prefix);
    }
    /// Level and pearls as the save holds them (the store's own reader, read-only where it must be).
    std::pair<int, int> Saved() const {
        auto store = engine::KeyValueStore::Open(data + "/save.db");
        return {store->GetInt("LEVEL", -1), store->GetInt("PEARL", -1)};
    }
    void SaveLevel(int level, int pearls) const {
        auto store = engine::KeyValueStore::Open(data + "/save.db");
        store->SetInt("LEVEL", level);
        store->SetInt("CURRENT_LEVEL", level);
        store->SetInt("PEARL", pearls);
    }

    std::string dir, data, script;
};

// ---------------------------------------------------------------------------------------------------------
// One copy a data folder

TEST_F(ProgressRun, SecondCopyIsRefusedAndACopyKilledWithSigkillFreesTheFolderAtOnce) {
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::execl(GAME.c_str(), GAME.c_str(), "--headless", "--seconds", "86400", "--data-dir", data.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The first copy holds the folder once its id is in the lock file.
    const std::string lockFile = data + "/" + engine::FolderLock::FILE_NAME;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadFile(lockFile) != std::to_string(first) + "\n" && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(ReadFile(lockFile), std::to_string(first) + "\n");

    const ToolRun second = Play(1);
    EXPECT_EQ(second.code, 1) << second.out;
    EXPECT_NE(second.out.find("another copy of the game (process " + std::to_string(first) +
                              ") is running on the data folder " + data),
              std::string::npos)
        << second.out;

    ASSERT_EQ(::kill(first, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the first copy had ended before the kill";
    const ToolRun third = Play(1);
    EXPECT_EQ(third.code, 0) << third.out;
    EXPECT_EQ(third.out.find("another copy"), std::string::npos) << third.out;
}

// ---------------------------------------------------------------------------------------------------------
// A reward and the level it completes

// The game ends (quit, or the machine goes down) at a moment between taking the reward and the next
// level's start; started again, it plays the next level, and the level won is never paid again.
TEST_F(ProgressRun, RunEndedBetweenTheRewardAndTheNextLevelKeepsBothAndNeverPaysTwice) {
    for (const double after : {0.05, 1.0, 2.6, 3.95}) {
        SCOPED_TRACE("ended " + std::to_string(after) + " s after the reward");
        SaveLevel(3, 0);
        ToolRun run = Win(REWARD_TAKEN + after);
        ASSERT_EQ(run.code, 0) << run.out;
        const auto [level, pearls] = Saved();
        EXPECT_EQ(level, 4) << "the level won is saved with its reward";
        EXPECT_GE(pearls, 8);
        EXPECT_LE(pearls, 12);

        run = Win(REWARD_TAKEN + after);
        ASSERT_EQ(run.code, 0) << run.out;
        const auto [again, total] = Saved();
        EXPECT_EQ(again, 5);
        EXPECT_GE(total - pearls, 8) << "the second run won level 4, not level 3 again";
        EXPECT_LE(total - pearls, 12);
    }
}

// ---------------------------------------------------------------------------------------------------------
// A save that cannot be written

enum class Unwritable { FullDisk, ReadOnlyDisk, OtherUsersFolder };
struct UnwritableRun {
    const char* name;
    Unwritable kind;
    const char* problem;
};

class UnwritableRunTest : public ProgressRun, public ::testing::WithParamInterface<UnwritableRun> {};

TEST_P(UnwritableRunTest, OpensOnTheSavedLevelPlaysSaysWhyAndNamesTheUnsavedProgressAtExit) {
    std::string why;
    std::unique_ptr<TestMount> mount;
    std::string prefix;
    if (GetParam().kind == Unwritable::FullDisk) {
        mount = TestMount::Tmpfs(data, 1 << 20, why);
        if (!mount) GTEST_SKIP() << why;
    }
    SaveLevel(5, 32);
    ASSERT_EQ(Play(0.1).code, 0);  // a first run leaves the lock file and the game's other files
    switch (GetParam().kind) {
        case Unwritable::FullDisk:
            ASSERT_TRUE(TestMount::FillUp(data));
            break;
        case Unwritable::ReadOnlyDisk:
            mount = TestMount::ReadOnly(data, why);
            if (!mount) GTEST_SKIP() << why;
            break;
        case Unwritable::OtherUsersFolder:
            if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the game as nobody";
            prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
            fs::permissions(data, fs::perms(0755));
            for (const auto& f : fs::directory_iterator(data)) fs::permissions(f.path(), fs::perms(0644));
            break;
    }
    // Dumps while the note shows and after it has gone; the win is taken at 14 s.
    const std::string early = dir + "/early.json", late = dir + "/late.json", end = dir + "/end.json";
    std::ofstream(dir + "/dumps.json") << R"({ "events": [ { "t": 2.0, "dump": ")" + early + R"(" }, )" +
                                              EAT_BOTH + R"(, { "t": 12.0, "dump": ")" + late +
                                              R"(" }, { "t": 14.0, "button": "btnNext" } ] })";
    const ToolRun run =
        RunCommand(prefix + "timeout 120 '" + GAME + "' --headless --seconds 18 --data-dir '" + data +
                   "' --level-file '" + TWO_FISH + "' --script '" + dir + "/dumps.json' --dump '" + end +
                   "' 2>&1 >/dev/null");
    const std::string problem = GetParam().problem;
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("progress cannot be saved: " + problem), std::string::npos) << run.out;
    for (const char* alarming : {"damaged", "corrupt", "integrity", "I/O error"})
        EXPECT_EQ(run.out.find(alarming), std::string::npos) << run.out;

    const json first = json::parse(ReadFile(early), nullptr, false);
    const json last = json::parse(ReadFile(end), nullptr, false);
    ASSERT_TRUE(first.is_object() && last.is_object()) << run.out;
    EXPECT_EQ(first["texts"]["txtLevel"], "Level 5");
    EXPECT_EQ(first["store"]["PEARL"], 32);
    EXPECT_EQ(first["texts"]["saveNotice.text"],
              "Progress can't be saved right now: " + problem + ". Play on from your saved level.");
    EXPECT_FALSE(json::parse(ReadFile(late), nullptr, false)["texts"].contains("saveNotice.text"))
        << "the note shows once, for a few seconds";
    // The win was played and paid in memory, and named at exit as not saved.
    const int pearls = last["store"]["PEARL"];
    EXPECT_EQ(last["store"]["LEVEL"], 6);
    EXPECT_GE(pearls, 32 + 8);
    EXPECT_NE(run.out.find("reefbite: level 6 and " + std::to_string(pearls) +
                           " pearls were not saved: " + problem + " (the save keeps level 5 and 32 pearls)"),
              std::string::npos)
        << run.out;
    mount.reset();
    if (GetParam().kind == Unwritable::FullDisk) return;  // the tmpfs and its save are gone
    EXPECT_EQ(Saved(), std::make_pair(5, 32));
}

INSTANTIATE_TEST_SUITE_P(Disks, UnwritableRunTest,
                         ::testing::Values(UnwritableRun{"FullDisk", Unwritable::FullDisk,
                                                         "the disk is full"},
                                           UnwritableRun{"ReadOnlyDisk", Unwritable::ReadOnlyDisk,
                                                         "the disk is mounted read-only"},
                                           UnwritableRun{"OtherUsersFolder", Unwritable::OtherUsersFolder,
                                                         "this user may not write the save file"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------
// Where progress goes

TEST_F(ProgressRun, DataFolderPathTooLongForTheSaveIsRefusedWithTheReason) {
    std::string longDir = dir;
    while (longDir.size() < 520) longDir += "/" + std::string(60, 'd');
    const ToolRun run = RunCommand("timeout 60 '" + GAME + "' --headless --seconds 1 --data-dir '" + longDir +
                                   "' 2>&1 >/dev/null");
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find("SQLite, which keeps the save, takes file names of at most 512 bytes"),
              std::string::npos)
        << run.out;
    EXPECT_FALSE(fs::exists(longDir)) << "nothing is made for a folder that cannot hold the save";
}

struct HomeCase {
    const char* name;
    std::string env;       // the environment the game starts with (after env -i)
    std::string expected;  // the data folder, relative to the test's folder
    bool said;             // whether the game says where progress goes
};

class DefaultDataFolderTest : public ProgressRun, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(DefaultDataFolderTest, FollowsTheXdgRulesAndSaysWhereProgressGoesWithoutAHome) {
    const HomeCase& c = GetParam();
    fs::create_directories(dir + "/home");
    fs::create_directories(dir + "/work");
    // Without HOME the account's home is next; nobody's (/nonexistent) is not there, so the current
    // folder is the last resort.
    const std::string user =
        c.env.find("HOME=") == std::string::npos ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    if (!user.empty() && ::geteuid() != 0) GTEST_SKIP() << "needs root to run as an account without a home";
    if (!user.empty()) fs::permissions(dir + "/work", fs::perms(0777));
    std::string env = c.env;
    for (std::string::size_type at; (at = env.find("@")) != std::string::npos;) env.replace(at, 1, dir);
    const ToolRun run = RunCommand("cd '" + dir + "/work' && env -i PATH=/usr/bin:/bin " + env + " " + user +
                                   "timeout 60 '" + GAME + "' --headless --seconds 0.2 2>&1 >/dev/null");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(fs::exists(dir + "/" + c.expected + "/save.db")) << run.out;
    EXPECT_EQ(run.out.find("progress is saved in " + dir + "/" + c.expected) != std::string::npos, c.said)
        << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Env, DefaultDataFolderTest,
    ::testing::Values(HomeCase{"XdgDataHome", "HOME=@/home XDG_DATA_HOME=@/xdg", "xdg/reefbite", false},
                      HomeCase{"RelativeXdgDataHomeIsIgnored", "HOME=@/home XDG_DATA_HOME=xdg",
                               "home/.local/share/reefbite", false},
                      HomeCase{"EmptyXdgDataHome", "HOME=@/home XDG_DATA_HOME=", "home/.local/share/reefbite",
                               false},
                      HomeCase{"NoHomeAtAll", "", "work/.reefbite", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reefbite::testing
