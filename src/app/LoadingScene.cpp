/*
 * Builds the loading screen and moves its bar while the game scene loads beside it. Build creates
 * the canvas, the bar and the fish templates and wires them into a LoadingScene component. Start
 * places one fish and starts a coroutine, which calls Step until the held scene is let in and
 * done, then unloads this scene. The bar follows accumulated game time and not the loader's
 * progress, which appears only in the read-out.
 */
#include "app/LoadingScene.h"

#include <algorithm>
#include <cstdio>

#include "art/BackgroundArt.h"
#include "data/ShopCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemies/FishBody.h"
#include "services/CanvasScalerUI.h"
#include "ui/FishIcon.h"
#include "ui/HomeUi.h"
#include "ui/HudArt.h"

namespace reefbite {

using engine::GameObject;
using engine::Vec2;

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The fish that may swim along the bar: a few of the shop's friendliest.
constexpr int kLoadingFish[] = {0, 1, 2, 3, 5, 8};
constexpr Vec2 kBarSize{760, 56};

// The lambda captures the fish number by value because the template outlives this call and is
// instantiated later, in Start.
std::shared_ptr<const engine::Template> FishTemplate(int fish) {
    auto t = std::make_shared<engine::Template>("LoadingFish" + std::to_string(fish));
    t->components.push_back([fish](GameObject& g) {
        g.AddComponent<engine::ui::RectTransform>()->SetFixed(HomeUi::CENTER, {170, 170}, {0, 66});
        FishIcon::Graphic(&g, "LoadingFish.body", fish, 170, engine::Color::White(), "move", 0);
    });
    return t;
}

}  // namespace

void LoadingScene::Awake() {
    if (!instance) instance = this;
}

// Only the registered instance clears the pointer, so destroying a second copy leaves the first
// one reachable.
void LoadingScene::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LoadingScene::Start() {
    if (loadingBar) loadBarRect = loadingBar->GetComponent<engine::ui::RectTransform>();
    if (!fishIcon.empty() && fishParent) {
        const int pick = engine::Random::Range(0, static_cast<int>(fishIcon.size()));
        engine::Instantiate(*fishIcon[static_cast<size_t>(pick)], fishParent->gameObject());
    }
    LoadScene(1);
}

// Stops an earlier load first: two coroutines would both advance the shared time and count.
void LoadingScene::LoadScene(int sceneId) {
    StopCoroutine(loadIE_);
    loadIE_ = StartCoroutine(LoadAsync(this, sceneId));
}

engine::Routine LoadingScene::LoadAsync(LoadingScene* self, int sceneId) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) co_return;
    // Additive loading keeps this scene, and the coroutine running in it, alive until the new
    // scene is ready.
    self->operation = scenes->LoadSceneAsync(sceneId, engine::LoadSceneMode::Additive);
    if (!self->operation) co_return;
    if (self->loadingScreen) self->loadingScreen->SetActive(true);
    self->time = 0;
    // Holds the loaded scene back until Step releases it at ACTIVATE_SECONDS, however quickly the
    // load finishes.
    self->operation->allowSceneActivation = false;
    self->count = 0;
    for (;;) {
        if (self->operation->isDone() && self->time >= ACTIVATE_SECONDS) {
            // Scene 0 is the loading scene that owns self, so this comes last and nothing touches
            // self afterwards.
            scenes->UnloadScene(0);
            co_return;
        }
        if (self->Step()) {
            // Step does not run during this wait, so time stands still and the bar visibly
            // hesitates before moving on.
            co_await engine::WaitForSeconds(engine::Random::Range(0.2f, 0.3f));
            co_await engine::NextFrame();
        } else {
            co_await engine::NextFrame();
        }
    }
}

