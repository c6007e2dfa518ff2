// The built game run headless with the ad test panel and a script over a scratch data directory, as a
// tester runs it: what it leaves in analytics.jsonl and attribution.jsonl and what it logs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"
#include "ui/RemoteDebugPanel.h"

namespace reefbite::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Used both as the file to execute and as the first argument the game receives.
const std::string BIN = std::string(REEFBITE_BIN_DIR) + "/reefbite";

// Gives each test a scratch directory and runs the game there as a separate process, so a test
// sees only its exit code, its output and the files it leaves. Saves and config have to be written
// before Run, and the logs read after it.
class AdsPanelRun : public ::testing::Test {
protected:
    // Root of the scratch files. Its "data" folder is what the game gets as data directory; the
    // script, the output and the screen dumps lie beside it.
    fs::path dir;

    void SetUp() override {
        static int n = 0;
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for tests within one program.
        dir = fs::temp_directory_path() /
              ("reefbite-adsrun-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        // Process ids get reused, so a folder left by a run that was cut short is removed;
        // otherwise its save would leak into this test.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The stream is a temporary, closed at the end of the statement, so the text is on file before
    // the game starts.
    void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    /// Saved progress as an earlier session left it.
    void SaveLevel(int level) {
        auto store = engine::KeyValueStore::Open((dir / "data" / "save.db").string());
        ASSERT_TRUE(store);
        store->SetInt("CURRENT_LEVEL", level);
        store->Save();
    }
    /// Runs the game headless for `seconds` with the panel and `script`; returns the exit code. What it
    /// printed is in `output`.
    /// `extra` options follow; `panel` false leaves the panel out (it would take the player's taps).
    int Run(double seconds, const json& script, const std::vector<std::string>& extra = {},
            bool panel = true) {
        Write(dir / "script.json", script.dump());
        std::vector<std::string> args = {BIN,
                                         "--headless",
                                         "--seconds",
                                         std::to_string(seconds),
                                         "--verbose",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--script",
                                         (dir / "script.json").string()};
        if (panel) args.push_back("--ads-panel");
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string log = (dir / "output.txt").string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Truncated on each run, and shared by standard output and standard error, so the
            // output of one Run holds both streams and nothing older.
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            // The pointers lead into the strings of args, which stay alive until the exec, and
            // execv needs the closing null. If the exec fails, _exit ends the child with 127
            // without running the test program's own exit handlers.
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(BIN.c_str(), argv.data());
            ::_exit(127);
        }
        // Waits for the game to end before anything is read, so its files are complete. There is
        // no timeout here; the run length comes from the --seconds argument.
        int status = 0;
        ::waitpid(pid, &status, 0);
        output = ReadAll(dir / "output.txt");
        // A game killed by a signal has no exit code and gives -1, so a check for 0 catches
        // crashes as well.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A missing file reads as an empty string.
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // One JSON value per line. A file that was never written gives an empty list, while a
    // malformed line throws and fails the test.
    std::vector<json> Lines(const std::string& name) {
        std::vector<json> out;
        std::ifstream in(dir / "data" / name);
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    // Returns the index of the first match, or -1, so callers can also look at the line after it.
    // Every line needs an "event" key, since reading a missing key from a const json is not
    // allowed.
    static long Find(const std::vector<json>& lines, const std::string& event) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i]["event"] == event) return static_cast<long>(i);
        return -1;
    }

    // Set by Run and added to failure messages, so a failed check shows what the game printed.
    std::string output;
};

/// The game without the panel, as a player meets it.
class GameRun : public AdsPanelRun {};

TEST_F(GameRun, FirstLevelsTutorialSendsItsBeginAndCompleteOnce) {
    // A first start: level 0 is a tutorial; the bot eats the fish the hand points at, in turn.
    const int code = Run(20, {{"events", json::array()}}, {"--level", "0", "--autoplay"}, false);
    ASSERT_EQ(code, 0) << output;
    const auto analytics = Lines("analytics.jsonl");
    // Keeps only the events that start with "tutorial_", in file order. Comparing the whole list
    // then checks the order and that each was sent once.
    std::vector<std::string> tutorial;
    for (const json& line : analytics)
        if (line["event"].get<std::string>().rfind("tutorial_", 0) == 0) tutorial.push_back(line["event"]);
    EXPECT_EQ(tutorial, (std::vector<std::string>{"tutorial_begin", "tutorial_complete"})) << output;
}

