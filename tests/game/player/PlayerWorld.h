#pragma once
// A headless game with one fixture level, for the player fish tests: the engine, an in-memory store,
// the camera, the display, audio, saved progress, the catalogue and the play controller, built the
// way the game scene is, with the level file played in place of the catalogue's levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "audio/MusicsManager.h"
#include "data/DataGame.h"
#include "data/ShopCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/FishBody.h"
#include "game/play/GameManager.h"
#include "game/play/LevelBuilder.h"
#include "game/play/LevelLoader.h"
#include "game/play/Pooling.h"
#include "game/player/PlayerController.h"
#include "ui/CanvasManager.h"

namespace reefbite::testing {

inline std::string Fixture(const std::string& name) {
    return std::string(REEFBITE_FIXTURES) + "/" + name;
}

inline LevelData LoadFixture(const std::string& name) {
    std::vector<LevelError> errors;
    std::optional<LevelData> data = LevelLoader::LoadFile(Fixture(name), errors);
    EXPECT_TRUE(data.has_value()) << FormatErrors(errors);
    return data ? *data : LevelData{};
}

class PlayerWorld {
public:
    /// Builds the game scene as the game does and plays `level` as saved level 0, in `gameMode`.
    /// `trails` names the catalogue's trails (none unless given, so the fish draws no trail).
    explicit PlayerWorld(const LevelData& level, GameMode gameMode = GameMode::Normal,
                         std::vector<std::string> trails = {})
        : store_(engine::KeyValueStore::OpenInMemory()) {
        engine::Debug::logEnabled = false;
        engine::KeyValueStore::SetCurrent(store_.get());
        engine::Network::reachable = true;
        CommandLine options;
        options.headless = true;
        options.level = 0;
        options.mode = gameMode == GameMode::Testing ? "survival" : "normal";
        const bool built = session_.Build(engine, options, level);
        EXPECT_TRUE(built) << session_.error();
        canvas = CanvasManager::instance;
        data = DataGame::instance;
        pooling = Pooling::instance;
        game = GameManager::instance;
        if (pooling) pooling->catalogue.trails = std::move(trails);
        engine.Step(1);  // Start builds the level
    }
    ~PlayerWorld() {
        engine::Network::reachable = true;
        engine::KeyValueStore::SetCurrent(nullptr);
        engine::Debug::logEnabled = true;
    }
    PlayerWorld(const PlayerWorld&) = delete;
    PlayerWorld& operator=(const PlayerWorld&) = delete;

    using GameObject = engine::GameObject;

    PlayerController* player() const { return PlayerController::instance; }

    /// The placed fish built from the entity with this id.
    Enemy* Fish(const std::string& id) const {
        if (!game->level) return nullptr;
        for (Enemy* e : game->level->GetComponentsInChildren<Enemy>(true))
            if (auto* entity = e->GetComponent<LevelEntity>(); entity && entity->id == id) return e;
        return nullptr;
    }

    void Seconds(float s) { engine.Step(static_cast<int>(s * 60.0f + 0.5f)); }
    /// Runs until the opening camera move has handed control to the player.
    void WaitForPlay() {
        for (int i = 0; i < 600 && !(game->isPlay() && !player()->isStop); ++i) engine.Step(1);
    }

    engine::Vec2 ScreenOf(engine::Vec2 world) const {
        return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }
    /// A finger pressed on a world point for one frame, then lifted.
    void Tap(engine::Vec2 world) {
        engine::Input::FeedPress(ScreenOf(world));
        engine.Step(1);
        engine::Input::FeedRelease();
        engine.Step(1);
    }
    void TapFish(const std::string& id) { Tap(Fish(id)->transform().position().xy()); }

    engine::Engine engine;
    CanvasManager* canvas = nullptr;
    DataGame* data = nullptr;
    Pooling* pooling = nullptr;
    GameManager* game = nullptr;

private:
    std::unique_ptr<engine::KeyValueStore> store_;
    GameSession session_;
};

}  // namespace reefbite::testing
