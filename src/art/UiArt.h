#pragma once
// The UI's look in one casual style: candy buttons with a darker base and a glossy top, cream panels
// with a dark outline, rounded bars, and round icons. Meshes are in the units of `size` (UI canvas
// units), centred at the origin, y up, as ui::Image expects: set one as an image's mesh.
//
// Buttons: buttonGreen, buttonBlue, buttonOrange, buttonRed, buttonPurple, buttonGray.
// Panels: panel, panelDark, ribbon. Bars: barBack, barFill, barFillHunger, sliderKnob.
// Icons: iconPearl, iconPlay, iconHome, iconSettings, iconMusic, iconSound, iconMusicOff, iconSoundOff,
// iconShop, iconMap, iconClose, iconLock, iconVideo, iconReplay, iconSkip, iconStar, iconCheck,
// iconHand, iconHunger, iconBoss, iconFish, iconSurvival, iconNext.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace reefbite {

class UiArt {
public:
    /// A mesh of that name at `size` pixels; an empty mesh for unknown names.
    static engine::Mesh Mesh(const std::string& name, engine::Vec2 size);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace reefbite
