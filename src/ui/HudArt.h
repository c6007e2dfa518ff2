#pragma once
// The look of the in-play HUD and the result screens: candy buttons with a darker base and a glossy
// top, cream panels with a dark outline, dark translucent pills behind counters, rounded bars and
// white outlined icons. Meshes are in canvas units, centred at the origin, y up (as UI images
// take them), sized exactly to the size asked for, ready for a UI image of that size.
//
// Where the shared UI art has a mesh of the same kind (UiArt), that one is used, so every screen of
// the game keeps one style.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace reefbite {

enum class HudTone { Green, Blue, Orange, Red, Purple, Gray, Yellow };

class HudArt {
public:
    static engine::Color ToneColor(HudTone tone);

    static engine::Mesh Button(HudTone tone, engine::Vec2 size);
    /// Round button (diameter size.x).
    static engine::Mesh RoundButton(HudTone tone, float diameter);
    static engine::Mesh Panel(engine::Vec2 size);
    /// A rounded dark translucent backing for counters and labels.
    static engine::Mesh Pill(engine::Vec2 size, float alpha = 0.5f);
    /// A round, see-through disc with a rim (the survival stick's ring).
    static engine::Mesh Disc(float diameter, engine::Color fill, engine::Color rim);
    /// A banner ribbon with folded ends.
    static engine::Mesh Ribbon(engine::Vec2 size, engine::Color color);
    /// A soft dark ellipse fading out at its rim: the shadow under something that floats.
    static engine::Mesh SoftShadow(engine::Vec2 size, float alpha = 0.35f);
    /// A rounded bar filled with a vertical gradient.
    static engine::Mesh Bar(engine::Vec2 size, engine::Color color);
    static engine::Mesh BarBack(engine::Vec2 size);
    /// A rounded outline only (highlights).
    static engine::Mesh Frame(engine::Vec2 size, engine::Color color, float width);
    /// Red edges fading to a clear centre.
    static engine::Mesh Vignette(engine::Vec2 size, engine::Color color);
    /// A white icon with a dark outline: "pearl", "home", "settings", "replay", "skip", "video",
    /// "music", "sound", "close", "check", "hand", "boss", "hunger", "fish", "star", "arrow", "wifi",
    /// "none".
    /// Unknown names give an empty mesh.
    static engine::Mesh Icon(const std::string& name, float size);
    /// Registers the icons texts draw inline, each unless one is there: the pearl as icon 0 of the
    /// default sheet ("<sprite=0>"), the fish as icon 0 of sheet FISH_SHEET (the "eat N fish"
    /// counter's) and the chat bubbles' seven emojis in sheet "emoji".
    static void RegisterIcons();
    static constexpr const char* FISH_SHEET = "fish";
};

}  // namespace reefbite
