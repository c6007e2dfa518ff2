/*
 * Assembles ad screen elements from a few nested builders. Node and Fill create the child object
 * and its rectangle, Picture and Label put a mesh or text on one, and Art, Button and AdTag
 * combine these into finished pieces. Positions are relative to the chosen anchor with y pointing
 * up, and sizes inside a piece are fractions of its own height or width, so it keeps its
 * proportions at other sizes.
 */
#include "services/ads/AdsUi.h"

#include <algorithm>
#include <random>

#include "art/FishArt.h"
#include "art/UiArt.h"
#include "engine/art/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "services/CanvasScalerUI.h"

namespace reefbite {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

ui::Canvas* AdsUi::Canvas(engine::Scene& scene, const std::string& name, int sortingOrder,
                          GameObject* parent) {
    GameObject* root = scene.CreateObject(name, parent);
    root->AddComponent<ui::RectTransform>();
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Added after the Canvas because the scaler's Awake runs on attach and looks for a Canvas on
    // the same object. In the other order it would find none, and the match would stay unset until
    // the screen size changed.
    root->AddComponent<CanvasScalerUI>();
    return canvas;
}

GameObject* AdsUi::Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
    GameObject* g = parent->scene()->CreateObject(name, parent);
    g->AddComponent<ui::RectTransform>()->SetFixed(anchor, size, pos);
    return g;
}

GameObject* AdsUi::Fill(GameObject* parent, const std::string& name) {
    GameObject* g = parent->scene()->CreateObject(name, parent);
    g->AddComponent<ui::RectTransform>()->Stretch();
    return g;
}

GameObject* AdsUi::Clear(GameObject* parent, const std::string& name, bool overlays) {
    GameObject* g = Fill(parent, name);
    g->GetComponent<ui::RectTransform>()->safeArea = overlays ? ui::SafeArea::Clear : ui::SafeArea::Device;
    return g;
}

ui::Image* AdsUi::Picture(GameObject* owner, engine::Mesh mesh, bool takesTouches, Color color) {
    auto* img = owner->AddComponent<ui::Image>();
    if (!mesh.empty()) img->SetMesh(std::move(mesh));
    img->raycastTarget = takesTouches;
    img->color = color;
    return img;
}

GameObject* AdsUi::Art(GameObject* parent, const std::string& name, const std::string& artName, Vec2 size,
                       Vec2 pos, Vec2 anchor) {
    GameObject* g = Node(parent, name, anchor, size, pos);
    Picture(g, UiArt::Mesh(artName, size));
    return g;
}

ui::Text* AdsUi::Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                       Vec2 box, Vec2 pos, Color color, bool outline, Vec2 anchor, engine::HAlign align) {
    GameObject* g = Node(parent, name, anchor, box, pos);
    auto* t = g->AddComponent<ui::Text>();
    t->text = text;
    t->color = color;
    t->style.fontSize = size;
    t->style.bold = true;
    t->style.autoSize = true;
    t->style.minSize = size * 0.5f;
    // Wrapping needs a box more than 1.6 font sizes high. At size 40 a box 60 high keeps the text
    // on one line that can shrink to 20, while a box 100 high lets it wrap.
    t->style.wrap = box.y > size * 1.6f;
    t->style.hAlign = align;
    if (outline) {
        t->style.effect = engine::TextEffect::Outline;
        t->style.effectColor = INK.WithAlpha(0.9f);
        t->style.effectSize = 0.1f;
    }
    return t;
}

