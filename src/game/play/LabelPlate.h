#pragma once
// The plate behind a points label, and what keeps labels apart and in sight. Every points label in
// the sea (a fish's, the player's, an item's "+2") carries one: a dark rounded plate drawn just under
// its text, so "+2" beside "1" reads as two labels and never as "+ 12". Once a frame, after
// everything has moved, the plates push overlapping labels apart (each eased towards its new place,
// so labels do not jitter as fish swim past each other) and keep them inside the part of the screen
// the HUD and the phone's covered edges leave free. A mark drawn round a label (the danger mark)
// measures the label where it stands, so it follows; while one shows, its own plate stands in for
// this one and its badge counts as part of the label.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {
class TextLabel;
}

namespace reefbite {

class LabelPlate : public engine::Renderer {
public:
    /// Room round the text, and between two plates, as shares of the text's height.
    static constexpr float PAD = 0.22f;
    static constexpr float GAP = 0.3f;
    /// How fast a label eases to its place (per second).
    static constexpr float EASE_RATE = 14;

    /// The plate's colour (the player's own label wears a golden one).
    engine::Color fill = engine::Color::Hex(0x0b1e33, 0.58f);
    /// The offset the separation gives the label now, world units.
    engine::Vec2 Offset() const { return offset_; }
    /// The world box the label and its plate take, where the label stands now.
    engine::Rect Box() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Draw(engine::DrawList& list) override;

    /// Lays out every plate of the frame: apart from each other and, those in `view` (the world the
    /// camera shows), inside `free` (a world rectangle; an empty one keeps no bounds), easing `dt`
    /// seconds towards the new places.
    static void LayOut(engine::Rect free, engine::Rect view, float dt);
    static const std::vector<LabelPlate*>& All();

private:
    engine::TextLabel* Label() const;
    /// The box the label takes at its own place (no offset), or false when it shows no text.
    bool HomeBox(engine::Rect& out) const;
    void Apply();
    engine::Vec3 home_{};
    engine::Vec2 offset_{}, target_{};
    long long laidOutFrame_ = -1;
};

}  // namespace reefbite
