/*
 * Checks what loading and unloading scenes does to objects, to the active scene and to the order
 * of callbacks. The fixture registers two scenes whose builder functions create named objects, and
 * their Life components and the loaded handler write to one log. Tests load by build index, step
 * the engine so that pending work takes effect, then look objects up by name or compare the log.
 * The last test covers low-memory handlers on an engine of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Engine.h"

using namespace engine;

namespace {

// Notes its Awake and Start in the shared log, so a test sees when a scene's objects come to life.
std::vector<std::string>* gLog = nullptr;
// Both hooks write through gLog without a null check, so a Life object may only wake or start
// between SetUp and TearDown.
class Life : public Component {
public:
    void Awake() override { gLog->push_back(gameObject()->name + ".Awake"); }
    void Start() override { gLog->push_back(gameObject()->name + ".Start"); }
};

class Scenes : public ::testing::Test {
protected:
    // Must stay declared before sm, which is bound to this engine's scene manager during
    // construction.
    Engine engine;
    std::vector<std::string> log;
    SceneManager& sm = engine.scenes();
    int menu = -1, level = -1;

    void SetUp() override {
        gLog = &log;
        // The flag is static and outlives the fixture, so TearDown turns it on again for later
        // tests.
        Debug::logEnabled = false;
        // The builder runs when the scene is loaded, not here, and creates its objects in whatever
        // state the engine is in then.
        menu = sm.AddToBuild("Menu", [this] { Make("menu.root"); });
        level = sm.AddToBuild("Level", [this] {
            GameObject* root = Make("level.root");
            engine.scene().CreateObject("level.child", root);
        });
        // Looks for the scene's root at the moment of the call, so the log entry itself tells
        // whether the objects existed when the handler ran.
        sm.AddSceneLoaded([this](const SceneInfo& s, LoadSceneMode) {
            log.push_back("loaded " + s.name +
                          (engine.scene().Find(s.name == "Menu" ? "menu.root" : "level.root")
                               ? " with its objects"
                               : " empty"));
        });
    }
    void TearDown() override {
        gLog = nullptr;
        Debug::logEnabled = true;
    }
    GameObject* Make(const std::string& name) {
        GameObject* g = engine.scene().CreateObject(name);
        g->AddComponent<Life>();
        return g;
    }
    bool Alive(const std::string& name) { return engine.scene().Find(name) != nullptr; }
};

TEST_F(Scenes, HeldBackLoadStopsAtNineTenthsAndBuildsNothingUntilAllowed) {
    ASSERT_TRUE(sm.LoadScene(menu));
    // Lets the menu's Start run before the log is cleared; otherwise it would show up among the
    // level's entries.
    engine.Step(1);
    log.clear();
    auto op = sm.LoadSceneAsync(level, LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Set before the first step, so the load cannot activate in between.
    op->allowSceneActivation = false;
    engine.Step(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(Alive("level.root"));
    EXPECT_EQ(sm.GetActiveScene().name, "Menu");
    EXPECT_TRUE(log.empty());

    op->allowSceneActivation = true;
    engine.Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    // An additive load makes the new scene the active one as well.
    EXPECT_EQ(sm.GetActiveScene().name, "Level");
    EXPECT_TRUE(Alive("menu.root")) << "an additive load keeps the scenes already loaded";
    // Awake while built, the loaded handlers once the objects exist, Start in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"level.root.Awake", "loaded Level with its objects",
                                             "level.root.Start"}));
}

TEST_F(Scenes, UnloadRemovesOnlyThatScenesObjectsAndHandsOnTheActiveScene) {
    sm.LoadScene(menu);
    GameObject* service = engine.scene().CreateObject("service");
    sm.DontDestroyOnLoad(service);
    // Created while the menu is active, so it starts out as a menu object.
    GameObject* lent = engine.scene().CreateObject("lent");
    sm.LoadScene(level, LoadSceneMode::Additive);
    // A menu object put under a level object now belongs to the level.
    lent->SetParent(engine.scene().Find("level.root"));
    EXPECT_EQ(lent->sceneHandle(), sm.GetActiveScene().handle);

    EXPECT_TRUE(sm.UnloadScene(level));
    EXPECT_FALSE(sm.UnloadScene(level)) << "already unloaded";
    EXPECT_EQ(sm.GetActiveScene().name, "Menu");
    // New objects join the active scene, which after the unload is the menu again.
    GameObject* late = engine.scene().CreateObject("late");
    EXPECT_EQ(late->sceneHandle(), sm.GetActiveScene().handle);
    // Objects of the unloaded scene are removed at the end of a frame, so they are looked up only
    // after this step.
    engine.Step(1);
    for (const char* gone : {"level.root", "level.child", "lent"}) EXPECT_FALSE(Alive(gone)) << gone;
    for (const char* kept : {"menu.root", "service", "late"}) EXPECT_TRUE(Alive(kept)) << kept;
    // The service object survives, but adds no entry to the list of loaded scenes.
    ASSERT_EQ(sm.loadedScenes().size(), 1u);
}

TEST_F(Scenes, SingleLoadReplacesEveryLoadedSceneButKeepsWhatSurvivesLoads) {
    // Belongs to no scene, so the single loads below have no claim on it and it survives them.
    GameObject* early = engine.scene().CreateObject("made before any scene");
    EXPECT_EQ(sm.GetActiveScene().handle, 0) << "no scene is active before the first load";
    sm.LoadScene(menu);
    sm.LoadScene(level);
    engine.Step(1);
    EXPECT_FALSE(Alive("menu.root"));
    EXPECT_TRUE(Alive("level.root"));
    EXPECT_FALSE(early->isDestroyed());
    ASSERT_EQ(sm.loadedScenes().size(), 1u);
    EXPECT_EQ(sm.loadedScenes()[0].name, "Level");
    // Handle 0 stands for no scene: the menu is still registered but no longer loaded.
    EXPECT_EQ(sm.GetSceneByBuildIndex(menu).handle, 0);
}

TEST_F(Scenes, UnknownBuildIndexLoadsNothing) {
    // Two scenes are registered, so 2 is the first index past the end.
    for (int index : {-1, 2, 99}) {
        EXPECT_FALSE(sm.LoadScene(index)) << index;
        EXPECT_EQ(sm.LoadSceneAsync(index), nullptr) << index;
    }
    EXPECT_TRUE(sm.loadedScenes().empty());
    EXPECT_EQ(sm.BuildIndexOf("Level"), level);
    EXPECT_EQ(sm.BuildIndexOf("Nowhere"), -1);
}

TEST(LowMemory, EveryHandlerRunsUntilItUnsubscribes) {
    Engine engine;
    int first = 0, second = 0;
    const int id = engine.AddLowMemoryHandler([&] { ++first; });
    engine.AddLowMemoryHandler([&] { ++second; });
    engine.OnLowMemory();
    // Removal goes by the id from registration and leaves the other handler in place, so the
    // second signal reaches only that one: counts of 1 and 2.
    engine.RemoveLowMemoryHandler(id);
    engine.OnLowMemory();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace
