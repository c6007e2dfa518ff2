/*
 * Has no art to offer: lookups come back empty and registering icons does nothing.
 */
#include "game/art/UiArt.h"

namespace reefbite {

engine::Mesh UiArt::Mesh(const std::string&, engine::Vec2) { return {}; }
bool UiArt::Has(const std::string&) { return false; }
std::vector<std::string> UiArt::Names() { return {}; }
void UiArt::RegisterIcons() {}

}  // namespace reefbite
