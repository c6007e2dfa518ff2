#pragma once
// The main home, the screen between levels: the player's fish (with its hat) as a tappable avatar,
// the level number, the pearl balance, the fish's speech bubble, the play button, the normal and
// survival mode buttons, the shop, the settings and the map chooser over the chosen sea's picture.
// It also frames the shop screen and runs the wave cover that hides every switch between the home
// and a level.
//
// The screens are built under the UI controller's "mainHome", "dialogShop" and "backgroundShop"
// objects; which of them shows is the controller's `mainHome` and `dialogShop` flags. The component
// itself lives on an object that is always active, so its routines outlive the screens they hide.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Mesh.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace reefbite {

class CountDownDaily;
class TutorSurvivalMode;

class MainHomeNotice;

class MainHome : public engine::Component {
public:
    static inline MainHome* instance = nullptr;
    /// The map button opens at this level.
    static constexpr int MAP_LEVEL = 50;

    engine::GameObject* mainHome = nullptr;
    engine::GameObject* waveScreen = nullptr;
    engine::GameObject* avatar = nullptr;
    engine::GameObject* dialogMap = nullptr;
    engine::GameObject* mapLock = nullptr;
    engine::ui::Text* textMainHomeLevel = nullptr;
    /// The day label between the settings and the pearls.
    CountDownDaily* countDownDaily = nullptr;
    /// The survival mode's guide, started when the home opens in normal mode before it has run.
    TutorSurvivalMode* tutorSurvivalMode = nullptr;
    engine::ui::Text* textHomePearl = nullptr;
    engine::ui::Image* mainhomeMap = nullptr;
    /// The home's background by map number, and the background number of each level index.
    std::vector<std::shared_ptr<const engine::Mesh>> mainhomeMaps;
    std::vector<int> levelBackgroundNums;
    /// The fish graphic on the avatar (set by SetAvatar).
    engine::SkeletonGraphic* fishMainhome = nullptr;
    engine::TweenRef avatarScale;
    MainHomeNotice* mainHomeNotice = nullptr;
    engine::ui::Button *btnPlay = nullptr, *btnNormalMode = nullptr, *btnSurviveMode = nullptr,
                       *btnShop = nullptr, *btnMap = nullptr, *btnSettingHome = nullptr, *btnAvatar = nullptr,
                       *btnCloseMap = nullptr;
    /// Gentle play, beside the normal mode's button: the one that turns it on shows while it is off.
    engine::ui::Button *btnGentleHomeOn = nullptr, *btnGentleHomeOff = nullptr;
    /// The map number whose picture the home shows now.
    int shownMap = 0;
    engine::RoutineHandle openMainHomeIE, waveScreenIE;

    void Awake() override;
    void Start() override;
    void Update() override;
    /// The decorative fish that swim across the home's picture.
    void BuildBackgroundFish(engine::GameObject* map);
    void OnDestroy() override;

    /// Opens the home (from a level: an interstitial first) or closes it and builds the saved level,
    /// both behind the wave cover.
    void OpenMainHome(bool isOpen);
    void OpenWaveScreen(bool isOpen);
    void SetMainHomeMap();
    int GetBackgroundNum() const;
    /// Shows the current fish with its hat on the avatar.
    void SetAvatar();
    /// The avatar's bounce on a tap; the fish changes its look when it ends.
    void ScaleUpAvatar();
    void OpenMap(bool isOpen);
    void CheckButtonMode();
    /// Opens the shop on the page shown last (not while the player fish is moving in a level).
    void OpenShop();
    /// Moves the controller's pearl balance to its place in the shop or in play.
    static void PlacePearlPanel(bool inShop);
    void CloseShop();

    /// The level as the home writes it: the number, or "999+" from 1000 on.
    static std::string LevelText(int level);

private:
    engine::Routine openMainHome(bool isOpen);
    engine::Routine openWaveScreen(bool isOpen);
    void Build();
    void BuildMapDialog(engine::GameObject* root);
    void BindButtons();
    void NextSkin();
    void UnlockMap();
};

}  // namespace reefbite
