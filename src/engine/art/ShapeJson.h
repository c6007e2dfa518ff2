#pragma once
// Vector art described as data: a list of shapes in JSON turned into a Mesh.
//
//   [ {"shape": "ellipse", "c": [0, 0], "r": [1, 0.6],
//      "fill": {"linear": [[0, 0.6], [0, -0.6]], "colors": ["#ffd35a", "#ff8a3d"]},
//      "outline": {"color": "#5a2a10", "width": 0.05}},
//     {"shape": "glow", "c": [0, 0], "r": [2, 2], "color": "#ffffff80"} ]
//
// Shapes: ellipse (c, r), circle (c, r), rrect (c, size, radius), poly (points, smooth), star (c, r:
// [outer, inner], n, rot), stroke (points, width, smooth, closed), ring (c, r, width), glow (c, r,
// color), arc (c, r, from, to, width). Any shape may carry "t" (translate), "rot" (degrees) and "s"
// (scale). Fill: "#rrggbb[aa]", {"linear": [p0, p1], "colors": [...]} or {"radial": [cx, cy, rx, ry],
// "colors": [...]}; colours may also be names of the palette passed in ("$body").
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/art/Paint.h"
#include "engine/render/Mesh.h"

namespace engine::art {

class ShapeJson {
public:
    using Palette = std::map<std::string, Color>;

    /// Appends the shapes of `shapes` (an array) to `out`. On bad data returns false and sets `error`
    /// to a message naming `file`, the JSON path of the field and the problem.
    static bool Build(const nlohmann::json& shapes, Mesh& out, const std::string& file,
                      const std::string& path, std::string& error, const Palette* palette = nullptr,
                      float fringe = 0.02f);
    /// "#rrggbb" or "#rrggbbaa" (or "$name" from the palette); false when malformed.
    static bool ParseColor(const nlohmann::json& j, Color& out, const Palette* palette = nullptr);
    static bool ParsePaint(const nlohmann::json& j, Paint& out, const Palette* palette = nullptr);
};

}  // namespace engine::art
