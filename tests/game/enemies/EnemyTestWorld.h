#pragma once
// A headless world for the enemy tests: an engine, a play controller and UI controller that sit still
// (the main home "shows", so no level is built), a shop catalogue whose fish all share one small
// skeleton, and makers for enemy fish and spawner lanes.
//
// The test skeleton: one bone, one slot; skins "default", "1", "2", "3"; animations "idle" and "move"
// (1 s), "attack" (0.5 s, event "attack" at 0.25 s), "hit" and "skill" (0.4 s).
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "data/ShopCatalogue.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/enemies/BaseAnimSpine.h"
#include "game/enemies/ChatBubble.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PoolingEnemy.h"
#include "game/play/GameManager.h"
#include "ui/CanvasManager.h"

namespace reefbite::test {

inline std::shared_ptr<engine::SkeletonData> MakeFishSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "test-fish";
    data->bones.push_back({"root"});
    data->slots.push_back({"body", 0, engine::Color::White(), "body"});
    for (const char* skin : {"default", "1", "2", "3"}) data->AddSkin(skin);
    data->events.push_back({"attack"});
    auto anim = [&](const char* name, float duration) {
        auto a = std::make_shared<engine::Animation>();
        a->name = name;
        a->duration = duration;
        data->animations.push_back(a);
        return a;
    };
    anim("idle", 1.0f);
    anim("move", 1.0f);
    anim("attack", 0.5f)->events.push_back({0.25f, &data->events.back()});
    anim("hit", 0.4f);
    anim("skill", 0.4f);
    return data;
}

/// A fish body: the skeleton and its animation wrapper.
inline std::shared_ptr<engine::Template> MakeFishBody(std::shared_ptr<const engine::SkeletonData> data) {
    auto t = std::make_shared<engine::Template>("Fish");
    t->Add<engine::SkeletonAnimation>([data](engine::SkeletonAnimation& s) { s.skeletonData = data; });
    t->Add<BaseAnimSpine>();
    return t;
}

/// An enemy: tag "Enemy", a trigger circle, a "Body" child that the skeleton is built under.
inline std::shared_ptr<engine::Template> MakeEnemyTemplate(int point, float radius = 0.5f) {
    auto body = std::make_shared<engine::Template>("Body");
    auto t = std::make_shared<engine::Template>("Enemy");
    t->tag = "Enemy";
    t->Add<engine::CircleCollider2D>([radius](engine::CircleCollider2D& c) {
        c.radius = radius;
        c.isTrigger = true;
    });
    t->Add<Enemy>([point](Enemy& e) { e.point = point; });
    t->AddChild(body);
    t->links.push_back(
        [](engine::GameObject& root) { root.GetComponent<Enemy>()->body = root.Find("Body"); });
    return t;
}

struct EnemyWorld {
    engine::Engine engine;
    std::shared_ptr<engine::SkeletonData> skeleton = MakeFishSkeleton();
    std::shared_ptr<engine::Template> fishBody = MakeFishBody(skeleton);
    CanvasManager* canvas = nullptr;
    GameManager* gm = nullptr;

    EnemyWorld() : store_(engine::KeyValueStore::OpenInMemory()) {
        engine::KeyValueStore::SetCurrent(store_.get());
        engine::Random::InitState(7);
        auto shop = std::make_shared<ShopCatalogue>();
        shop->shopItems.resize(ShopCatalogue::MAX_FISH);
        for (auto& item : shop->shopItems) item.fish = fishBody;
        ShopCatalogue::SetCurrent(shop);

        // The game scene as the game builds it, opened on the main home so that no level is built.
        CommandLine options;
        options.headless = true;
        options.home = true;
        const bool built = session_.Build(engine, options);
        EXPECT_TRUE(built) << session_.error();
        canvas = CanvasManager::instance;
        gm = GameManager::instance;
        gm->mode = Mode::Move;
        gm->SetPlay(true);
        engine.Step(1);
    }
    ~EnemyWorld() {
        ShopCatalogue::SetCurrent(nullptr);
        engine::KeyValueStore::SetCurrent(nullptr);
    }
    EnemyWorld(const EnemyWorld&) = delete;
    EnemyWorld& operator=(const EnemyWorld&) = delete;

    Enemy* SpawnEnemy(int point, engine::Vec3 at = {}, float radius = 0.5f) {
        engine::GameObject* g = engine::Instantiate(*MakeEnemyTemplate(point, radius), nullptr, at);
        return g->GetComponent<Enemy>();
    }

    void Seconds(double s) { engine.Step(static_cast<int>(s * 60 + 0.5)); }

private:
    std::unique_ptr<engine::KeyValueStore> store_;
    GameSession session_;
};

}  // namespace reefbite::test
