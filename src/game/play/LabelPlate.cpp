/*
 * Draws the plates behind points labels and moves overlapping labels apart. Enabled plates enter
 * one shared list, and the first LateUpdate of a frame lays out the whole list and stamps its
 * plates, so the later ones return at once. LayOut starts from the boxes the labels would take
 * with no offset, finds a target offset for each, and eases the stored offset towards it. Apply
 * then places the label from its parent and that offset, and Draw puts the plate at the same spot.
 */
#include "game/play/LabelPlate.h"

#include <algorithm>
#include <cmath>

#include "engine/art/Canvas.h"
#include "engine/art/Paint.h"
#include "engine/art/Path.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/TextLabel.h"
#include "engine/time/Time.h"
#include "game/enemies/DangerMark.h"
#include "game/play/PlayDisplay.h"

namespace reefbite {

namespace {

using engine::Rect;
using engine::Vec2;

// Holds plain pointers in the order the plates were enabled. OnDisable must take a plate out
// before it goes, or LayOut would follow a dangling pointer.
std::vector<LabelPlate*>& Registry() {
    static std::vector<LabelPlate*> all;
    return all;
}

/// The danger mark beside the same label, when it shows.
const DangerMark* ShownMark(const engine::GameObject& labelNode) {
    const engine::Transform* parent = labelNode.transform().parent();
    const engine::GameObject* mark = parent ? parent->gameObject()->Find("DangerMark") : nullptr;
    const auto* m = mark ? mark->GetComponent<DangerMark>() : nullptr;
    return m && m->isActiveAndEnabled() && m->IsShown() ? m : nullptr;
}

/// The world rectangle the camera shows of a screen rectangle (pixels).
Rect WorldOf(const engine::Camera& cam, Rect screen) {
    const Vec2 lo = cam.ScreenToWorldPoint({screen.Min().x, screen.Min().y, 0}).xy();
    const Vec2 hi = cam.ScreenToWorldPoint({screen.Max().x, screen.Max().y, 0}).xy();
    return Rect{(lo + hi) * 0.5f, {std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)}};
}

Rect Grow(Rect r, float left, float right, float down, float up) {
    const Vec2 lo = r.Min() - Vec2{left, down}, hi = r.Max() + Vec2{right, up};
    return Rect{(lo + hi) * 0.5f, hi - lo};
}

}  // namespace

void LabelPlate::Awake() {
    home_ = transform().localPosition();
}

void LabelPlate::OnEnable() {
    Renderer::OnEnable();
    Registry().push_back(this);
    // A plate switched on again starts at its home place instead of easing over from an old
    // offset.
    offset_ = target_ = {};
    Apply();
}

