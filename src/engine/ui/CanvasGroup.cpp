/*
 * Decides whether a component may respond by climbing from its own object upwards and stopping at
 * the first non-interactable group.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

bool CanvasGroup::InteractableAt(const Component& component) {
    for (const GameObject* g = component.gameObject(); g; g = g->parent())
        if (const CanvasGroup* group = g->GetComponent<CanvasGroup>(); group && !group->interactable)
            return false;
    return true;
}

}  // namespace engine::ui
