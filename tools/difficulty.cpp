// difficulty: plays every level of the catalogue with the autoplay bot, several seeds each, in
// parallel game processes, and writes the difficulty report (difficulty.md) and its chart
// (difficulty.png). Findings against the goals (every level won in some seed, a smooth curve, a
// new fish about every three levels) are printed too.
//
//   difficulty [--out DIR] [--seeds N] [--first-seed S] [--jobs N] [--seconds S] [--catalogue FILE] [--shop
//   FILE]
//              [--game BIN] [--lists numbered,loop,survival,gentle] [--skills casual,expert,idle,greedy]
//
// Exit codes: 0 the report was written, 1 a run or the output failed, 2 a bad command line or file.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bot/DifficultyChart.h"
#include "bot/DifficultyReport.h"
#include "bot/Skill.h"
#include "data/ShopCatalogue.h"
#include "engine/json/JsonReader.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/LevelLoader.h"
#include "game/play/LoopLevels.h"

// Measures how hard the levels are by having bots play them in separate game processes and
// gathering the outcomes into one report. In one pass main builds a report row per level and a Job
// per bot and seed, each job holding its row's index. RunAll then runs the jobs in parallel and
// fills in each result or error from the state dump the game wrote. Only after that does main sort
// the results into the rows and write the Markdown, the chart and the findings. A failed run does
// not stop the others; it shows up in the exit code.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using reefbite::bot::DifficultyReport;
using reefbite::bot::LevelGroup;
using reefbite::bot::LevelRow;
using reefbite::bot::RunResult;

void Usage(std::FILE* out) {
    std::fputs(
        "usage: difficulty [options]\n"
        "  --out DIR          where difficulty.md and difficulty.png go (default: docs)\n"
        "  --seeds N          seeds per level and bot (default 20)\n"
        "  --first-seed S     the first of them (default 1): a fresh run takes seeds no tuning used\n"
        "  --skills S         the bots, of casual,novice,expert,idle,greedy; the first gives the main\n"
        "                     columns (default: casual,expert,idle,greedy; greedy plays stay levels only)\n"
        "  --idle-seconds S   time limit of an idle run (default 60)\n"
        "  --baseline-seeds N how many seeds the bots after the first play (default: as --seeds)\n"
        "  --jobs N           game processes at once (default: the number of cores)\n"
        "  --seconds S        time limit of a run (default 300)\n"
        "  --catalogue FILE   the level catalogue (default: assets/levels/catalogue.json)\n"
        "  --shop FILE        the shop's fish table (default: assets/shop/fish.json)\n"
        "  --game BIN         the game binary (default: reefbite beside this tool)\n"
        "  --lists L          which lists to play, of numbered,loop,survival,gentle (gentle: the numbered\n"
        "                     levels in gentle play, by the first bot only; default: all)\n",
        out);
}

/// Prints every problem of a file the tool could not use.
void PrintErrors(const std::vector<engine::JsonError>& errors) {
    for (const engine::JsonError& e : errors) std::fprintf(stderr, "difficulty: %s\n", e.ToString().c_str());
}

/// One game process to run.
struct Job {
    // Arguments particular to this run, which RunAll adds after the ones common to all runs.
    std::vector<std::string> args;
    std::string skill;
    double seconds = 300;
    // An index into the report's rows rather than a pointer, because the rows are still being
    // added while jobs are made and a growing vector moves its elements.
    size_t row = 0;
    RunResult result;
    // Empty means `result` can be used; main skips the result of a job that has text here.
    std::string error;
};