ui::Button* AdsUi::Button(GameObject* parent, const std::string& name, const std::string& artName, Vec2 size,
                          Vec2 pos, Vec2 anchor, const std::string& icon, const std::string& caption,
                          float captionSize) {
    GameObject* g = Node(parent, name, anchor, size, pos);
    // The face takes touches so the button can be hit, while the icon, made through Art, leaves
    // them off.
    Picture(g, UiArt::Mesh(artName, size), true);
    auto* button = g->AddComponent<ui::Button>();
    const float lift = size.y * 0.05f;  // the face sits above the darker base
    const float iconSize = std::min(size.y * 0.58f, 120.0f);
    // Width kept free for the icon at the left. A 400x120 button with icon and caption gets a 69.6
    // icon centred at x -135.2 and an iconW of 84; the caption box is then 268 wide and centred at
    // 42, spanning -92 to 176, clear of the icon. Without an icon this is 0 and the caption is
    // centred, and without a caption the icon is.
    const float iconW = icon.empty() ? 0 : iconSize + size.y * 0.12f;
    if (!icon.empty()) {
        const float x = caption.empty() ? 0 : -size.x * 0.5f + iconSize * 0.5f + size.y * 0.25f;
        Art(g, name + ".icon", icon, {iconSize, iconSize}, {x, lift});
    }
    if (!caption.empty()) {
        // One line that shrinks to fit: a caption never breaks in the middle of a button.
        ui::Text* t = Label(g, name + ".caption", caption, captionSize,
                            {size.x - iconW - size.y * 0.4f, size.y * 0.7f}, {iconW * 0.5f, lift});
        // Label may have turned wrapping on: a size 40 caption on a 120 high button has a box 84
        // high, above the limit of 64.
        t->style.wrap = false;
    }
    return button;
}

GameObject* AdsUi::Fish(GameObject* parent, const std::string& name, int fishIndex, const std::string& skin,
                        Vec2 size, Vec2 pos, bool mirrored, const std::string& animation) {
    GameObject* g = Node(parent, name, CENTER, size, pos);
    if (mirrored) g->transform().SetLocalScale({-1, 1, 1});
    auto* fish = g->AddComponent<engine::SkeletonGraphic>();
    fish->skeletonData = FishArt::Skeleton(fishIndex);
    fish->initialSkinName = skin;
    fish->startingAnimation = animation;
    fish->unscaledTime = true;
    fish->fitSize = 2.0f;
    // Called last, once the skeleton, skin and animation it starts from are set.
    fish->Initialize();
    return g;
}

engine::Mesh AdsUi::Bubbles(Vec2 size, int count, unsigned seed) {
    engine::Mesh mesh;
    engine::art::Canvas c(mesh, 1.5f);
    std::mt19937 rng(seed);
    // mt19937's raw numbers are the same from every standard library; its distributions are not.
    const auto range = [&rng](float a, float b) {
        // Dropping 8 of the 32 bits leaves 24, which a float holds exactly, and dividing by 2^24
        // gives a fraction from 0 to just under 1. A raw value of 2^31 gives 0.5, so range(8, 30)
        // returns 19.
        return a + (b - a) * static_cast<float>(rng() >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
        // Braces guarantee that x is drawn before y; ordinary call arguments have no fixed order,
        // and the pattern could then differ between compilers. Centres stay inside the box, but a
        // ring near the edge can reach past it.
        const Vec2 p{range(-size.x * 0.5f, size.x * 0.5f), range(-size.y * 0.5f, size.y * 0.5f)};
        const float radius = range(8, 30);
        // The line is 18% of the radius but at least 2 units: a radius of 30 gives 5.4, and one of
        // 8 would give 1.44 and is raised to 2.
        c.Ring(p, {radius, radius}, std::max(2.0f, radius * 0.18f),
               engine::art::Paint::Solid(Color::White().WithAlpha(0.55f)));
        c.Glow(p + Vec2{-radius * 0.35f, radius * 0.35f}, {radius * 0.3f, radius * 0.3f},
               Color::White().WithAlpha(0.7f));
    }
    return mesh;
}

GameObject* AdsUi::AdTag(GameObject* parent, const std::string& name, float height, Vec2 pos, Vec2 anchor) {
    const Vec2 size{height * 1.7f, height};
    GameObject* tag = Node(parent, name, anchor, size, pos);
    engine::Mesh mesh;
    engine::art::Canvas c(mesh, 1.0f);
    // The body is 4 units smaller than the tag each way, leaving 2 on every side for the rim. A
    // height of 40 makes a 68x40 tag with a 64x36 body, corners of 12 and a rim of 2.4.
    c.Fill(engine::art::Paths::RoundedRect({{0, 0}, size - Vec2{4, 4}}, height * 0.3f),
           engine::art::Paint::Solid(Color::Hex(0xffc21a)), {INK, std::max(2.0f, height * 0.06f), 2});
    Picture(tag, std::move(mesh));
    Label(tag, name + ".text", "Ad", height * 0.62f, size * 0.9f, {0, -height * 0.02f}, INK, false);
    return tag;
}

}  // namespace reefbite
