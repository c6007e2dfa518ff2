/*
 * Keeps track of which groups of root objects in the one object world are loaded, and switches
 * between them. LoadScene goes straight to Activate, while LoadSceneAsync queues an operation that
 * Update activates in a later frame, so both share the same build, unload and notify steps.
 * Handles link the two sides: the world stamps new roots with the creation handle it was given and
 * later destroys roots by handle. Code that changes activeHandle_ must therefore also call
 * SetCreationHandle.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
SceneManager* gSceneManager = nullptr;
std::atomic<long long> gSerial{1};
// A held-back load reports this much until it may activate.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

SceneManager::SceneManager(Scene& world) : world_(world), serial_(gSerial++) {
    // Loaded scenes get handles from 1 up, so roots created under handle 0 match no unload.
    world_.SetCreationHandle(kDontDestroyOnLoad);
}

SceneManager* SceneManager::Current() {
    return gSceneManager;
}
void SceneManager::SetCurrent(SceneManager* sm) {
    gSceneManager = sm;
}

int SceneManager::AddToBuild(const std::string& name, std::function<void()> build) {
    build_.push_back({name, std::move(build)});
    return static_cast<int>(build_.size()) - 1;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    Activate(buildIndex, mode);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return nullptr;
    }
    // The caller and pending_ share the operation, so the load goes ahead even if the caller drops
    // the result.
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    op->mode_ = mode;
    pending_.push_back(op);
    return op;
}

void SceneManager::Update() {
    if (pending_.empty()) return;
    // Loads activate in the order they were asked for; a held-back load holds back the ones after it.
    std::vector<std::shared_ptr<AsyncOperation>> ops = pending_;
    // Walks a copy because Activate runs game code that may queue another load. Two loads
    // requested together activate one call apart: call one only counts the first, call two
    // activates it and counts the second, call three activates the second.
    for (const auto& op : ops) {
        // The scene's code is its data: it is ready once a frame has passed since the request.
        if (op->framesSeen_++ < 1) return;
        op->progress_ = kLoadedProgress;
        if (!op->allowSceneActivation) return;
        // Leaves the queue before activation, so a nested Update cannot activate it again.
        // Handlers still see progress 0.9 and isDone() false.
        std::erase(pending_, op);
        Activate(op->buildIndex_, op->mode_);
        op->progress_ = 1;
        op->done_ = true;
    }
}

void SceneManager::Activate(int buildIndex, LoadSceneMode mode) {
    // Taken before the new scene is added, so a Single load spares what it has just built, even
    // when the same build index was already loaded.
    std::vector<SceneInfo> others = loaded_;
    const SceneInfo info{nextHandle_++, buildIndex, build_[buildIndex].name};
    loaded_.push_back(info);
    activeHandle_ = info.handle;
    world_.SetCreationHandle(info.handle);
    if (build_[buildIndex].build) build_[buildIndex].build();
    if (mode == LoadSceneMode::Single)
        for (const SceneInfo& s : others) {
            // Runs after the build, which can therefore still move objects out of the old scenes
            // with DontDestroyOnLoad.
            world_.DestroySceneObjects(s.handle);
            std::erase_if(loaded_, [&](const SceneInfo& l) { return l.handle == s.handle; });
        }
    // A copy: a handler may subscribe or unsubscribe.
    const std::vector<Subscriber> subs = subscribers_;
    // A handler removed by an earlier one still runs this time; one added here waits for the next
    // load.
    for (const Subscriber& s : subs)
        if (s.fn) s.fn(info, mode);
}

bool SceneManager::UnloadScene(int buildIndex) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const SceneInfo& s) { return s.buildIndex == buildIndex; });
    if (it == loaded_.end()) return false;
    // Copied out because the erase below invalidates the iterator. If the build index is loaded
    // twice, the instance loaded first goes.
    const int handle = it->handle;
    world_.DestroySceneObjects(handle);
    loaded_.erase(it);
    if (activeHandle_ == handle) {
        // Objects made from now on must not join the scene that is going away.
        activeHandle_ = loaded_.empty() ? kDontDestroyOnLoad : loaded_.front().handle;
        world_.SetCreationHandle(activeHandle_);
    }
    return true;
}

SceneInfo SceneManager::GetActiveScene() const {
    for (const SceneInfo& s : loaded_)
        if (s.handle == activeHandle_) return s;
    return {};
}

// Accepts loaded handles only, so 0 is refused and the active scene stays as it was.
bool SceneManager::SetActiveScene(int handle) {
    for (const SceneInfo& s : loaded_)
        if (s.handle == handle) {
            activeHandle_ = handle;
            world_.SetCreationHandle(handle);
            return true;
        }
    return false;
}

SceneInfo SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const SceneInfo& s : loaded_)
        if (s.buildIndex == buildIndex) return s;
    return {};
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    world_.MoveToScene(root, kDontDestroyOnLoad);
}

int SceneManager::AddSceneLoaded(SceneLoaded handler) {
    const int id = nextSubscriber_++;
    subscribers_.push_back({id, std::move(handler)});
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

}  // namespace engine
