#pragma once
// Small builders for the ad screens' UI (the house ads and the ad test panel), in the game's UI art:
// elements sized in canvas units of a 1080x1920 portrait canvas that always fits the whole reference
// size on screen, so a landscape window shows the same layout smaller rather than cut off.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextLayout.h"

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace reefbite {

class AdsUi {
public:
    static constexpr engine::Vec2 CENTER{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0}, LEFT{0, 0.5f};
    static constexpr engine::Vec2 TOP_LEFT{0, 1}, TOP_RIGHT{1, 1};
    static constexpr engine::Color INK = engine::Color::Hex(0x2a1d3a);

    /// A root object with a canvas drawn at `sortingOrder`, scaled by a CanvasScalerUI.
    static engine::ui::Canvas* Canvas(engine::Scene& scene, const std::string& name, int sortingOrder,
                                      engine::GameObject* parent = nullptr);

    /// A fixed-size element at `anchor` of its parent, its centre `pos` away from it.
    static engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                                    engine::Vec2 size, engine::Vec2 pos = {});
    /// An element filling its parent.
    static engine::GameObject* Fill(engine::GameObject* parent, const std::string& name);
    /// An element filling what of its parent the notch, the gesture bar and the banner leave free
    /// (`overlays` false: only the device's edges): a screen's controls go under it.
    static engine::GameObject* Clear(engine::GameObject* parent, const std::string& name,
                                     bool overlays = true);
    /// An image on `owner` (a solid rectangle of `color` for an empty mesh).
    static engine::ui::Image* Picture(engine::GameObject* owner, engine::Mesh mesh, bool takesTouches = false,
                                      engine::Color color = engine::Color::White());
    /// A UiArt mesh as its own element.
    static engine::GameObject* Art(engine::GameObject* parent, const std::string& name,
                                   const std::string& artName, engine::Vec2 size, engine::Vec2 pos = {},
                                   engine::Vec2 anchor = CENTER);
    /// A bold label that shrinks to fit its box; `outline` draws a dark rim for busy backgrounds.
    static engine::ui::Text* Label(engine::GameObject* parent, const std::string& name,
                                   const std::string& text, float size, engine::Vec2 box,
                                   engine::Vec2 pos = {}, engine::Color color = engine::Color::White(),
                                   bool outline = true, engine::Vec2 anchor = CENTER,
                                   engine::HAlign align = engine::HAlign::Center);
    /// A candy button (UiArt "button<Tone>") with an optional icon (UiArt name) and caption.
    static engine::ui::Button* Button(engine::GameObject* parent, const std::string& name,
                                      const std::string& artName, engine::Vec2 size, engine::Vec2 pos,
                                      engine::Vec2 anchor, const std::string& icon,
                                      const std::string& caption, float captionSize);
    /// A fish of the game's art playing `animation` (real time, so it moves while the game is paused),
    /// its body `height` canvas units tall; `mirrored` faces it left.
    static engine::GameObject* Fish(engine::GameObject* parent, const std::string& name, int fishIndex,
                                    const std::string& skin, engine::Vec2 size, engine::Vec2 pos,
                                    bool mirrored, const std::string& animation = "move");
    /// Soft bubbles scattered in a `size` box (mesh units = canvas units), seeded so they stay put.
    static engine::Mesh Bubbles(engine::Vec2 size, int count, unsigned seed);
    /// A "Ad" tag: a small yellow pill with the word on it.
    static engine::GameObject* AdTag(engine::GameObject* parent, const std::string& name, float height,
                                     engine::Vec2 pos, engine::Vec2 anchor);
};

}  // namespace reefbite
