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
    static int ThemeCount();
    static std::string ThemeName(int theme);
};

}  // namespace reefbite
