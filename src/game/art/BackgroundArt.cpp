/*
 * Gives an empty mesh for every theme and size; the shorter Build only picks the default size for
 * the direction.
 */
#include "game/art/BackgroundArt.h"

namespace reefbite {

engine::Mesh BackgroundArt::Build(int, bool, engine::Vec2) { return {}; }
engine::Mesh BackgroundArt::Build(int theme, bool horizontal) {
    return Build(theme, horizontal, horizontal ? engine::Vec2{40, 10} : engine::Vec2{10, 40});
}
int BackgroundArt::ThemeCount() { return 1; }
std::string BackgroundArt::ThemeName(int) { return "Reef"; }

}  // namespace reefbite
