/*
 * Holds the pointer behind Current() and a fallback screen, which SetCurrent resets on every call.
 */
#include "engine/render/Screen.h"

namespace engine {
namespace {
Screen* gCurrent = nullptr;
Screen gNoEngine;
}  // namespace

Screen& Screen::Current() {
    return gCurrent ? *gCurrent : gNoEngine;
}

void Screen::SetCurrent(Screen* screen) {
    gCurrent = screen;
    gNoEngine = Screen{};
}

}  // namespace engine
