#pragma once
// The art review sheet: every fish skin at each growth look, every hat on fish 0, every item, effect,
// trail, UI piece and background, labelled, rendered offscreen into one PNG.
#include <string>

namespace reefbite {

class Gallery {
public:
    /// Renders the sheet to `pngPath`. Returns the exit code: 0 written, 1 failed (reason logged).
    static int Render(const std::string& pngPath);
};

}  // namespace reefbite