// The script opens the settings and then the panel, dumps the screen at 0.9 s and 4.0 s, asks for
// a fetch at 4.1 s and dumps again at 4.5 s. The run lasts 4.6 s, so the last dump still falls
// within it.
TEST_F(GameRun, RemoteDebugPanelShowsTheValuesAsTheGameReadsThemAndFetchesOnRequest) {
    // Both values differ from what the panel shows at first, "xxx" and "False", so the two dumps
    // cannot be mistaken for each other.
    Write(dir / "data" / "remote_config.json", R"({"isturnonads": true, "cappingtimeinter": 15})");
    auto dump = [&](const std::string& name) { return (dir / name).string(); };
    const json script = {{"events", json::array({{{"t", 0.3}, {"button", "btnSettingHome"}},
                                                 {{"t", 0.6}, {"button", "btnRemoteDebug"}},
                                                 {{"t", 0.9}, {"dump", dump("before.json")}},
                                                 {{"t", 4.0}, {"dump", dump("after.json")}},
                                                 {{"t", 4.1}, {"button", "btnRemoteFetch"}},
                                                 {{"t", 4.5}, {"dump", dump("fetched.json")}}})}};
    ASSERT_EQ(Run(4.6, script, {"--remote-debug"}, false), 0) << output;
    // Uses EXPECT because the lambda returns a value, and a fatal ASSERT works only in functions
    // returning void.
    auto texts = [&](const std::string& name) {
        const json d = json::parse(ReadAll(dir / name));
        EXPECT_TRUE(d["screens"]["remoteDebug"]) << name;
        return d["texts"];
    };
    // Before the first fetch of the run is activated every read gives the panel's own defaults.
    const json before = texts("before.json");
    EXPECT_EQ(before["remoteCappingTimeInter"], "xxx");
    EXPECT_EQ(before["remoteIsTurnOnAds"], "False");
    const json after = texts("after.json");
    EXPECT_EQ(after["remoteCappingTimeInter"], "15");
    EXPECT_EQ(after["remoteIsTurnOnAds"], "True");
    EXPECT_NE(texts("fetched.json")["remoteFetchStatus"].get<std::string>().find("Fetch asked (1)"),
              std::string::npos);
    EXPECT_NE(output.find("Fetching data Now..."), std::string::npos) << "the button fetched: " << output;
}

TEST_F(GameRun, RemoteDebugPanelIsNotOfferedWithoutTheSwitchInAReleaseBuild) {
    if (RemoteDebugPanel::IN_DEBUG_BUILD) GTEST_SKIP() << "debug builds always offer it";
    // The same first steps as in the test above, but without --remote-debug.
    const json script = {{"events", json::array({{{"t", 0.3}, {"button", "btnSettingHome"}},
                                                 {{"t", 0.6}, {"button", "btnRemoteDebug"}},
                                                 {{"t", 0.9}, {"dump", (dir / "d.json").string()}}})}};
    // A press on a button that is not there is logged and does not fail the run, so the exit code
    // is still 0.
    ASSERT_EQ(Run(1, script, {}, false), 0) << output;
    const json d = json::parse(ReadAll(dir / "d.json"));
    // Shows that the first press did open the settings, so the missing panel is not just a script
    // that never got there.
    EXPECT_TRUE(d["screens"]["dialogSetting"]);
    EXPECT_FALSE(d["screens"]["remoteDebug"]);
    EXPECT_NE(output.find("btnRemoteDebug"), std::string::npos) << "the script names a button not on screen";
}

// Pressing at 3.0 s with a 5 s countdown makes the ad closable at about 8.0 s; the close comes at
// 8.5 s and leaves a second for the reward before the run ends at 9.5 s.
TEST_F(AdsPanelRun, RewardedVideoButtonLeavesItsMonetisationLinesAndPays) {
    // Has to come before Run. The same level must return in the event parameters, as the text
    // "12".
    SaveLevel(12);
    // The SDK and the ads are up after a few seconds; the countdown is 5 s; then the player closes.
    const int code = Run(9.5, {{"events", json::array({{{"t", 3.0}, {"button", "SampleAds.VideoReward"}},
                                                       {{"t", 8.5}, {"button", "HouseAd.Close"}}})}});
    ASSERT_EQ(code, 0) << output;

    const auto analytics = Lines("analytics.jsonl");
    const long show = Find(analytics, "monetize_show_video_reward");
    // Fatal, because show is used as an index below; the next check does the same for show + 1.
    ASSERT_GE(show, 0) << output;
    ASSERT_LT(show + 1, static_cast<long>(analytics.size()));
    EXPECT_EQ(analytics[show]["params"], (json{{"location", "test"}}));
    // The two events have to be neighbours: another line written between them would fail the test.
    EXPECT_EQ(analytics[show + 1]["event"], "rewarded_video_show");
    EXPECT_EQ(analytics[show + 1]["params"], (json{{"level", "12"}, {"placement", "test"}}));
    EXPECT_GE(Find(Lines("attribution.jsonl"), "rewarded_video_show"), 0);
    EXPECT_NE(output.find("REWARDSedFinished"), std::string::npos) << output;
}

TEST_F(AdsPanelRun, RemoteSwitchOffAnswersTheRewardedButtonFailedWithoutAnAd) {
    // Must be in the data directory before the start, since the game reads it while running.
    Write(dir / "data" / "remote_config.json", R"({"isturnonads": false})");
    // Pressed once the first fetch has been activated.
    const int code = Run(4, {{"events", json::array({{{"t", 3.0}, {"button", "SampleAds.VideoReward"}}})}});
    ASSERT_EQ(code, 0) << output;
    // Shows that the config had been activated, so the failed answer can be put down to the
    // switch.
    EXPECT_NE(output.find("Remote data loaded and ready"), std::string::npos) << output;
    EXPECT_NE(output.find("REWARDSedFailed"), std::string::npos) << output;
    EXPECT_EQ(output.find("Rewarded ad displayed"), std::string::npos) << output;
    // Find gives -1 for an event that is absent, so a negative result means no such line was
    // written.
    EXPECT_LT(Find(Lines("analytics.jsonl"), "monetize_show_video_reward"), 0);
}

}  // namespace
}  // namespace reefbite::testing
