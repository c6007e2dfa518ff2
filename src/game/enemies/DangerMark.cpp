/*
 * Draws a pulsing jagged plate and a jaw badge around the points label of a fish that threatens
 * the player. Awake finds the owning fish, LateUpdate decides once per frame whether the mark
 * shows, and Draw relies on that decision. The mesh is rebuilt on each draw from the label's
 * measured bounds, so it follows the text as it changes size. The helpers append coloured
 * triangles to one mesh, and the order of the calls is the layering: dark outlines go in before
 * the shapes that cover them.
 */
#include "game/enemies/DangerMark.h"

#include <algorithm>
#include <cmath>

#include "data/Choices.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "engine/time/Time.h"
#include "game/enemies/Enemy.h"
#include "game/play/GameManager.h"
#include "game/player/PlayerController.h"

namespace reefbite {

namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec2;

constexpr float TAU = 6.2831853f;
constexpr Color PLATE = Color::Hex(0xd9262b, 0.92f);
constexpr Color INK = Color::Hex(0x1a0608);
constexpr Color BADGE = Color::Hex(0xffd23f);
constexpr Color TOOTH = Color::Hex(0xffffff);

// Returns the new vertex's index in the whole mesh, which lets several shapes share one mesh.
uint32_t Add(Mesh& m, Vec2 p, Color c) {
    m.vertices.push_back({p, engine::Color32(c), {}});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

void Tri(Mesh& m, Vec2 a, Vec2 b, Vec2 c, Color col) {
    const uint32_t i = Add(m, a, col), j = Add(m, b, col), k = Add(m, c, col);
    m.indices.insert(m.indices.end(), {i, j, k});
}

/// A filled star-shaped ring around an ellipse: `teeth` points at radius 1 and notches at `inner`.
void Jagged(Mesh& m, Vec2 c, Vec2 r, int teeth, float inner, Color col) {
    const uint32_t centre = Add(m, c, col);
    const int n = teeth * 2;
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i < n; ++i) {
        const float a = TAU * static_cast<float>(i) / static_cast<float>(n);
        const float k = i % 2 == 0 ? 1.0f : inner;
        Add(m, c + Vec2{std::cos(a) * r.x * k, std::sin(a) * r.y * k}, col);
    }
    // A fan around the centre. The modulo closes the ring: 10 teeth give 20 rim points, and the
    // last triangle joins point 19 back to point 0.
    for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i)
        m.indices.insert(m.indices.end(), {centre, first + i, first + (i + 1) % static_cast<uint32_t>(n)});
}

void Disc(Mesh& m, Vec2 c, float r, Color col, float from = 0, float to = TAU, int segments = 24) {
    const uint32_t centre = Add(m, c, col);
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    // Runs to segments inclusive, because an arc needs its own end point; a full circle just
    // repeats its first point there.
    for (int i = 0; i <= segments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        Add(m, c + Vec2{std::cos(a), std::sin(a)} * r, col);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        m.indices.insert(m.indices.end(), {centre, first + i, first + i + 1});
}

/// A round head with a wide-open mouth facing right and teeth along both jaws.
void Jaws(Mesh& m, Vec2 c, float r) {
    const float gape = 0.8f;  // half the mouth's opening, radians
    Disc(m, c, r * 1.18f, INK);
    // Leaves out the angles within 0.8 radians of the right-hand direction, so the ink disc
    // beneath shows through as the open mouth.
    Disc(m, c, r, BADGE, gape, TAU - gape);
    // The mouth: a dark wedge with three teeth on each jaw.
    const Vec2 lip0 = c + Vec2{std::cos(gape), std::sin(gape)} * r;
    const Vec2 lip1 = c + Vec2{std::cos(gape), -std::sin(gape)} * r;
    for (int i = 0; i < 3; ++i) {
        const float t0 = static_cast<float>(i) / 3, t1 = static_cast<float>(i + 1) / 3;
        const float tm = (t0 + t1) * 0.5f;
        // Maps t from 0..1 to 0.25..1 of the way from the centre to the lip, keeping the teeth out
        // of the mouth's corner. The first tooth spans 0.25 to 0.5 with its tip set from 0.375,
        // then shifted by 0.45 r towards the other jaw.
        auto along = [&](Vec2 lip, float t) { return c + (lip - c) * (0.25f + 0.75f * t); };
        Tri(m, along(lip0, t0), along(lip0, t1), along(lip0, tm) + Vec2{0, -r * 0.45f}, TOOTH);
        Tri(m, along(lip1, t0), along(lip1, t1), along(lip1, tm) + Vec2{0, r * 0.45f}, TOOTH);
    }
    Disc(m, c + Vec2{-r * 0.15f, r * 0.45f}, r * 0.16f, INK);  // the eye
}

}  // namespace

void DangerMark::Awake() {
    owner_ = GetComponentInParent<Enemy>();
}

// Also false without a game manager, without a player or while the player's object is inactive, so
// the mark disappears in those cases.
bool DangerMark::Threatens(const Enemy& fish) {
    const GameManager* gm = GameManager::instance;
    const PlayerController* player = gm ? gm->player : nullptr;
    if (!player || !player->gameObject()->activeInHierarchy() || !Choices::GetDangerCue()) return false;
    return player->IsThreatenedBy(fish);
}

void DangerMark::LateUpdate() {
    shown_ = owner_ && owner_->gameObject()->activeInHierarchy() && Threatens(*owner_);
}

void DangerMark::Draw(engine::DrawList& list) {
    if (!shown_ || !owner_ || !owner_->textPoint) return;
    auto* label = owner_->textPoint->GetComponent<engine::TextLabel>();
    if (!label || label->text.empty()) return;
    const engine::Rect box = label->MeasureWorldBounds();
    const float h = box.size.y;
    // An empty box has nothing to surround, and h is a divisor in the tooth count below.
    if (h <= 1e-4f) return;
    // A slow swell in game time: it rests while the game is paused.
    const float phase =
        static_cast<float>(std::fmod(engine::Time::Current().time, PULSE_PERIOD)) / PULSE_PERIOD;
    // Runs from 1 at phase 0 to 1.08 at phase 0.5, which is 0.8 s into the 1.6 s period, and back
    // without a jump.
    const float swell = 1 + PULSE_SWELL * 0.5f * (1 - std::cos(TAU * phase));
    Mesh m;
    const Vec2 c = box.center;
    const Vec2 r{(box.size.x * 0.5f + h * 0.28f) * swell, h * 0.78f * swell};
    // Ties the number of teeth to the plate's proportions, so wider labels get more teeth rather
    // than stretched ones. With h 1, width 3 and no swell, r.x is 1.78 and 16 teeth result; width
    // 1 would give 7 and is raised to 10.
    const int teeth = std::max(10, static_cast<int>(std::lround(r.x / h * 9)));
    Jagged(m, c, r * 1.14f, teeth, 0.8f, INK);
    Jagged(m, c, r, teeth, 0.8f, PLATE);
    const float jaw = h * 0.5f;
    // Places the head at the plate's left end. Its ink disc has radius 1.18 jaw but its centre is
    // only 0.9 jaw out, so the two overlap by 0.28 jaw.
    Jaws(m, {c.x - r.x * 1.14f - jaw * 0.9f, c.y}, jaw);
    list.Add(sortingLayer(), sortingOrder, m);
}

}  // namespace reefbite
