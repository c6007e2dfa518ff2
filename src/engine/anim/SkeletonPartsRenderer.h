#pragma once
// One part of a separated skeleton: draws a range of its draw order on its own sorting layer and order,
// so a fish's body can be lifted onto "Player" while it eats or is eaten.
#include "engine/render/Renderer.h"

namespace engine {

class SkeletonRenderer;

class SkeletonPartsRenderer : public Renderer {
public:
    SkeletonRenderer* source = nullptr;
    int firstSlot = 0;  // draw-order positions [firstSlot, lastSlot)
    int lastSlot = 0;

    void Draw(DrawList& list) override;
};

}  // namespace engine
