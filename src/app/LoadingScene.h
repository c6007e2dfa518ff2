#pragma once
// The first scene: a loading screen whose bar fills over a fixed 3.1 counted seconds, pausing briefly
// at six points, with a small fish swimming along it, while the game scene loads behind it. The game
// scene becomes active once 3 seconds are counted and the loading scene then unloads itself, so every
// start looks the same however fast the game scene is ready.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace reefbite {

class LoadingScene : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "Loading";
    /// The bar's scale in counted seconds and the count at which the game scene may activate.
    static constexpr float BAR_SECONDS = 3.1f;
    static constexpr float ACTIVATE_SECONDS = 3.0f;

    engine::GameObject* loadingScreen = nullptr;
    engine::ui::Slider* loadingBar = nullptr;  // 0..100
    engine::ui::Text* text = nullptr;          // the debug read-out
    engine::Transform* fishParent = nullptr;
    engine::ui::RectTransform* loadBarRect = nullptr;
    float randomPos[6] = {0.4f, 0.9f, 1.3f, 2.0f, 2.5f, 2.8f};
    std::vector<std::shared_ptr<const engine::Template>> fishIcon;

    /// The loading routine's state (read by tests and the state dump).
    float time = 0;
    int count = 0;
    std::shared_ptr<engine::AsyncOperation> operation;

    static inline LoadingScene* instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Starts the loading routine for another scene.
    void LoadScene(int sceneId);
    /// The scene's content: the screen, the bar, the fish and this component.
    static void Build();

private:
    static engine::Routine LoadAsync(LoadingScene* self, int sceneId);
    /// One step of the routine; returns true when a pause point was passed.
    bool Step();
    engine::RoutineHandle loadIE_{};
};

}  // namespace reefbite
