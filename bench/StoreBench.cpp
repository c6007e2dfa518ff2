// Cost of the key-value store against a 16.6 ms frame: the frame-end Save() with a few changed keys,
// a cached read, and the open (with its full integrity check) of a store the size of a long-played game.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

/// A fresh folder for one benchmark, removed when it ends.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "storebench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File() const { return dir + "/save.db"; }

private:
    std::string dir;
};

void BM_SaveChangedKeys(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    TempDir tmp;
    auto store = engine::KeyValueStore::Open(tmp.File());
    const int changed = static_cast<int>(state.range(0));
    int n = 0;
    for (auto _ : state) {
        for (int k = 0; k < changed; ++k) store->SetInt("key" + std::to_string(k), ++n);
        store->Save();
    }
    state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(BM_SaveChangedKeys)->Arg(1)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_SaveWithNothingChanged(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    TempDir tmp;
    auto store = engine::KeyValueStore::Open(tmp.File());
    store->SetInt("LEVEL", 1);
    store->Save();
    for (auto _ : state) store->Save();
}
BENCHMARK(BM_SaveWithNothingChanged);

void BM_GetInt(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    TempDir tmp;
    auto store = engine::KeyValueStore::Open(tmp.File());
    for (int k = 0; k < 200; ++k) store->SetInt("FISH_BUY" + std::to_string(k), k);
    const std::string key = "FISH_BUY117";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_GetInt);

void BM_OpenStore(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    TempDir tmp;
    {
        auto store = engine::KeyValueStore::Open(tmp.File());
        for (int k = 0; k < state.range(0); ++k) store->SetInt("level_" + std::to_string(k) + "_win", k);
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::KeyValueStore::Open(tmp.File()));
}
BENCHMARK(BM_OpenStore)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
