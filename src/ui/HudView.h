#pragma once
// The UI tree of the game scene's controller, built in code: the in-play HUD along the screen's
// edges, the warning banners, the win and lose screens, the settings, no-connection and ad-loading
// dialogs and the transition cover, on a 1080x1920 portrait canvas. Every element that the controller
// names is an object of that name (scripts press buttons by it; tests find objects by it).
//
// Two objects live in the world rather than on the canvas: "indicator", the point on the camera
// zone's edge that the boss's companion moves (the HUD's boss marker follows it on screen), and
// "vision", the darkness of the night levels with its circle of light around the fish.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Canvas;
class FloatingJoystick;
class Image;
class RectTransform;
class Slider;
class Text;
class UIAnimation;
}  // namespace ui
}  // namespace engine

namespace reefbite {

class CanvasScalerUI;

struct HudView {
    /// The night's circle of light around the fish at scale 1 (light scrolls scale it up): clear out
    /// to the first radius, dark from the second, world units.
    static constexpr float NIGHT_CLEAR_RADIUS = 2.2f;
    static constexpr float NIGHT_DARK_RADIUS = 3.4f;
    /// Flying pearls in the scene's pool (PoolingPearls, on "flyingPearls").
    static constexpr int PEARL_POOL = 20;
    /// Bonus bar track width (canvas units): the marker travels ± half of it.
    static constexpr float BONUS_RANGE_WIDTH = 760;
    /// Where the pearl balance sits in play: from the top right corner, under the replay and skip.
    static constexpr engine::Vec2 PEARL_CORNER{1, 1}, PEARL_POS{-170, -222};

    engine::GameObject* root = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    /// Scales the canvas to the screen; also the remote-configuration debug panel's owner.
    CanvasScalerUI* scaler = nullptr;
    // Looked up by name when values are bound and by scripts and tests: found by a string view.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using ByName = std::unordered_map<std::string, T*, NameHash, std::equal_to<>>;
    ByName<engine::GameObject> objects;
    ByName<engine::ui::Button> buttons;
    ByName<engine::ui::Text> texts;

    engine::ui::Slider* hungerBar = nullptr;
    engine::ui::Slider* levelBar = nullptr;
    engine::ui::Image* hungerFill = nullptr;
    engine::ui::Image* levelFill = nullptr;
    engine::ui::Image* bonusBar = nullptr;
    engine::ui::Image* noticeImage = nullptr;
    engine::ui::RectTransform* bonusRange = nullptr;
    engine::ui::RectTransform* dialogNoticeTapFish = nullptr;
    engine::GameObject* targetBonus = nullptr;
    engine::GameObject* targetPearl = nullptr;
    engine::GameObject* dialogCustomLevel = nullptr;
    engine::GameObject* levelLabel = nullptr;  // txtLevel's parent
    engine::GameObject* fishMask = nullptr;
    engine::GameObject* indicator = nullptr;   // world point (see above)
    engine::GameObject* bossMarker = nullptr;  // on the canvas
    engine::GameObject* vision = nullptr;      // world
    engine::GameObject* visionChild = nullptr;
    /// The survival mode's floating stick (switched on only while it steers).
    engine::ui::FloatingJoystick* joystick = nullptr;
    std::vector<engine::GameObject*> bonusPoints;
    std::vector<engine::GameObject*> confetti;
    engine::ui::UIAnimation* warningAnim = nullptr;
    engine::ui::UIAnimation* killBossAnim = nullptr;
    engine::ui::UIAnimation* hungryAnim = nullptr;
    engine::ui::UIAnimation* tutorFreeMoveAnim = nullptr;
    engine::ui::UIAnimation* flashScrenAnim = nullptr;

    /// Builds the tree under `owner` (the controller's object). Every element starts hidden except
    /// the in-play buttons.
    static HudView Build(engine::GameObject& owner);

    engine::GameObject* Find(std::string_view name) const;
    engine::ui::Button* FindButton(std::string_view name) const;
    engine::ui::Text* FindText(std::string_view name) const;
};

}  // namespace reefbite
