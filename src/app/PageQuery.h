#pragma once
// What a browser page's scripts may ask of the running game (engine::Host::OnPageQuery): the state
// dump, with where things are on the screen, so a script (the browser test) can touch them.
#include <string>

namespace reefbite {

class PageQuery {
public:
    /// `question` is "state" followed by button names ("state btnPlay btnNext"; "*" names every button
    /// shown and enabled). The answer is the state dump at `frame` with a "page" object: "screen"
    /// ([width, height] in pixels), "safeInsets" ([top, bottom, left, right] in pixels), "paused" and
    /// "background" (the application's pause, and whether it counts as sent away), "enemies" and "player"
    /// (the viewport point of each fish in the dump's order, [x, y] from 0 to 1, x right, y up) and
    /// "buttons" (each named button that is shown: its viewport rectangle [centre x, centre y, width,
    /// height]). Any other question gets an "error" object.
    static std::string Answer(const std::string& question, long long frame);
};

}  // namespace reefbite