void LabelPlate::OnDisable() {
    Renderer::OnDisable();
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<LabelPlate*>& LabelPlate::All() {
    return Registry();
}

engine::TextLabel* LabelPlate::Label() const {
    return GetComponent<engine::TextLabel>();
}

bool LabelPlate::HomeBox(Rect& out) const {
    engine::TextLabel* label = Label();
    if (!label || label->text.empty() || label->color.a <= 0) return false;
    Rect box = label->MeasureWorldBounds();
    const float h = box.size.y;
    if (h <= 1e-5f) return false;
    // The text was measured where it stands, offset included; taking the offset out keeps last
    // frame's push from feeding into this frame's layout.
    box.center = box.center - offset_;
    const float pad = h * PAD;
    // For text 1 unit high this adds 0.22 at each side and 0.11 above and below; a shown mark then
    // adds 1.45 at the left and 0.25 above and below.
    box = Grow(box, pad, pad, pad * 0.5f, pad * 0.5f);
    // The danger mark's jagged plate and its badge at the left are part of what a player reads.
    if (ShownMark(*gameObject())) box = Grow(box, h * 1.45f, 0, h * 0.25f, h * 0.25f);
    out = box;
    return true;
}

Rect LabelPlate::Box() const {
    Rect box;
    if (!HomeBox(box)) return Rect{transform().position().xy(), {0, 0}};
    box.center = box.center + offset_;
    return box;
}

void LabelPlate::LateUpdate() {
    // The first plate of a frame lays out all of them, after everything has moved.
    const long long frame = engine::Time::Current().frameCount;
    if (laidOutFrame_ == frame) return;
    Rect free{};
    Rect view{};
    if (const engine::Camera* cam = engine::Camera::main()) {
        const Vec2 size{static_cast<float>(engine::Screen::Current().width),
                        static_cast<float>(engine::Screen::Current().height)};
        view = WorldOf(*cam, Rect{size * 0.5f, size});
        free = WorldOf(*cam,
                       PlayDisplay::current ? PlayDisplay::current->FreeScreen() : Rect{size * 0.5f, size});
    }
    // Unscaled time keeps labels easing while play is slowed or held at time scale 0.
    LayOut(free, view, engine::Time::Current().unscaledDeltaTime);
    for (LabelPlate* p : Registry()) p->laidOutFrame_ = frame;
}

void LabelPlate::LayOut(Rect free, Rect view, float dt) {
    auto& all = Registry();
    struct Entry {
        LabelPlate* plate;
        Rect home;
        Vec2 target;
    };
    std::vector<Entry> shown;
    shown.reserve(all.size());
    for (LabelPlate* p : all) {
        Rect home;
        if (p->HomeBox(home)) shown.push_back({p, home, {}});
    }
    const bool bounded = free.size.x > 0 && free.size.y > 0;
    // Only a label whose fish is in view is brought into sight: one off screen stays with its fish.
    auto keepInside = [&](Entry& e) {
        if (!bounded || (view.size.x > 0 && !view.Overlaps(e.home))) return;
        const Rect b{e.home.center + e.target, e.home.size};
        Vec2 shift{};
        // A label wider than the free area cannot fit, so this axis is left alone; for a narrower
        // one at most one of the two tests can hold.
        if (b.size.x < free.size.x) {
            if (b.Min().x < free.Min().x) shift.x = free.Min().x - b.Min().x;
            if (b.Max().x > free.Max().x) shift.x = free.Max().x - b.Max().x;
        }
        if (b.size.y < free.size.y) {
            if (b.Min().y < free.Min().y) shift.y = free.Min().y - b.Min().y;
            if (b.Max().y > free.Max().y) shift.y = free.Max().y - b.Max().y;
        }
        e.target = e.target + shift;
    };
    for (Entry& e : shown) keepInside(e);
    // A few rounds of pushing each overlapping pair apart along the shorter way out, half each.
    for (int round = 0; round < 6; ++round) {
        bool moved = false;
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                Entry& a = shown[i];
                Entry& b = shown[j];
                const float gap = std::min(a.home.size.y, b.home.size.y) * GAP;
                const Vec2 ca = a.home.center + a.target, cb = b.home.center + b.target;
                const Vec2 reach = (a.home.size + b.home.size) * 0.5f + Vec2{gap, gap};
                const Vec2 d = cb - ca;
                // How deep the boxes, gap included, overlap on each axis. Two labels 1 wide and
                // 0.5 high, 0.8 apart in x and 0.1 in y, have a gap of 0.15 and a reach of (1.15,
                // 0.65): the overlap is 0.35 by 0.55, so each moves 0.175 sideways.
                const float ox = reach.x - std::fabs(d.x), oy = reach.y - std::fabs(d.y);
                if (ox <= 0 || oy <= 0) continue;
                // Ties go by order in the list, the same on every run.
                Vec2 push = ox < oy ? Vec2{d.x < 0 ? -ox : ox, 0} : Vec2{0, d.y < 0 ? -oy : oy};
                a.target = a.target - push * 0.5f;
                b.target = b.target + push * 0.5f;
                // A push may drive a label past the edge. It is brought back at once, and a later
                // round can move its neighbour further instead.
                keepInside(a);
                keepInside(b);
                moved = true;
            }
        if (!moved) break;
    }
    // At 60 frames a second k is about 0.23. From 1/14 s upwards it is held at 1, so a slow frame
    // lands on the target and does not overshoot.
    const float k = std::clamp(dt * EASE_RATE, 0.0f, 1.0f);
    for (Entry& e : shown) {
        LabelPlate& p = *e.plate;
        p.target_ = e.target;
        p.offset_ = p.offset_ + (p.target_ - p.offset_) * k;
        p.Apply();
    }
}

void LabelPlate::Apply() {
    const engine::Transform* parent = transform().parent();
    // Worked out from the home place each time, not from the current position, so offsets do not
    // add up over the frames.
    const Vec2 home = parent ? parent->TransformPoint(home_.xy()) : home_.xy();
    const engine::Vec3 now = transform().position();
    transform().SetPosition({home.x + offset_.x, home.y + offset_.y, now.z});
}

void LabelPlate::Draw(engine::DrawList& list) {
    if (ShownMark(*gameObject())) return;  // the danger mark's plate stands in for this one
    Rect box;
    if (!HomeBox(box)) return;
    box.center = box.center + offset_;
    engine::Mesh m;
    engine::art::Canvas c(m, box.size.y * 0.04f);
    c.Fill(engine::art::Paths::RoundedRect(box, box.size.y * 0.45f), engine::art::Paint::Solid(fill));
    list.Add(sortingLayer(), sortingOrder, m);
}

}  // namespace reefbite
