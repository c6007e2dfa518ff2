#pragma once
// Small building blocks shared by the main home and the shop screens: fixed and stretched UI nodes,
// pictures, outlined labels and candy buttons in the HUD's art, so every screen keeps one style.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "ui/HudArt.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace reefbite {

class HomeUi {
public:
    static constexpr engine::Vec2 CENTER{0.5f, 0.5f};
    static constexpr engine::Vec2 TOP{0.5f, 1};
    static constexpr engine::Vec2 BOTTOM{0.5f, 0};
    static constexpr engine::Vec2 TOP_LEFT{0, 1};
    static constexpr engine::Vec2 TOP_RIGHT{1, 1};
    static constexpr engine::Color INK = engine::Color::Hex(0x2b2340);
    static constexpr engine::Color CREAM_TEXT = engine::Color::Hex(0x5a3d2b);

    /// A fixed-size element anchored at `anchor`.
    static engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                                    engine::Vec2 size, engine::Vec2 pos = {});
    /// An element filling its parent.
    static engine::GameObject* Full(engine::GameObject* parent, const std::string& name);
    /// An element filling what of its parent the notch, the gesture bar and the banner leave free.
    static engine::GameObject* Clear(engine::GameObject* parent, const std::string& name);
    /// A full-width band of its parent from `bottom` above its bottom edge to `top` under its top.
    static engine::GameObject* Band(engine::GameObject* parent, const std::string& name, float bottom,
                                    float top);
    static engine::ui::Image* Img(engine::GameObject* g, engine::Mesh mesh, bool raycast = false,
                                  engine::Color color = engine::Color::White());
    static engine::GameObject* Picture(engine::GameObject* parent, const std::string& name, engine::Mesh mesh,
                                       engine::Vec2 size, engine::Vec2 pos = {});
    /// Bold text, white with a dark outline unless `outline` is false.
    static engine::ui::Text* Label(engine::GameObject* parent, const std::string& name,
                                   const std::string& text, float size, engine::Vec2 box,
                                   engine::Vec2 pos = {}, engine::Color color = engine::Color::White(),
                                   bool outline = true);
    /// A candy button with an optional icon at its left and a caption (the click sound included).
    static engine::ui::Button* Btn(engine::GameObject* parent, const std::string& name, HudTone tone,
                                   engine::Vec2 size, engine::Vec2 pos, engine::Vec2 anchor,
                                   const std::string& icon, const std::string& caption = "",
                                   float captionSize = 54);
};

}  // namespace reefbite
