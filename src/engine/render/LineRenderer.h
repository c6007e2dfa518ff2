#pragma once
// A polyline with width: a strip of quads through its points, mitred at the corners, coloured by a
// gradient along its length and optionally closed into a loop (the blast ring is a closed circle of
// points). Points are world positions, or local ones carried through the transform when
// useWorldSpace is off. Width is in world units, interpolated from start to end along the length.
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    /// Colour along the line from its first point (0) to its end (1); empty is white.
    Gradient colorGradient;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& positions);
    void SetColors(Color start, Color end) { colorGradient = Gradient::Between(start, end); }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }

    /// The strip in world coordinates, as Draw adds it (before the renderer's tint).
    const Mesh& BuildMesh();

    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& out) const override;

private:
    Vec2 WorldPoint(size_t i, const Affine2& xf) const;
    std::vector<Vec3> positions_;
    std::vector<Vec2> world_;
    std::vector<float> along_;
    Mesh mesh_;
};

}  // namespace engine
