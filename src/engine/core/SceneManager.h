#pragma once
// Loaded scenes: the build list, loading (at once or over frames with activation held back),
// the active scene, unloading, objects that survive scene loads and the scene-loaded event.
//
// A scene here is a named group of root objects inside the one object world (engine::Scene). The
// game lists its scenes once, each with the code that builds it:
//
//   SceneManager& sm = engine.scenes();
//   sm.AddToBuild("Loading", [] { ... create the loading screen ... });   // build index 0
//   sm.AddToBuild("Game", [] { ... });                                     // build index 1
//   sm.LoadScene(0);
//   auto op = sm.LoadSceneAsync(1, LoadSceneMode::Additive);
//   op->allowSceneActivation = false;   // progress stops at 0.9 until it is allowed
//   ...                                 // later: op->allowSceneActivation = true; op->isDone()
//   sm.UnloadScene(0);
//
// A scene's objects are created when it activates (their Awake runs then), the activated scene becomes
// the active one, new root objects join the active scene, and the scene-loaded handlers run after the
// scene's objects exist. Unloading destroys the scene's root objects at frame end. Objects moved by
// DontDestroyOnLoad, and objects created while no scene is loaded (the services made at start-up),
// belong to no loaded scene and are never unloaded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

/// A loaded scene as the game sees it. Handle 0 and an empty name: no scene.
struct SceneInfo {
    int handle = 0;
    int buildIndex = -1;
    std::string name;
    bool IsValid() const { return handle > 0; }
};

/// A scene load under way. `progress` climbs to 0.9 while the scene loads and stays there while
/// activation is held back; it is 1 and `isDone()` true once the scene is active.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    LoadSceneMode mode_ = LoadSceneMode::Additive;
    float progress_ = 0;
    bool done_ = false;
    int framesSeen_ = 0;
};

class SceneManager {
public:
    /// The handle of the objects that survive every scene load.
    static constexpr int kDontDestroyOnLoad = 0;

    explicit SceneManager(Scene& world);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// The current engine's scene manager (null without an engine).
    static SceneManager* Current();
    static void SetCurrent(SceneManager* sm);

    /// Appends a scene to the build list; returns its build index.
    int AddToBuild(const std::string& name, std::function<void()> build);
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    /// The build index of the scene with this name, or -1.
    int BuildIndexOf(const std::string& name) const;

    /// Builds and activates the scene now; Single first unloads every other loaded scene. False for an
    /// index outside the build list.
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts loading over the next frames; null for an index outside the build list.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    /// Unloads the loaded scene with this build index: its root objects are destroyed at frame end.
    /// When it was the active scene, the first scene still loaded becomes active. False when none is loaded.
    bool UnloadScene(int buildIndex);

    SceneInfo GetActiveScene() const;
    bool SetActiveScene(int handle);
    /// The loaded scenes in load order.
    const std::vector<SceneInfo>& loadedScenes() const { return loaded_; }
    SceneInfo GetSceneByBuildIndex(int buildIndex) const;

    /// Takes a root object (or the root above it) out of its scene so that no unload removes it.
    void DontDestroyOnLoad(GameObject* object);

    using SceneLoaded = std::function<void(const SceneInfo&, LoadSceneMode)>;
    /// Runs after every scene load, once the scene's objects exist. Returns an id for Remove.
    int AddSceneLoaded(SceneLoaded handler);
    void RemoveSceneLoaded(int id);
    /// A number that differs between scene managers, so a subscriber can tell a new engine's apart.
    long long serial() const { return serial_; }

    /// Advances the loads under way; the engine calls it at the start of every frame.
    void Update();

private:
    struct BuildEntry {
        std::string name;
        std::function<void()> build;
    };
    struct Subscriber {
        int id;
        SceneLoaded fn;
    };
    void Activate(int buildIndex, LoadSceneMode mode);

    Scene& world_;
    std::vector<BuildEntry> build_;
    std::vector<SceneInfo> loaded_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    std::vector<Subscriber> subscribers_;
    int activeHandle_ = kDontDestroyOnLoad;
    int nextHandle_ = 1;
    int nextSubscriber_ = 1;
    long long serial_;
};

}  // namespace engine
