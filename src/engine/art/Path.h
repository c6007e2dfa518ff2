#pragma once
// Outlines and polylines for vector art. A closed path lists each corner once (the last point joins
// the first); curves are flattened into points here, so every shape builder works on polygons.
#include <vector>

#include "engine/core/Math.h"

namespace engine::art {

using Path = std::vector<Vec2>;

namespace Paths {
Path Ellipse(Vec2 center, Vec2 radius, int segments = 28);
/// An arc from `fromDeg` to `toDeg` (counter-clockwise), open.
Path Arc(Vec2 center, Vec2 radius, float fromDeg, float toDeg, int segments = 24);
Path RoundedRect(Rect rect, float cornerRadius, int cornerSegments = 8);
Path RegularPolygon(Vec2 center, float radius, int sides, float rotationDeg = 90);
Path Star(Vec2 center, float outerRadius, float innerRadius, int points, float rotationDeg = 90);
/// A cubic Bezier from p0 to p3, open, `segments` + 1 points.
Path CubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int segments = 16);
/// A Catmull-Rom spline through the control points (closed or open).
Path CatmullRom(const Path& controls, bool closed, int segmentsPerSpan = 8);
Path Transformed(const Path& path, const Affine2& xf);
/// Moves every point of a closed path outwards (d > 0) or inwards along its corner normals.
Path Offset(const Path& closed, float d);
/// Twice the signed area; positive when counter-clockwise.
float SignedArea2(const Path& closed);
Vec2 Centroid(const Path& closed);
/// Counter-clockwise copy.
Path CounterClockwise(const Path& closed);
/// Drops the points a viewer would not miss: every point left out lies within `tolerance` of the
/// simplified line (Douglas-Peucker). A closed path keeps at least `minPoints` points.
Path Simplified(const Path& path, float tolerance, bool closed, size_t minPoints = 3);
/// Which points Simplified keeps, one flag per point.
std::vector<bool> SimplifyMask(const Path& path, float tolerance, bool closed, size_t minPoints = 3);
/// Point-in-polygon (even-odd).
bool Contains(const Path& closed, Vec2 p);
}  // namespace Paths

}  // namespace engine::art
