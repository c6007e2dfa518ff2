#pragma once
// What a component draws, as a box in its own object's space: how a tap finds a drawn fish without
// the input code knowing how the fish is drawn (a skeleton answers it from its posed attachments).
#include "engine/core/Math.h"

namespace engine {

class DrawnShape {
public:
    virtual ~DrawnShape() = default;
    /// The box round everything drawn now, in the drawing object's local space; false when it
    /// draws nothing.
    virtual bool DrawnBounds(Rect& out) const = 0;
};

}  // namespace engine
