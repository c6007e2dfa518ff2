#pragma once
// A sprite: one vector mesh in the object's local space, drawn through its transform, tinted by
// `color` (whose alpha fades it) and mirrored by flipX / flipY about the object's origin.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    bool flipX = false;
    bool flipY = false;

    const Mesh& mesh() const { return mesh_; }
    void SetMesh(Mesh mesh);
    /// Edits the mesh in place (its bounds are recomputed on the next draw).
    Mesh& EditMesh();

    /// The local-to-world transform the mesh is drawn through (flips included).
    Affine2 DrawTransform() const;

    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& out) const override;

private:
    const Rect& LocalBounds() const;
    Mesh mesh_;
    mutable Rect localBounds_{};
    mutable bool boundsDirty_ = true;
};

/// The bounding box of `local` carried through `xf`.
Rect TransformRect(const Rect& local, const Affine2& xf);

}  // namespace engine