/// Reads the state dump of an autoplay run.
bool ReadDump(const std::string& path, double limit, RunResult& out, std::string& error) {
    std::vector<engine::JsonError> problems;
    std::optional<engine::Json> d;
    {
        engine::JsonReport r(path, problems);
        d = engine::JsonLoadFile(path, r);
    }
    const engine::Json* a = d ? d->Find("autoplay") : nullptr;
    if (!a || !a->is_object()) {
        error = path + ": no state dump with an autoplay report";
        return false;
    }
    // These two readers turn a missing value or one of the wrong type into an empty string or 0,
    // so a sparse dump still gives a usable result.
    auto text = [](const engine::Json* v) { return v && v->is_string() ? v->AsString() : std::string(); };
    auto whole = [](const engine::Json* v) {
        return v && v->is_number_integer() ? static_cast<int>(v->AsInt64()) : 0;
    };
    const std::string outcome = text(a->Find("outcome"));
    out.won = outcome == "won";
    out.lost = outcome == "lost";
    const engine::Json* when = a->Find(out.won ? "wonAt" : "lostAt");
    // A decided run gives the moment it ended, and any other the full limit: a win at 41.5 seconds
    // gives 41.5, while a run still undecided under a limit of 300 gives 300.
    out.seconds = (out.won || out.lost) && when && when->is_number() ? when->AsDouble() : limit;
    out.taps = whole(a->Find("taps"));
    const engine::Json* level = d->Find("level");
    // Pearls count for a won level alone; a loss or an undecided run reports 0.
    out.pearls = out.won && level && level->is_object() ? whole(level->Find("levelPearl")) : 0;
    if (out.lost && level && level->is_object()) out.cause = text(level->Find("loseReason"));
    return true;
}

