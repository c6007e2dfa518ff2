// Whole frames of the real game while another process holds the save's write lock for 20 s (a backup
// tool, a second program reading the file): every frame changes a key, so every frame's save is tried
// and refused. Goal: no frame over 20 ms, and a save that never blocks a frame for more than about a
// millisecond. Reports the longest frame and the longest save in milliseconds, with the frames whose
// save was refused, which shows that the lock was really held throughout (frames = refused_saves), and
// the one save after the lock went, which shows that the changes were then written.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// A child process that holds `path`'s write lock until it is killed; its pid, once the lock is held.
pid_t HoldWriteLock(const std::string& path) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        const char held =
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 'n';
    if (child < 0 || ::read(ready[0], &held, 1) != 1 || held != 'y') {
        if (child > 0) ::kill(child, SIGKILL);
        ::close(ready[0]);
        return -1;
    }
    ::close(ready[0]);
    return child;
}

void BM_FramesWhileAnotherProcessHoldsTheSaveLock(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    std::string pattern = (fs::temp_directory_path() / "lockbench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = pattern + "/save.db";
    const double holdSeconds = static_cast<double>(state.range(0));
    auto store = engine::KeyValueStore::Open(path);
    engine::KeyValueStore::SetCurrent(store.get());
    {
        reefbite::CommandLine options;
        options.headless = true;
        options.seed = 11;
        options.level = 1;
        engine::HeadlessBackend backend;
        engine::BackendConfig config;
        config.headless = true;
        backend.Init(config);
        auto eng = std::make_unique<engine::Engine>();
        std::vector<double> saveMs;
        eng->AddFrameEndHook([&] {
            const auto t0 = Clock::now();
            store->Save();
            saveMs.push_back(Ms(Clock::now() - t0));
        });
        reefbite::GameSession session;
        if (!session.Build(*eng, options)) {
            state.SkipWithError(session.error().c_str());
            engine::KeyValueStore::SetCurrent(nullptr);
            return;
        }
        long long f = 0;
        for (; f < 120; ++f) {
            session.BeforeFrame(f);
            eng->Frame(1.0f / 60.0f);
        }
        for (auto _ : state) {
            const pid_t holder = HoldWriteLock(path);
            if (holder < 0) {
                state.SkipWithError("could not take the save's write lock in another process");
                break;
            }
            std::vector<double> frameMs;
            saveMs.clear();
            int refused = 0;
            const auto until = Clock::now() + std::chrono::duration<double>(holdSeconds);
            while (Clock::now() < until) {
                const auto t0 = Clock::now();
                store->SetInt("bench_frame", static_cast<int>(f));  // something to save every frame
                session.BeforeFrame(f++);
                eng->Frame(1.0f / 60.0f);
                frameMs.push_back(Ms(Clock::now() - t0));
                refused += store->saveProblem().empty() ? 0 : 1;
            }
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
            store->Save();
            state.counters["frames"] = static_cast<double>(frameMs.size());
            state.counters["refused_saves"] = refused;
            state.counters["saved_after"] = store->HasPendingChanges() ? 0 : 1;
            state.counters["max_frame_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
            state.counters["max_save_ms"] = *std::max_element(saveMs.begin(), saveMs.end());
            bench::ReportFrameTimes(state, frameMs, "frame_");
            bench::ReportFrameTimes(state, saveMs, "save_");
        }
        session.Finish();
        eng.reset();
    }
    engine::KeyValueStore::SetCurrent(nullptr);
    store.reset();
    std::error_code ec;
    fs::remove_all(pattern, ec);
}
BENCHMARK(BM_FramesWhileAnotherProcessHoldsTheSaveLock)
    ->ArgName("seconds")
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
