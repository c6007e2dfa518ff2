/*
 * Puts together the UI pieces that the home and shop screens are made of. Nodes, fills, images and
 * labels are passed on to AdsUi, so a change there shows here too. Band, Picture and Btn add
 * layout on top, and Btn hangs its icon and caption under the button's own object, so they move
 * with it.
 */
#include "ui/HomeUi.h"

#include <algorithm>

#include "audio/PlaySoundOnClick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/AdsUi.h"

namespace reefbite {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

GameObject* HomeUi::Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
    return AdsUi::Node(parent, name, anchor, size, pos);
}

GameObject* HomeUi::Full(GameObject* parent, const std::string& name) {
    return AdsUi::Fill(parent, name);
}

GameObject* HomeUi::Clear(GameObject* parent, const std::string& name) {
    return AdsUi::Clear(parent, name);
}

GameObject* HomeUi::Band(GameObject* parent, const std::string& name, float bottom, float top) {
    GameObject* g = Full(parent, name);
    auto* rt = g->GetComponent<ui::RectTransform>();
    // Full stretches with the parent, so the size is a difference from the parent's. With bottom
    // 200 and top 100 in a parent 1000 high, the band is 700 high and its centre moves up 50.
    rt->sizeDelta = {0, -(bottom + top)};
    rt->SetAnchoredPosition({0, (bottom - top) * 0.5f});
    return g;
}

ui::Image* HomeUi::Img(GameObject* g, engine::Mesh mesh, bool raycast, engine::Color color) {
    return AdsUi::Picture(g, std::move(mesh), raycast, color);
}

GameObject* HomeUi::Picture(GameObject* parent, const std::string& name, engine::Mesh mesh, Vec2 size,
                            Vec2 pos) {
    GameObject* g = Node(parent, name, CENTER, size, pos);
    Img(g, std::move(mesh));
    return g;
}

ui::Text* HomeUi::Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                        Vec2 box, Vec2 pos, engine::Color color, bool outline) {
    return AdsUi::Label(parent, name, text, size, box, pos, color, outline, CENTER, engine::HAlign::Center);
}

ui::Button* HomeUi::Btn(GameObject* parent, const std::string& name, HudTone tone, Vec2 size, Vec2 pos,
                        Vec2 anchor, const std::string& icon, const std::string& caption, float captionSize) {
    GameObject* g = Node(parent, name, anchor, size, pos);
    // The face alone takes the touches; icon and caption lie on top of it, and the icon is made
    // with raycast off.
    Img(g, HudArt::Button(tone, size), true);
    auto* b = g->AddComponent<ui::Button>();
    g->AddComponent<PlaySoundOnClick>();
    const float lift = size.y * 0.05f;  // the face sits above the base
    const float s = std::min(size.y * 0.6f, 120.0f);
    if (!icon.empty()) {
        // Without a caption the icon is centred. On a 400 x 100 button with one, s is 60 and x is
        // -148, which leaves 22 units free at the left edge.
        const float x = caption.empty() ? 0 : -size.x * 0.5f + s * 0.5f + size.y * 0.22f;
        Picture(g, name + ".icon", HudArt::Icon(icon, s), {s, s}, {x, lift});
    }
    if (!caption.empty()) {
        // The caption gives up the icon's width and moves right by half of it. On the same 400 x
        // 100 button iconW is 70, so the box is 280 wide and centred at 35, clear of the icon.
        const float iconW = icon.empty() ? 0 : s + size.y * 0.1f;
        Label(g, name + ".caption", caption, captionSize, {size.x - iconW - 50, size.y * 0.7f},
              {iconW * 0.5f, lift});
    }
    return b;
}

}  // namespace reefbite
