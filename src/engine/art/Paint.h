#pragma once
// How a filled shape is coloured: one colour, or a linear or radial gradient with any number of stops.
// Meshes carry per-vertex colours, so a gradient is sampled at the vertices the shape builder makes.
#include <vector>

#include "engine/core/Math.h"

namespace engine::art {

struct GradientStop {
    float t = 0;
    Color color;
};

struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    std::vector<GradientStop> stops{{0, Color::White()}};
    Vec2 p0{}, p1{0, 1};  // linear: from p0 (t = 0) to p1 (t = 1); radial: centre p0
    Vec2 radius{1, 1};    // radial: radii along x and y (t = 1 on that ellipse)

    static Paint Solid(Color c);
    static Paint Linear(Vec2 from, Color c0, Vec2 to, Color c1);
    static Paint Radial(Vec2 center, Vec2 radius, Color inner, Color outer);

    /// The colour at a point of the shape's local space.
    Color At(Vec2 p) const;
    /// The colour at gradient parameter t (clamped to [0, 1]).
    Color Sample(float t) const;
    /// Multiplies every stop by `tint`.
    Paint Tinted(Color tint) const;
};

/// Colour helpers for building palettes.
namespace Colors {
Color Mix(Color a, Color b, float t);
/// Lighter (amount > 0) or darker (amount < 0) by moving towards white or black.
Color Shade(Color c, float amount);
}  // namespace Colors

}  // namespace engine::art
