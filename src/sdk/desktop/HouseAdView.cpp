/*
 * Draws the house ads as coloured rectangles and handles their input. Present() accepts one
 * full-screen ad at a time, Update() pays its reward and watches for a press on the cross, and
 * PressClose() ends it, also when reached through the named UI button. Draw() rebuilds a single
 * mesh from the current state on each call; later shapes are added on top of earlier ones, so the
 * order of the calls there is the painting order.
 */
#include "sdk/desktop/HouseAdView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/render/Screen.h"
#include "sdk/SdkTimeline.h"

namespace reefbite::sdk {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Rect;
using engine::Vec2;

void AddRect(Mesh& m, Rect r, Color c) {
    // Indices are relative to the whole mesh: the second rectangle of a mesh starts at 4 and adds
    // 4, 5, 6 and 4, 6, 7.
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    const Vec2 lo = r.Min(), hi = r.Max();
    m.vertices.push_back({{lo.x, lo.y}, c, {}});
    m.vertices.push_back({{hi.x, lo.y}, c, {}});
    m.vertices.push_back({{hi.x, hi.y}, c, {}});
    m.vertices.push_back({{lo.x, hi.y}, c, {}});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

/// A bar from `a` to `b` of the given thickness (the strokes of the close cross).
void AddBar(Mesh& m, Vec2 a, Vec2 b, float thickness, Color c) {
    Vec2 d = b - a;
    const float len = d.Length();
    // Two equal points give no direction, and the division below would be by zero.
    if (len <= 0) return;
    // The normal, scaled to half the thickness: a bar from (0, 0) to (10, 0) with thickness 2 gets
    // (0, 1), so its corners lie at y 1 and -1.
    Vec2 n{-d.y / len * thickness * 0.5f, d.x / len * thickness * 0.5f};
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a + n, c, {}});
    m.vertices.push_back({b + n, c, {}});
    m.vertices.push_back({b - n, c, {}});
    m.vertices.push_back({a - n, c, {}});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

Color FormatColor(AdFormat f) {
    switch (f) {
        case AdFormat::Rewarded: return Color::Hex(0x2a9d8f);
        case AdFormat::RewardedInterstitial: return Color::Hex(0x8e7dbe);
        case AdFormat::AppOpen: return Color::Hex(0xe9c46a);
        // Interstitials, and any format not named above, share this colour.
        default: return Color::Hex(0x457b9d);
    }
}

}  // namespace

void HouseAdView::Awake() {
    instance = this;
    SetSortingLayer("Default");
    sortingOrder = 1 << 20;  // above every UI canvas
    // The close button is a UI button, so scripts and the UI find it by name; it is shown only while a
    // full-screen ad is up.
    closeButton_ = gameObject()->scene()->CreateObject(CLOSE_BUTTON, gameObject());
    closeButton_->AddComponent<engine::ui::Button>()->AddListener([this] { PressClose(); });
    closeButton_->SetActive(false);
}

void HouseAdView::OnDestroy() {
    // Leaves the pointer alone when another view has replaced this one.
    if (instance == this) instance = nullptr;
}

bool HouseAdView::Present(FullScreen ad) {
    if (showing_) return false;
    ad_ = std::move(ad);
    // Stays true only while a reward is due; Update() clears it on paying, whereas
    // ad_.rewardSeconds keeps the full length for the bar.
    rewarded_ = ad_.rewardSeconds > 0;
    showing_ = true;
    shownAt_ = SdkTimeline::Now();
    if (closeButton_) closeButton_->SetActive(true);
    return true;
}

double HouseAdView::countdownLeft() const {
    if (!showing_ || !rewarded_) return 0;
    return std::max(0.0, ad_.rewardSeconds - (SdkTimeline::Now() - shownAt_));
}

bool HouseAdView::PressClose() {
    if (!showing_) return false;
    showing_ = false;
    rewarded_ = false;
    if (closeButton_) closeButton_->SetActive(false);
    // The callback is moved out and the ad cleared before it runs, so that it can present another
    // ad without that one being wiped here.
    auto onClose = std::move(ad_.onClose);
    ad_ = {};
    if (onClose) onClose();
    return true;
}

