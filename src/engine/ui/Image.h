#pragma once
// A UI image: a solid rectangle, or any mesh the game supplies fitted to the rectangle (stretched, or
// kept in aspect). A horizontal or vertical fill amount cuts it for bars. A sliced image keeps the
// mesh's border (`sliceBorder` mesh units from each edge) at a fixed size and stretches the middle,
// so rounded panels keep their corners.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical };
/// Where a fill starts: Left/Bottom (0) or Right/Top (1).
enum class FillOrigin { Start, End };

class Image : public Graphic {
public:
    /// nullptr: a solid rectangle of `color`.
    std::shared_ptr<const Mesh> mesh;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1;
    /// > 0: sliced drawing with this border in mesh units, drawn at `sliceScale` canvas units per mesh unit.
    float sliceBorder = 0;
    float sliceScale = 1;

    void SetMesh(std::shared_ptr<const Mesh> m) { mesh = std::move(m); }
    void SetMesh(Mesh m) { mesh = std::make_shared<const Mesh>(std::move(m)); }
    void SetAlpha(float a) { color.a = a; }

    /// The mesh as drawn, in own space (fitted, sliced, filled); untinted.
    Mesh BuildMesh(const Rect& rect) const;
    void Populate(DrawList& list, const UIDrawContext& ctx) override;
};

}  // namespace engine::ui
