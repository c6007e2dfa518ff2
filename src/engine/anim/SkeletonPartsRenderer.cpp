/*
 * Draws a range of another renderer's skeleton on its own layer and order, multiplying both
 * colours so that either one can tint it.
 */
#include "engine/anim/SkeletonPartsRenderer.h"

#include "engine/anim/SkeletonRenderer.h"

namespace engine {

void SkeletonPartsRenderer::Draw(DrawList& list) {
    if (!source || !source->valid()) return;
    const Color c{color.r * source->color.r, color.g * source->color.g, color.b * source->color.b,
                  color.a * source->color.a};
    source->DrawRange(list, firstSlot, lastSlot, sortingLayer(), sortingOrder, c);
}

}  // namespace engine
