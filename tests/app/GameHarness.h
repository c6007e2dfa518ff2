#pragma once
// An in-process game for tests: an engine, an in-memory save store and a game session built for a
// command line (usually a fixture level file), stepped frame by frame as the app's headless loop does.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Network.h"
#include "engine/storage/KeyValueStore.h"
#include "game/play/GameManager.h"

namespace reefbite::testing {

/// The path of a fixture file.
inline std::string Fixture(const std::string& name) {
    return std::string(REEFBITE_FIXTURES) + "/" + name;
}

/// A headless command line playing fixture `levelFile` (empty: the catalogue's level). Without a
/// level number the game opens on the main home, as a plain start does.
inline CommandLine Options(const std::string& levelFile = "", std::optional<int> level = 0) {
    CommandLine o;
    o.headless = true;
    o.seed = 1;
    o.level = level;
    o.home = !level;
    if (!levelFile.empty()) o.levelFile = Fixture(levelFile);
    o.checkLevelFile = false;  // fixtures may leave out what a shipped level needs
    return o;
}

class GameHarness {
public:
    explicit GameHarness(const CommandLine& options, std::unique_ptr<engine::KeyValueStore> kv = nullptr) {
        engine::Debug::logEnabled = false;
        engine::Network::reachable = true;
        store = kv ? std::move(kv) : engine::KeyValueStore::OpenInMemory();
        engine::KeyValueStore::SetCurrent(store.get());
        engine = std::make_unique<engine::Engine>();
        built = session.Build(*engine, options);
    }
    ~GameHarness() {
        engine.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
        engine::Network::reachable = true;
        engine::Debug::logEnabled = true;
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// Runs `frames` frames of `frameSeconds` (1/60 s unless a test plays at another rate), applying
    /// the script before each (scripts count frames of 1/60 s).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            session.BeforeFrame(frame);
            engine->Frame(frameSeconds);
            ++frame;
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / frameSeconds + 0.5)); }
    /// Steps until `done` holds or `maxSeconds` pass; returns whether it held.
    template <class F>
    bool StepUntil(F done, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / frameSeconds); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    nlohmann::json Dump() const { return StateDump::Build(frame); }
    GameManager& gm() const { return *GameManager::instance; }

    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Engine> engine;
    GameSession session;
    bool built = false;
    long long frame = 0;
    float frameSeconds = 1.0f / 60.0f;
};

}  // namespace reefbite::testing
