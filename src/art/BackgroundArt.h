#pragma once
// Level backgrounds: a layered water gradient, light rays from the surface, sand with ripples and
// plants, built for a theme (assets/art/backgrounds.json) and a level direction (horizontal levels
// are wide, vertical ones tall).
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace reefbite {

class BackgroundArt {
public:
    /// A background `size` world units across, centred at the origin. Theme wraps around the count.
    static engine::Mesh Build(int theme, bool horizontal, engine::Vec2 size);
    /// Default sizes: 40 x 10 for horizontal levels, 10 x 40 for vertical ones.
    static engine::Mesh Build(int theme, bool horizontal);
    /// The default size of a level direction's picture.
    static engine::Vec2 DefaultSize(bool horizontal) {
        return horizontal ? engine::Vec2{40, 10} : engine::Vec2{10, 40};
    }
    /// The sea around a picture of `size` (centred at the origin), reaching `pad` past each side: the
    /// surface light above, the water's gradient beside, the sand below, matching the picture's edges.
    static engine::Mesh Skirt(int theme, engine::Vec2 size, float pad);
    static int ThemeCount();
    static std::string ThemeName(int theme);
};

}  // namespace reefbite