/// Starts `argv` with its output thrown away; the process id, or 0 when it cannot start.
pid_t Start(std::vector<std::string> argv) {
    // posix_spawn wants pointers to writable characters and a null at the end. They point into
    // `argv`, taken by value, so the strings stay alive through the call.
    std::vector<char*> cargs;
    for (std::string& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions take effect in the child, so this tool's own output and progress lines are
    // untouched.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The program is named by path, with no search of PATH, and the child inherits this process's
    // environment. Failure comes back as the return value, not through errno.
    const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

/// Runs every job, `jobs` at a time, each with a fresh data directory under `scratch`.
void RunAll(std::vector<Job>& all, const std::string& game, const std::string& scratch, int jobs) {
    // Errors from the clean-up calls are collected here and ignored, since removing something that
    // does not exist is normal.
    std::error_code ec;
    fs::create_directories(scratch, ec);
    // Maps each live process to its job's index, so that runs may finish in any order. Its size is
    // the number of slots in use.
    std::map<pid_t, size_t> running;
    size_t next = 0, finished = 0;
    auto path = [&](const char* what, size_t i) {
        return (fs::path(scratch) / (what + std::to_string(i))).string();
    };
    auto start = [&](size_t i) {
        Job& j = all[i];
        // Anything left under these names is cleared first, so the run starts from an empty save
        // and an old dump cannot be taken for its own.
        fs::remove_all(path("data", i), ec);
        fs::remove(path("dump", i), ec);
        std::vector<std::string> argv = {game,
                                         "--headless",
                                         "--autoplay",
                                         "--skill",
                                         j.skill,
                                         "--seconds",
                                         std::to_string(j.seconds),
                                         "--data-dir",
                                         path("data", i),
                                         "--dump",
                                         path("dump", i)};
        argv.insert(argv.end(), j.args.begin(), j.args.end());
        const pid_t pid = Start(argv);
        // A job that could not start counts as finished at once and takes no slot, so the loop
        // does not wait for a process that does not exist.
        if (pid <= 0) {
            j.error = game + ": cannot start the game";
            ++finished;
        } else {
            running[pid] = i;
        }
    };
    while (next < all.size() || !running.empty()) {
        while (next < all.size() && static_cast<int>(running.size()) < jobs) start(next++);
        // With at least one slot to fill, nothing is running here only when the last jobs all
        // failed to start; the outer condition then ends the loop.
        if (running.empty()) continue;
        int status = 0;
        // Waits for whichever child ends first, so a long run holds up its own slot and no other.
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        const auto it = running.find(done);
        if (it == running.end()) continue;
        Job& j = all[it->second];
        // The index is copied out before the erase, which invalidates the iterator.
        const size_t i = it->second;
        running.erase(it);
        // The dump is read only after a normal exit with code 0. The exit code has meaning only if
        // the process exited by itself, so a signal is reported separately.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            j.error = "the game ended with " + (WIFEXITED(status)
                                                    ? "exit code " + std::to_string(WEXITSTATUS(status))
                                                    : std::string("a signal"));
        else
            ReadDump(path("dump", i), j.seconds, j.result, j.error);
        // Removing a run's files as it ends keeps the scratch space to about `jobs` runs' worth
        // instead of the whole batch.
        fs::remove_all(path("data", i), ec);
        fs::remove(path("dump", i), ec);
        if (++finished % 25 == 0 || finished == all.size())
            std::fprintf(stderr, "difficulty: %zu of %zu runs done\n", finished, all.size());
    }
}

/// The first saved level from 54 on that plays loop level `k`.
/// The game's --mode that plays a list.
const char* ModeOf(LevelGroup list) {
    // Numbered and loop levels both play in normal mode; what tells them apart is the level number
    // passed with it.
    switch (list) {
        case LevelGroup::Survival:
            return "survival";
        case LevelGroup::Gentle:
            return "gentle";
        case LevelGroup::Numbered:
        case LevelGroup::Loop:
            break;
    }
    return "normal";
}

// Inverts LoopLevels::LoopIndexFor by search: it tries level numbers upward from MAX_LEVEL to 961
// and returns the first that maps to `k`. If none does, it falls back to MAX_LEVEL plus `k`.
int LoopLevelNumber(int k) {
    using reefbite::LoopLevels;
    for (int level = LoopLevels::MAX_LEVEL; level <= 31 * 31; ++level)
        if (LoopLevels::LoopIndexFor(level) == k) return level;
    return LoopLevels::MAX_LEVEL + k;
}

/// Whether the game accepts --level 0.
bool TakesLevelZero(const std::string& game) {
    const fs::path dir =
        fs::temp_directory_path() / ("reefbite-difficulty-probe-" + std::to_string(getpid()));
    const pid_t pid =
        Start({game, "--headless", "--seconds", "0", "--level", "0", "--home", "--data-dir", dir.string()});
    int status = 0;
    // The checks run left to right, so only a started process is waited for. Waiting for it here
    // also reaps it, which keeps it out of RunAll's wait for any child. Any failure, even a game
    // that cannot start, reads as a no.
    const bool ok =
        pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code ec;
    fs::remove_all(dir, ec);
    return ok;
}

// Accepts a whole number above 0 that takes up the entire string: "20" passes, while "20x", "0",
// "-3" and a number too big for an int fail. `out` may be written even on failure, as with "20x",
// so it counts only when the result is true.
bool ParseCount(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string assets = REEFBITE_SOURCE_ASSETS;
    std::string out = "docs", catalogue = assets + "/levels/catalogue.json",
                shopFile = assets + "/shop/fish.json";
    // The game is looked for beside this tool: started as build/difficulty, it runs build/reefbite
    // unless --game says otherwise.
    std::string game = (fs::path(argv[0]).parent_path() / "reefbite").string();
    std::string lists = "numbered,loop,survival,gentle", skills = "casual,expert,idle,greedy";
    double idleSeconds = 60;
    // A `baselineSeeds` of 0 means as many as `seeds`, and ParseCount refuses 0, so it cannot be
    // typed by hand. The core count may be reported as 0, hence the floor of one job.
    int seeds = 20, baselineSeeds = 0, firstSeed = 1,
        jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double seconds = 300;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        }
        // Apart from help, options come in pairs, so a last argument standing alone has no value
        // and is refused.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "difficulty: %s: a value is required\n", a.c_str());
            Usage(stderr);
            return 2;
        }
        const std::string v = argv[++i];
        // Each numeric option also requires ParseCount to succeed, so a bad number falls through
        // the whole chain to the same error as an unknown option.
        int n = 0;
        if (a == "--out")
            out = v;
        else if (a == "--catalogue")
            catalogue = v;
        else if (a == "--shop")
            shopFile = v;
        else if (a == "--game")
            game = v;
        else if (a == "--lists")
            lists = v;
        else if (a == "--skills")
            skills = v;
        else if (a == "--idle-seconds" && ParseCount(v, n))
            idleSeconds = n;
        else if (a == "--baseline-seeds" && ParseCount(v, n))
            baselineSeeds = n;
        else if (a == "--seeds" && ParseCount(v, n))
            seeds = n;
        else if (a == "--first-seed" && ParseCount(v, n))
            firstSeed = n;
        else if (a == "--jobs" && ParseCount(v, n))
            jobs = n;
        else if (a == "--seconds" && ParseCount(v, n))
            seconds = n;
        else {
            std::fprintf(stderr, "difficulty: %s %s: unknown option or not a whole number above 0\n",
                         a.c_str(), v.c_str());
            Usage(stderr);
            return 2;
        }
    }

    reefbite::LevelCatalogue cat;
    std::vector<engine::JsonError> problems;
    if (!cat.LoadFile(catalogue, problems)) {
        PrintErrors(problems);
        return 2;
    }
    std::vector<std::string> shopErrors;
    const auto fish = reefbite::ShopCatalogue::LoadFishFile(shopFile, shopErrors);
    if (!fish) {
        for (const std::string& e : shopErrors) std::fprintf(stderr, "difficulty: %s\n", e.c_str());
        return 2;
    }
    std::vector<std::string> bots;
    // Splits at commas: "casual,idle" gives "casual" from 0 to 6, then "idle" from 7 to 11, and
    // `at` becomes 12 and ends the loop. Because the test is `<=`, the body runs at least once, so
    // `bots` has a first entry whenever the loop completes.
    for (size_t at = 0; at <= skills.size();) {
        const size_t comma = std::min(skills.find(',', at), skills.size());
        const std::string name = skills.substr(at, comma - at);
        if (!reefbite::bot::ParseSkill(name)) {
            std::fprintf(stderr,
                         "difficulty: --skills: \"%s\" is not one of casual, novice, expert, idle, greedy\n",
                         name.c_str());
            return 2;
        }
        bots.push_back(name);
        at = comma + 1;
    }
    DifficultyReport report;
    report.seeds = seeds;
    report.firstSeed = firstSeed;
    report.skill = bots.front();
    report.timeLimit = seconds;
    // Only items priced in pearls and not free matter to the report, as pearls are what the runs
    // earn.
    for (const reefbite::ShopItemData& f : *fish)
        if (f.currency == reefbite::Currency::Pearl && f.price > 0) report.shop.push_back({f.name, f.price});

    // Every level of the lists asked for, with the game arguments that play it: numbered level i as
    // level i, loop level j as the first level from 54 on that plays it, survival level k in
    // survival. A game that takes no --level 0 plays the first numbered level as level 1.
    const int lowest = TakesLevelZero(game) ? 0 : 1;
    const fs::path levelDir = fs::path(catalogue).parent_path();
    // The entries refer to the catalogue's own vectors, so `cat` must outlive this table. Numbered
    // and gentle share the same files and differ in mode and in which bots play them.
    const struct {
        const std::vector<std::string>& files;
        const char* name;
        LevelGroup list;
    } kLists[] = {{cat.levels, "numbered", LevelGroup::Numbered},
                  {cat.loopLevels, "loop", LevelGroup::Loop},
                  {cat.loopNewLevels, "survival", LevelGroup::Survival},
                  {cat.levels, "gentle", LevelGroup::Gentle}};
    std::vector<Job> all;
    for (const auto& l : kLists) {
        if (lists.find(l.name) == std::string::npos) continue;
        for (size_t i = 0; i < l.files.size(); ++i) {
            LevelRow row;
            row.list = l.list;
            row.index = static_cast<int>(i);
            row.file = l.files[i];
            // A level the game would refuse is still listed (its runs then report the refusal).
            std::vector<engine::JsonError> levelProblems;
            if (const auto level =
                    reefbite::LevelLoader::LoadFile((levelDir / row.file).string(), levelProblems)) {
                row.mode = reefbite::ToString(level->mode);
                row.goal = reefbite::ToString(level->miniMode);
            } else {
                PrintErrors(levelProblems);
            }
            const bool numbered = l.list == LevelGroup::Numbered || l.list == LevelGroup::Gentle;
            // When the game takes no level 0, rows 0 and 1 both go out as level 1 but with their
            // own level files. Survival counts from 1, so its row 0 is level 1.
            const int number = numbered                     ? std::max(lowest, row.index)
                               : l.list == LevelGroup::Loop ? LoopLevelNumber(row.index)
                                                            : row.index + 1;
            // Every bot starts at the same first seed, so shorter baselines overlap the main bot's
            // runs: with 20 seeds, 5 baseline seeds and first seed 101, the main bot plays 101 to
            // 120 and the others 101 to 105.
            for (const std::string& bot : bots)
                for (int k = 0; k < (bot == bots.front() || baselineSeeds == 0 ? seeds : baselineSeeds);
                     ++k) {
                    const int s = firstSeed + k;
                    // Smallest first is a way to play stay levels; idling in survival shows nothing new.
                    if (bot == "greedy" && row.mode.rfind("Stay", 0) != 0) continue;
                    if (bot == "idle" && l.list == LevelGroup::Survival) continue;
                    // Gentle play's curve is the main bot's: the baselines add nothing there.
                    if (l.list == LevelGroup::Gentle && bot != bots.front()) continue;
                    Job j;
                    j.skill = bot;
                    j.seconds = bot == "idle" ? std::min(seconds, idleSeconds) : seconds;
                    // The row is appended after its jobs are made, so the present size is the
                    // index it will get.
                    j.row = report.rows.size();
                    j.args = {
                        "--level", std::to_string(number), "--level-file", (levelDir / row.file).string(),
                        "--seed",  std::to_string(s),      "--mode",       ModeOf(l.list)};
                    all.push_back(std::move(j));
                }
            report.rows.push_back(std::move(row));
        }
    }

    const std::string scratch =
        (fs::temp_directory_path() / ("reefbite-difficulty-" + std::to_string(getpid()))).string();
    RunAll(all, game, scratch, jobs);
    std::error_code ec;
    fs::remove_all(scratch, ec);
    int failed = 0;
    for (Job& j : all) {
        // A failed run adds nothing to its row, so it cannot pass for a loss or a timeout in the
        // figures.
        if (!j.error.empty()) {
            std::fprintf(stderr, "difficulty: level %s, %s\n", report.rows[j.row].Label().c_str(),
                         j.error.c_str());
            ++failed;
            continue;
        }
        LevelRow& row = report.rows[j.row];
        // An endless level has no win of its own, so surviving to the time limit is counted as
        // one. This has to happen before the result is copied into the row.
        if (row.endless() && !j.result.lost) j.result.won = true;  // lasted the whole limit
        (j.skill == report.skill ? row.runs : row.others[j.skill]).push_back(j.result);
    }

    fs::create_directories(out, ec);
    const std::string md = (fs::path(out) / "difficulty.md").string(),
                      png = (fs::path(out) / "difficulty.png").string();
    std::ofstream mdOut(md, std::ios::binary | std::ios::trunc);
    mdOut << report.Markdown();
    // A file that could not be opened leaves the stream failed, so this one check after writing
    // covers that as well.
    if (!mdOut) {
        std::fprintf(stderr, "difficulty: %s: cannot write the report\n", md.c_str());
        return 1;
    }
    std::string error;
    // The Markdown is already on disk by now and stays there if the chart fails.
    if (!reefbite::bot::DifficultyChart::Render(report, png, error)) {
        std::fprintf(stderr, "difficulty: %s: %s\n", png.c_str(), error.c_str());
        return 1;
    }
    for (const std::string& f : report.Findings()) std::printf("%s\n", f.c_str());
    std::printf("difficulty: wrote %s and %s (%zu levels, %d seeds)\n", md.c_str(), png.c_str(),
                report.rows.size(), seeds);
    // The report is written even when some runs failed, and the code still tells a calling script
    // that its figures are incomplete.
    return failed ? 1 : 0;
}