// Centre and size of the cross in drawing coordinates, used for both the hit test and the picture
// so that they agree. On a screen 360 wide, 8 percent is 28.8, so the minimum of 36 applies: the
// centre is at (327.6, 32.4), which leaves 14.4 to the right and top edges.
engine::Rect HouseAdView::CloseRect() const {
    const float s = std::max(36.0f, engine::Screen::width * 0.08f);
    return {{engine::Screen::width - s * 0.9f, s * 0.9f}, {s, s}};
}

void HouseAdView::Update() {
    // Checked before the mouse, so a close press in the frame where the countdown ends still earns
    // the reward.
    if (showing_ && rewarded_ && countdownLeft() <= 0) {
        rewarded_ = false;  // the reward comes once
        if (ad_.onReward) ad_.onReward();
    }
    if (showing_ && engine::Input::GetMouseButtonDown(0)) {
        // Input has its origin at the bottom left; the drawing at the top left.
        Vec2 p = engine::Input::mousePosition();
        p.y = static_cast<float>(engine::Screen::height) - p.y;
        if (CloseRect().Contains(p)) PressClose();
    }
}

void HouseAdView::Draw(engine::DrawList& list) {
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    Mesh m;
    if (banner_) {
        // Scaled from a layout 360 wide: at a width of 1080 the banner is 960 by 150, resting on
        // the bottom edge.
        const float bw = std::min(w, 320.0f * w / 360.0f), bh = bw * 50.0f / 320.0f;
        AddRect(m, {{w * 0.5f, h - bh * 0.5f}, {bw, bh}}, Color::Hex(0x1d3557, 0.9f));
        AddRect(m, {{w * 0.5f, h - bh * 0.5f}, {bw * 0.6f, bh * 0.3f}}, Color::Hex(0xf1faee));
    }
    if (mrec_) {
        // Same scaling: 900 by 750 at a width of 1080, with its lower edge a fixed 60 pixels above
        // the bottom.
        const float mw = std::min(w, 300.0f * w / 360.0f), mh = mw * 250.0f / 300.0f;
        AddRect(m, {{w * 0.5f, h - mh * 0.5f - 60}, {mw, mh}}, Color::Hex(0x1d3557, 0.9f));
    }
    if (showing_) {
        // A nearly opaque backdrop over the whole screen, added after the banner and the rectangle
        // so that it covers them.
        AddRect(m, {{w * 0.5f, h * 0.5f}, {w, h}}, Color::Hex(0x0b132b, 0.96f));
        const Color c = FormatColor(ad_.format);
        AddRect(m, {{w * 0.5f, h * 0.45f}, {w * 0.8f, h * 0.5f}}, c);
        AddRect(m, {{w * 0.5f, h * 0.45f}, {w * 0.5f, h * 0.08f}}, Color::Hex(0xf1faee));
        // This test also keeps the division below from being by zero.
        if (ad_.rewardSeconds > 0) {
            // The countdown: a bar that empties until the reward is earned.
            const float left = static_cast<float>(countdownLeft() / ad_.rewardSeconds);
            AddRect(m, {{w * 0.5f, h * 0.78f}, {w * 0.8f, 14}}, Color::Hex(0x3a506b));
            // Centre and width shrink together, so the left end stays at 10 percent of the width.
            // At a width of 1000 with half the time left, the centre is 300 and the width 400, so
            // the bar runs from 100 to 500.
            AddRect(m, {{w * 0.1f + w * 0.4f * left, h * 0.78f}, {w * 0.8f * left, 14}}, Color::Hex(0xffd166));
        }
        const Rect r = CloseRect();
        AddRect(m, r, Color::Hex(0xf1faee, 0.9f));
        // Inset by a quarter on each side: a button of 36 gets a cross 18 wide.
        const Vec2 lo = r.Min() + r.size * 0.25f, hi = r.Max() - r.size * 0.25f;
        AddBar(m, lo, hi, r.size.x * 0.1f, Color::Hex(0x0b132b));
        AddBar(m, {lo.x, hi.y}, {hi.x, lo.y}, r.size.x * 0.1f, Color::Hex(0x0b132b));
    }
    // With nothing to show, no mesh is added to the list.
    if (!m.empty()) list.Add(engine::SortingLayers::UI + sortingOrder, 0, m, true);
}

}  // namespace reefbite::sdk
