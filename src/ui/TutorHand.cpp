#include "ui/TutorHand.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/HomeUi.h"
#include "ui/HudArt.h"

namespace reefbite {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Running tweens are killed first, or they would overwrite the scale set here. PressLoop relies on
// this start: it shrinks to 0.75 of the current scale, so a hand left at 0.75 by a stopped loop
// would go down to 0.5625.
void TutorHand::Reset(GameObject* hand, GameObject* handClick, Vec3 oriScale) {
    if (!hand) return;
    engine::DOKill(hand->transform());
    hand->transform().SetLocalScale(oriScale);
    hand->SetActive(true);
    if (handClick) handClick->SetActive(false);
}

engine::Routine TutorHand::PressLoop(GameObject* hand, GameObject* handClick, Vec3 oriScale,
                                     float releasePause) {
    if (!hand) co_return;
    engine::Transform& t = hand->transform();
    // Held as a Ref because the tween's callback and the code after each wait run later, when the
    // mark may be gone. The hand is used through a plain reference and must outlive the loop.
    const engine::Ref<GameObject> click = handClick ? handClick->ref() : engine::Ref<GameObject>{};
    for (;;) {
        engine::DOScale(t, 0.75f * t.localScale().x, 0.3f).SetEase(engine::Ease::Linear).OnComplete([click] {
            if (GameObject* c = click.get()) c->SetActive(true);
        });
        // The wait covers the 0.3 s shrink and 0.5 s with the mark showing. With a release pause
        // of 1.5 s a whole cycle takes 0.3 + 0.5 + 0.3 + 1.5 = 2.6 s.
        co_await engine::WaitForSeconds(0.3 + 0.5);
        if (GameObject* c = click.get()) c->SetActive(false);
        engine::DOScale(t, oriScale, 0.3f).SetEase(engine::Ease::Linear);
        co_await engine::WaitForSeconds(0.3 + releasePause);
    }
}

// Each of the 72 directions gets three vertices: transparent at `radius`, dark at `radius + soft`,
// dark at `outer`. Blending between the first two makes the soft rim, and nothing is drawn inside
// `radius`. `outer` should exceed `radius + soft`, or the outer ring folds back over the rim.
engine::Mesh TutorHand::Spotlight(float radius, float outer, float soft, Color dark) {
    engine::Mesh m;
    constexpr int kSegments = 72;
    const engine::Color32 solid(dark);
    const engine::Color32 clear(Color(dark.r, dark.g, dark.b, 0));
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kSegments;
        const Vec2 d{std::cos(a), std::sin(a)};
        m.vertices.push_back({d * radius, clear, {}});
        m.vertices.push_back({d * (radius + soft), solid, {}});
        m.vertices.push_back({d * outer, solid, {}});
    }
    for (int i = 0; i < kSegments; ++i) {
        // Segment i owns vertices 3i to 3i+2. The modulo joins the last segment to the first: for
        // i = 71, a is 213 and b is 0. Each ring adds two triangles between neighbouring
        // directions.
        const uint32_t a = static_cast<uint32_t>(i * 3), b = static_cast<uint32_t>(((i + 1) % kSegments) * 3);
        for (uint32_t ring = 0; ring < 2; ++ring)
            m.indices.insert(m.indices.end(),
                             {a + ring, b + ring, b + ring + 1, a + ring, b + ring + 1, a + ring + 1});
    }
    return m;
}

namespace {
// The spotlight's opening at scale 1 and the dark disc around it, so large that squeezed onto a wide,
// low button it still covers a tall screen.
constexpr float kHoleRadius = 360;
constexpr float kDarkRadius = 20000;
}  // namespace

SpotlightParts TutorHand::BuildSpotlight(GameObject* home, const std::string& name) {
    SpotlightParts s;
    s.panel = HomeUi::Full(home, name);
    s.panel->SetActive(false);
    // The picture is drawn at its own size: the node is as large as the dark disc.
    s.mask = HomeUi::Node(s.panel, name + ".mask", HomeUi::CENTER, {2 * kDarkRadius, 2 * kDarkRadius});
    // The dark part takes every tap; the button over the control moves the guide on.
    HomeUi::Img(s.mask, Spotlight(kHoleRadius, kDarkRadius, 60, Color(0.02f, 0.05f, 0.12f, 0.72f)), true);
    GameObject* hole = HomeUi::Node(s.panel, name + ".btnMask", HomeUi::CENTER, {1, 1});
    HomeUi::Img(hole, {}, true, Color(1, 1, 1, 0));
    s.btnMask = hole->AddComponent<engine::ui::Button>();
    s.btnMask->pressedScale = 1;
    s.hand = BuildHand(s.panel, (name + ".hand").c_str(), &s.handClick);
    s.hand->SetActive(false);
    return s;
}

Vec2 TutorHand::RingScale(Vec2 size, Vec2 fill) {
    // An ellipse through the corners of a box has half-axes of the box's half-size times sqrt(2).
    constexpr float kThroughCorners = 0.70710678f;
    return {std::max(1.0f, size.x * kThroughCorners * fill.x) / kHoleRadius,
            std::max(1.0f, size.y * kThroughCorners * fill.y) / kHoleRadius};
}

engine::Routine TutorHand::ShowSpotlight(SpotlightParts s, Vec3 oriScale, float seconds) {
    if (s.hand) s.hand->SetActive(false);
    co_await engine::WaitForSeconds(seconds);
    Reset(s.hand, s.handClick, oriScale);
    engine::Routine press = PressLoop(s.hand, s.handClick, oriScale, seconds);
    co_await press;
}

GameObject* TutorHand::BuildHand(GameObject* parent, const char* name, GameObject** handClick) {
    GameObject* hand = HomeUi::Node(parent, name, HomeUi::CENTER, {170, 170});
    // The click ring sits under the fingertip (the hand's top left), drawn first so the hand covers it.
    GameObject* click =
        HomeUi::Picture(hand, std::string(name) + ".click",
                        HudArt::Frame({120, 120}, Color(1, 1, 1, 0.9f), 10), {120, 120}, {-40, 50});
    click->SetActive(false);
    HomeUi::Picture(hand, std::string(name) + ".icon", HudArt::Icon("hand", 170), {170, 170});
    // The click mark is handed back separately because PressLoop and Reset switch it on and off
    // apart from the hand.
    if (handClick) *handClick = click;
    return hand;
}

}  // namespace reefbite
