// The command line, one case a row: good values of each kind of argument land in their option, bad
// ones are refused with a message that names the flag and what it wants.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace reefbite {
namespace {

namespace fs = std::filesystem;

// Builds an argv as main would receive it, with a program name in front. The arguments come by
// value because argv needs writable characters that belong to this call.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "reefbite");
    // Collected after the insert, which may move the strings; from here on args is left alone, so
    // the pointers hold until Parse returns.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

struct Good {
    std::vector<std::string> args;
    std::function<void(const CommandLine&)> check;
};

// Several rows sit on the edge of an accepted range, and their refused neighbours are in the test
// of bad values: 86400 seconds passes here, 86400.5 fails there.
TEST(CommandLine, GoodValuesOfEachKindLandInTheirOption) {
    // An existing folder, since the flags that name an output file are refused when its folder is
    // missing.
    const std::string folder = fs::temp_directory_path().string();
    const Good cases[] = {
        {{},
         [](const CommandLine& c) {
             EXPECT_FALSE(c.headless);
             // Negative stands for no --seconds given, as 0 is a value the flag accepts.
             EXPECT_EQ(c.seconds, -1);
             EXPECT_EQ(c.dataDir, CommandLine::DefaultDataDir());
             // An optional, so that no seed can be told from --seed 0, which a row below sets.
             EXPECT_FALSE(c.seed.has_value());
             EXPECT_EQ(c.width, 540);
             EXPECT_EQ(c.height, 960);
             // Empty when the flag is absent, although the flag itself takes normal, survival or
             // gentle.
             EXPECT_EQ(c.mode, "");
             EXPECT_EQ(c.skill, "casual");
         }},
        // Switches
        {{"--headless", "--verbose", "--offline", "--ads-panel", "--home", "--autoplay", "--loading",
          "--remote-debug"},
         [](const CommandLine& c) {
             // All eight switches share one command line, so none may swallow the next argument as
             // its value.
             EXPECT_TRUE(c.headless && c.verbose && c.offline && c.adsPanel && c.home && c.autoplay &&
                         c.loading && c.remoteDebug);
             EXPECT_FALSE(c.help);
         }},
        {{"--help"}, [](const CommandLine& c) { EXPECT_TRUE(c.help); }},
        {{"-h"}, [](const CommandLine& c) { EXPECT_TRUE(c.help); }},
        // Numbers
        {{"--seconds", "0"}, [](const CommandLine& c) { EXPECT_EQ(c.seconds, 0); }},
        {{"--seconds", "2.5"}, [](const CommandLine& c) { EXPECT_EQ(c.seconds, 2.5); }},
        {{"--seconds", "86400"},
         [](const CommandLine& c) { EXPECT_EQ(c.seconds, CommandLine::MAX_SECONDS); }},
        {{"--seed", "0"}, [](const CommandLine& c) { EXPECT_EQ(c.seed, 0u); }},
        {{"--seed", "9223372036854775807"},
         [](const CommandLine& c) { EXPECT_EQ(c.seed, 9223372036854775807ull); }},
        {{"--level", "7"}, [](const CommandLine& c) { EXPECT_EQ(c.level, 7); }},
        {{"--size", "100x4096"},
         [](const CommandLine& c) {
             // Both ends of the range at once: 100 and 4096 pass, while 99 and 4097 are refused in
             // the next test.
             EXPECT_EQ(c.width, 100);
             EXPECT_EQ(c.height, 4096);
         }},
        // Words: the mode is one of three, the skill is read by the bot
        {{"--mode", "gentle"}, [](const CommandLine& c) { EXPECT_EQ(c.mode, "gentle"); }},
        {{"--mode", "survival"}, [](const CommandLine& c) { EXPECT_EQ(c.mode, "survival"); }},
        {{"--skill", "expert"}, [](const CommandLine& c) { EXPECT_EQ(c.skill, "expert"); }},
        // Files and folders
        {{"--data-dir", folder}, [folder](const CommandLine& c) { EXPECT_EQ(c.dataDir, folder); }},
        {{"--data-dir", folder + "/not-yet-made"},
         [folder](const CommandLine& c) { EXPECT_EQ(c.dataDir, folder + "/not-yet-made"); }},
        {{"--level-file", "missing.json", "--script", "s.json"},
         [](const CommandLine& c) {
             // Files to read are opened by the game, which names them when they are missing.
             EXPECT_EQ(c.levelFile, "missing.json");
             EXPECT_EQ(c.script, "s.json");
         }},
        {{"--dump", folder + "/d.json", "--screenshot", folder + "/s.png", "--record-audio",
          folder + "/a.wav", "--gallery", folder + "/g.png"},
         [folder](const CommandLine& c) {
             EXPECT_EQ(c.dump, folder + "/d.json");
             EXPECT_EQ(c.screenshot, folder + "/s.png");
             EXPECT_EQ(c.recordAudio, folder + "/a.wav");
             EXPECT_EQ(c.gallery, folder + "/g.png");
         }},
        // The last of a repeated flag counts
        {{"--level", "3", "--level", "4"}, [](const CommandLine& c) { EXPECT_EQ(c.level, 4); }},
    };
    for (const Good& g : cases) {
        // Names the row in a failure, as the checks in the lambdas report their own line but not
        // the arguments.
        SCOPED_TRACE(::testing::PrintToString(g.args));
        std::string error;
        const auto parsed = Parse(g.args, error);
        // ASSERT rather than EXPECT, because the next line dereferences the result; a refused row
        // therefore ends the test and the rows after it do not run.
        ASSERT_TRUE(parsed.has_value()) << error;
        g.check(*parsed);
    }
}

// The messages are compared in full, so a change of wording in the parser has to be repeated here.
TEST(CommandLine, BadValuesAreRefusedWithTheFlagAndWhatItWants) {
    const fs::path dir = fs::temp_directory_path() / ("reefbite-cmdline-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A plain file put where a folder is wanted: given to --data-dir itself, and used as the
    // parent folder of g.png for --gallery.
    const std::string file = (dir / "a_file").string();
    std::ofstream(file) << "x";
    struct Bad {
        std::vector<std::string> args;
        std::string error;
    };
    // Order matters in two rows. --help before a bare --seed still gives the error, so --help does
    // not end the reading; and the missing folder of --dump yields to the later bad seed.
    const Bad cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"headless"}, "unknown option 'headless'"},
        // A value missing at the end of the line
        {{"--seconds"}, "--seconds needs a value"},
        {{"--mode"}, "--mode needs a value"},
        {{"--skill"}, "--skill needs a value"},
        {{"--dump"}, "--dump needs a value"},
        {{"--help", "--seed"}, "--seed needs a value"},
        // Numbers: finite, in full, in range
        {{"--seconds", "inf"}, "--seconds wants a number of seconds from 0 to 86400, not 'inf'"},
        {{"--seconds", "-1"}, "--seconds wants a number of seconds from 0 to 86400, not '-1'"},
        {{"--seconds", "86400.5"}, "--seconds wants a number of seconds from 0 to 86400, not '86400.5'"},
        {{"--seconds", "3s"}, "--seconds wants a number of seconds from 0 to 86400, not '3s'"},
        {{"--seed", "-3"}, "--seed wants a whole number >= 0, not '-3'"},
        {{"--seed", "1.5"}, "--seed wants a whole number >= 0, not '1.5'"},
        {{"--level", "0x5"}, "--level wants a level number from 0 (the first) to 1000000, not '0x5'"},
        {{"--level", ""}, "--level wants a level number from 0 (the first) to 1000000, not ''"},
        {{"--size", "99x100"}, "--size wants WxH in pixels (100 to 4096), not '99x100'"},
        {{"--size", "100x4097"}, "--size wants WxH in pixels (100 to 4096), not '100x4097'"},
        {{"--size", "540"}, "--size wants WxH in pixels (100 to 4096), not '540'"},
        {{"--size", "540x"}, "--size wants WxH in pixels (100 to 4096), not '540x'"},
        // Words
        {{"--mode", "hard"}, "--mode wants normal, survival or gentle, not 'hard'"},
        {{"--mode", "Normal"}, "--mode wants normal, survival or gentle, not 'Normal'"},
        // Files and folders
        {{"--level-file", ""}, "--level-file wants a file name"},
        {{"--script", ""}, "--script wants a file name"},
        {{"--record-audio", ""}, "--record-audio wants a file name"},
        {{"--data-dir", ""}, "--data-dir wants a directory"},
        {{"--data-dir", file}, "--data-dir wants a directory; " + file + " is a file"},
        {{"--dump", "/nonexistent/d.json"},
         "--dump: cannot write /nonexistent/d.json: the folder /nonexistent does not exist"},
        {{"--screenshot", dir.string()}, "--screenshot: cannot write " + dir.string() + ": it is a folder"},
        {{"--gallery", file + "/g.png"},
         "--gallery: cannot write " + file + "/g.png: " + file + " is not a folder"},
        // Files written at the end are checked once every flag is read: a bad flag later on is said first.
        {{"--dump", "/nonexistent/d.json", "--seed", "x"}, "--seed wants a whole number >= 0, not 'x'"},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(::testing::PrintToString(b.args));
        // Fresh for each row, so a message left from the row before cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(Parse(b.args, error).has_value());
        EXPECT_EQ(error, b.error);
    }
    // Reached even after failures, as the loop uses EXPECT, which does not leave the test.
    fs::remove_all(dir);
}

TEST(CommandLine, TheUsageGivesEachFlagItsArgumentAndHelpInOneColumn) {
    const std::string usage = CommandLine::Usage();
    // rfind from position 0 can match at the very start alone, so this tests for a prefix.
    EXPECT_EQ(usage.rfind("usage: reefbite [options]\n", 0), 0u) << usage;
    // The newlines round each entry pin whole lines. Help text starts after 24 characters:
    // --seconds N with its indent takes 13 and is padded with 11 spaces. --mode with its words
    // takes 31, so its line ends there, and --skill takes 30 and its help follows after three
    // spaces.
    for (const char* line :
         {"\n  --seconds N           headless: run N seconds of frames, then quit\n",
          "\n  --mode normal|survival|gentle\n",
          "\n  --skill novice|casual|expert   how well the bot plays (default casual)\n",
          "\n  --safe-area T,B[,L,R] simulate a phone's covered edges in pixels (notch at the "
          "top,\n                        gesture bar at the bottom): screens keep their "
          "controls clear\n",
          "\n  --help                print this and exit\nreefbite --version      print the "
          "version\n"})
        EXPECT_NE(usage.find(line), std::string::npos) << "missing:" << line << "in:\n" << usage;
}

}  // namespace
}  // namespace reefbite
