#pragma once
// Vector art described as data: a list of shapes in JSON turned into a Mesh.
//
//   [ {"shape": "ellipse", "c": [0, 0], "r": [1, 0.6],
//      "fill": {"linear": [[0, 0.6], [0, -0.6]], "colors": ["#ffd35a", "#ff8a3d"]},
//      "outline": {"color": "#5a2a10", "width": 0.05}},
//     {"shape": "glow", "c": [0, 0], "r": [2, 2], "color": "#ffffff80"} ]
//
// Shapes: ellipse (c, r), circle (c, r), rrect (c, size, radius), poly (points, smooth), star (c, r:
// [outer, inner], n, start), stroke (points, width, width1, smooth, closed), ring (c, r, width), glow
// (c, r, color), arc (c, r, from, to, width). Any shape may carry "t" (translate), "rot" (degrees), "s"
// (scale), "rings" and "segments". Fill: "#rrggbb[aa]", {"linear": [p0, p1], "colors": [...]} or
// {"radial": [cx, cy, rx, ry], "colors": [...]}, with optional "stops"; colours may also be names of
// the palette passed in ("$body"). A field no shape of that kind reads is reported as unknown.
#include <cstddef>
#include <map>
#include <string>

#include "engine/art/Paint.h"
#include "engine/render/Mesh.h"

namespace engine {
class Json;
class JsonReport;
}  // namespace engine

namespace engine::art {

class ShapeJson {
public:
    using Palette = std::map<std::string, Color>;

    /// Most shapes in one list, points in one outline, segments of a round shape, gradient rings and
    /// colours of a gradient: far above any drawing, low enough that no file can ask for a mesh of
    /// millions of vertices.
    static constexpr size_t MAX_SHAPES = 1000;
    static constexpr size_t MAX_POINTS = 1000;
    static constexpr int MAX_SEGMENTS = 256;
    static constexpr int MAX_RINGS = 8;
    static constexpr size_t MAX_COLORS = 64;

    /// Appends the shapes of `shapes` (an array, read at JSON path `path`) to `out`. Every problem goes
    /// to `report` with the path of its field; a shape with a problem is left out. False when there
    /// was any problem.
    static bool Build(JsonReport& report, const Json& shapes, const std::string& path, Mesh& out,
                      const Palette* palette = nullptr, float fringe = 0.02f);
    /// "#rrggbb" or "#rrggbbaa" (or "$name" from the palette); false when malformed.
    static bool ParseColor(const Json& j, Color& out, const Palette* palette = nullptr);
    /// ParseColor that reports a malformed colour at `path`.
    static bool ReadColor(JsonReport& report, const Json& j, const std::string& path, Color& out,
                          const Palette* palette = nullptr);
};

}  // namespace engine::art
