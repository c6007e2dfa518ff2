#include "ui/HomeUi.h"

#include <algorithm>

#include "audio/PlaySoundOnClick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace reefbite {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

GameObject* HomeUi::Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
    GameObject* g = parent->scene()->CreateObject(name, parent);
    g->AddComponent<ui::RectTransform>()->SetFixed(anchor, size, pos);
    return g;
}

GameObject* HomeUi::Full(GameObject* parent, const std::string& name) {
    GameObject* g = parent->scene()->CreateObject(name, parent);
    g->AddComponent<ui::RectTransform>()->Stretch();
    return g;
}

ui::Image* HomeUi::Img(GameObject* g, engine::Mesh mesh, bool raycast, engine::Color color) {
    auto* img = g->AddComponent<ui::Image>();
    if (!mesh.empty()) img->SetMesh(std::move(mesh));
    img->raycastTarget = raycast;
    img->color = color;
    return img;
}

GameObject* HomeUi::Picture(GameObject* parent, const std::string& name, engine::Mesh mesh, Vec2 size, Vec2 pos) {
    GameObject* g = Node(parent, name, CENTER, size, pos);
    Img(g, std::move(mesh));
    return g;
}

ui::Text* HomeUi::Label(GameObject* parent, const std::string& name, const std::string& text, float size, Vec2 box,
                        Vec2 pos, engine::Color color, bool outline) {
    GameObject* g = Node(parent, name, CENTER, box, pos);
    auto* t = g->AddComponent<ui::Text>();
    t->text = text;
    t->color = color;
    t->style.fontSize = size;
    t->style.bold = true;
    t->style.autoSize = true;
    t->style.minSize = size * 0.5f;
    t->style.wrap = box.y > size * 1.6f;
    if (outline) {
        t->style.effect = engine::TextEffect::Outline;
        t->style.effectColor = INK.WithAlpha(0.9f);
        t->style.effectSize = 0.1f;
    }
    return t;
}

ui::Button* HomeUi::Btn(GameObject* parent, const std::string& name, HudTone tone, Vec2 size, Vec2 pos, Vec2 anchor,
                        const std::string& icon, const std::string& caption, float captionSize) {
    GameObject* g = Node(parent, name, anchor, size, pos);
    Img(g, HudArt::Button(tone, size), true);
    auto* b = g->AddComponent<ui::Button>();
    g->AddComponent<PlaySoundOnClick>();
    const float lift = size.y * 0.05f;  // the face sits above the base
    const float s = std::min(size.y * 0.6f, 120.0f);
    if (!icon.empty()) {
        const float x = caption.empty() ? 0 : -size.x * 0.5f + s * 0.5f + size.y * 0.22f;
        Picture(g, name + ".icon", HudArt::Icon(icon, s), {s, s}, {x, lift});
    }
    if (!caption.empty()) {
        const float iconW = icon.empty() ? 0 : s + size.y * 0.1f;
        Label(g, name + ".caption", caption, captionSize, {size.x - iconW - 50, size.y * 0.7f}, {iconW * 0.5f, lift});
    }
    return b;
}

}  // namespace reefbite
