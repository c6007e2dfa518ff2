/*
 * Builds a frame's world-to-pixel transform and visible world rectangle from the camera's
 * position, rotation and size. Both come from the same half extents, so they describe the same
 * view.
 */
#include "engine/render/FrameView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

FrameView FrameView::FromCamera(const Camera* camera, int width, int height) {
    FrameView v;
    v.width = width;
    v.height = height;
    Vec2 center{};
    float rotation = 0, size = 5;
    if (camera) {
        center = camera->transform().position().xy();
        rotation = camera->transform().rotation();
        size = camera->orthographicSize;
        v.background = camera->backgroundColor;
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The floor keeps a zero or negative size from dividing by zero below.
    const float halfH = size > 1e-6f ? size : 1e-6f;
    const float halfW = h > 0 ? halfH * w / h : halfH;
    // A size of 5 on a 1080 pixel high target gives 108 pixels per unit.
    const float pxPerUnit = h > 0 ? h / (2 * halfH) : 1;
    // pixel = (w/2, h/2) + flipY * scale * rotate(-rotation) * (world - center)
    const Affine2 toView = Affine2::TRS({}, -rotation, {1, 1}) * Affine2{1, 0, 0, 1, -center.x, -center.y};
    const Affine2 toPixel{pxPerUnit, 0, 0, -pxPerUnit, w * 0.5f, h * 0.5f};
    v.worldToPixel = toPixel * toView;

    // The rotated view rectangle's bounding box in the world.
    const float r = rotation * Deg2Rad;
    // Absolute values make the box cover any rotation; at 90 degrees the half width and half
    // height swap.
    const float cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
    v.worldBounds = {center, {2 * (halfW * cs + halfH * sn), 2 * (halfW * sn + halfH * cs)}};
    return v;
}

}  // namespace engine
