#pragma once
// Writes vector shapes into a Mesh: filled outlines with gradients, outlines behind fills, thick
// strokes, soft glows. Every filled edge gets an anti-aliasing fringe: an outer row of vertices with
// the edge colour at alpha 0, so edges fade over `fringe` local units instead of stair-stepping.
//
//   Mesh m;
//   art::Canvas c(m);
//   c.Fill(art::Paths::Ellipse({0, 0}, {1, 0.6f}), art::Paint::Linear({0, 0.6f}, top, {0, -0.6f}, belly),
//          {.outline = ink, .outlineWidth = 0.06f});
#include <cstddef>

#include "engine/art/Paint.h"
#include "engine/art/Path.h"
#include "engine/render/Mesh.h"

namespace engine::art {

struct FillStyle {
    /// Outline drawn behind the fill, `outlineWidth` wide outside the path; alpha 0 means none.
    Color outline = Color::Clear();
    float outlineWidth = 0;
    /// Rings of interior vertices for smooth gradients (star-shaped outlines only).
    int rings = 1;
};

class Canvas {
public:
    explicit Canvas(Mesh& out, float fringe = 0.02f)
        : mesh_(out), fringe_(fringe), tolerance_(scope_.tolerance), coarse_(scope_) {}

    /// While one lives, new canvases draw coarsely: outlines within `tolerance` local units of the
    /// full ones, one gradient ring, short caps. Art is built so once more for when it is seen small.
    /// A small shape strays at most `shapeShare` of its narrow side and keeps `minCorners` corners:
    /// the defaults keep a jaw or an eye curved however close it is seen; the coarsest levels of
    /// detail, drawn only a few pixels wide, may let them go further.
    class CoarseScope {
    public:
        explicit CoarseScope(float tolerance, float shapeShare = 0.1f, size_t minCorners = 8)
            : saved_(scope_) {
            scope_ = {tolerance, shapeShare, minCorners};
        }
        ~CoarseScope() { scope_ = saved_; }
        CoarseScope(const CoarseScope&) = delete;
        CoarseScope& operator=(const CoarseScope&) = delete;

    private:
        friend class Canvas;
        struct Settings {
            float tolerance = 0;
            float shapeShare = 0.1f;
            size_t minCorners = 8;
        };
        Settings saved_;
    };

    /// Fills a closed outline. Star-shaped outlines are fanned in rings from their centroid; other
    /// outlines are ear-clipped.
    void Fill(const Path& closed, const Paint& paint, const FillStyle& style = {});
    /// A thick polyline with round joins and caps (closed: a loop).
    void Stroke(const Path& path, float width, const Paint& paint, bool closed = false);
    /// A stroke whose width runs from `w0` at the start to `w1` at the end (tapered lines, bolts).
    void StrokeTapered(const Path& path, float w0, float w1, const Paint& paint);
    /// A soft disc: `color` at the centre fading to alpha 0 at the ellipse `radius`.
    void Glow(Vec2 center, Vec2 radius, Color color, int segments = 28);
    /// A band between two ellipses, with fringes on both edges.
    void Ring(Vec2 center, Vec2 radius, float width, const Paint& paint, int segments = 48);
    /// Local-space transform applied to everything drawn after it.
    void SetTransform(const Affine2& xf) { xf_ = xf; }
    const Affine2& transform() const { return xf_; }
    void SetFringe(float f) { fringe_ = f; }
    float fringe() const { return fringe_; }
    /// 0: every point is drawn; see CoarseScope.
    float tolerance() const { return tolerance_; }
    /// The most a small shape's outline strays, as a share of its narrow side, and the corners a
    /// small round shape keeps (see CoarseScope).
    float shapeShare() const { return coarse_.shapeShare; }
    size_t minCorners() const { return coarse_.minCorners; }
    Mesh& mesh() { return mesh_; }

private:
    void FillRaw(const Path& ccw, const Paint& paint, int rings, bool fringe);
    uint32_t AddVertex(Vec2 p, Color32 c);
    void Tri(uint32_t a, uint32_t b, uint32_t c);

    Mesh& mesh_;
    float fringe_;
    float tolerance_;
    CoarseScope::Settings coarse_;
    Affine2 xf_{};
    static thread_local CoarseScope::Settings scope_;
};

}  // namespace engine::art
