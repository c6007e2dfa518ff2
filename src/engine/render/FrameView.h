#pragma once
// How one frame maps the world onto pixels: the main camera's view, captured when the frame is
// rendered so a picture taken later shows exactly that frame.
#include "engine/core/Math.h"

namespace engine {

class Camera;

struct FrameView {
    int width = 0, height = 0;
    /// World point to pixel, origin at the TOP left (y down), as SDL draws.
    Affine2 worldToPixel{};
    Color background = Color::Black();
    /// Axis-aligned world rectangle that covers every visible pixel.
    Rect worldBounds{};

    /// The view of `camera` on a target of width x height pixels; with no camera, a view of 5 world
    /// units half height centred on the origin.
    static FrameView FromCamera(const Camera* camera, int width, int height);
};

}  // namespace engine
