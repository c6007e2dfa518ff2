#pragma once
// Group settings for a UI subtree: alpha multiplies every element under it, interactable=false makes
// the buttons and sliders under it ignore touches, blocksRaycasts=false hides the subtree from the UI
// hit test.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// False when this or any group above `component`'s object is not interactable.
    static bool InteractableAt(const Component& component);
};

}  // namespace engine::ui