// Advances the bar by one frame and returns true when it has just passed a pause point. Needs a
// non-null operation, which LoadAsync checks before its loop.
bool LoadingScene::Step() {
    const float barValue = loadingBar ? loadingBar->value() : 0;
    if (fishParent && loadBarRect) {
        // The fish's parent is centred on the bar, hence the half width taken off: at value 25 on
        // a 760 wide bar, x is 190 - 380 = -190. The value was read before this step's update, so
        // the fish trails the bar by one step.
        const float width = loadBarRect->sizeDelta.x;
        if (auto* rt = fishParent->gameObject()->GetComponent<engine::ui::RectTransform>())
            rt->SetAnchoredPosition({Clamp01(barValue / 100) * width - 0.5f * width, 0});
    }
    // Game seconds: the bar takes as long on every display (and every headless start looks the same).
    time += engine::Time::Current().deltaTime;
    if (time >= ACTIVATE_SECONDS && !operation->allowSceneActivation) operation->allowSceneActivation = true;
    const float value = Clamp01(time / BAR_SECONDS) * 100;
    if (loadingBar) loadingBar->SetValue(value);
    if (text) {
        const float dt = engine::Time::Current().unscaledDeltaTime;
        char buf[160];
        std::snprintf(buf, sizeof buf, "FPS:%d\r\nProgress: %g\r\nLoad time: %g\r\nActivated: %s",
                      dt > 0 ? static_cast<int>(1.0f / dt) : 0, Clamp01(operation->progress() / 0.91f) * 100,
                      time, operation->allowSceneActivation ? "True" : "False");
        text->SetText(buf);
    }
    // Pause points are in seconds, scaled to the bar's 0 to 100. At most one is used per step, in
    // order, and the count limit keeps the index within 0 to 5. A point at or past BAR_SECONDS
    // clamps to 100, which value cannot exceed, so it never pauses.
    if (count < 6 && value > Clamp01(randomPos[count] / BAR_SECONDS) * 100) {
        ++count;
        return true;
    }
    return false;
}

void LoadingScene::Build() {
    using engine::ui::Image;
    using engine::ui::Slider;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    // The game scene makes the same emptiness test, so whichever scene is built first installs the
    // shop tables.
    if (ShopCatalogue::Current().shopItems.empty()) FishBody::InstallShop();
    HudArt::RegisterIcons();

    GameObject* root = scene->CreateObject("LoadingCanvas");
    root->AddComponent<engine::ui::RectTransform>();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = 20;
    root->AddComponent<CanvasScalerUI>();

    GameObject* screen = HomeUi::Full(root, "loadingScreen");
    // Stays hidden until LoadAsync has a load operation to show progress for.
    screen->SetActive(false);
    HomeUi::Img(HomeUi::Full(screen, "loadingScreen.sea"), BackgroundArt::Build(0, false, {10, 17.8f}), true);
    HomeUi::Label(screen, "loadingScreen.title", "REEFBITE", 190, {1000, 260}, {0, 330},
                  engine::Color::Hex(0xffd34d));
    HomeUi::Label(screen, "loadingScreen.tagline", "Eat the small ones. Grow. Never stop swimming.", 46,
                  {1000, 80}, {0, 170});

    GameObject* bar = HomeUi::Node(screen, "loadingBar", HomeUi::CENTER, kBarSize, {0, -520});
    auto* slider = bar->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 100;
    HomeUi::Picture(bar, "loadingBar.back", HudArt::BarBack(kBarSize), kBarSize);
    // Leaves a rim of 6 units on each side: 748 by 44 inside 760 by 56.
    const Vec2 fillSize{kBarSize.x - 12, kBarSize.y - 12};
    Image* fill = HomeUi::Img(HomeUi::Node(bar, "loadingBar.fill", HomeUi::CENTER, fillSize),
                              HudArt::Bar(fillSize, engine::Color::Hex(0x5ad65a)));
    fill->fillMethod = engine::ui::FillMethod::Horizontal;
    fill->fillAmount = 0;
    // Step only sets the slider; this listener turns its value into the fill, so 50 fills half the
    // bar.
    slider->AddListener([fill, slider](float) { fill->fillAmount = slider->normalizedValue(); });
    HomeUi::Label(screen, "loadingScreen.caption", "Loading...", 50, {600, 80}, {0, -610});
    GameObject* fishParent = HomeUi::Node(bar, "fishParent", HomeUi::CENTER, {10, 10});

    engine::ui::Text* readout = HomeUi::Label(screen, "loadingScreen.text", "", 30, {500, 200}, {-260, 820},
                                              engine::Color::White(), true);
    // The read-out is for developers: only a run with the debug log on shows it.
    readout->gameObject()->SetActive(engine::Debug::logEnabled);

    // The controller sits outside the hidden screen, since it is the one that turns the screen on.
    // Its fields are set below, before Start reads them.
    GameObject* holder = scene->CreateObject("LoadingScene");
    auto* loading = holder->AddComponent<LoadingScene>();
    loading->loadingScreen = screen;
    loading->loadingBar = slider;
    loading->text = readout;
    loading->fishParent = &fishParent->transform();
    for (int fish : kLoadingFish) loading->fishIcon.push_back(FishTemplate(fish));
}

}  // namespace reefbite
