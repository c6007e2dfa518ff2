#pragma once
// Show and hide UI objects (null-safe, so a missing scene reference is a quiet no-op).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

inline void SetShown(GameObject* g, bool shown) {
    if (g && g->activeSelf() != shown) g->SetActive(shown);
}
inline void SetShown(Component* c, bool shown) {
    SetShown(c ? c->gameObject() : nullptr, shown);
}
inline void Show(GameObject* g) {
    SetShown(g, true);
}
inline void Hide(GameObject* g) {
    SetShown(g, false);
}
inline void Show(Component* c) {
    SetShown(c, true);
}
inline void Hide(Component* c) {
    SetShown(c, false);
}
/// Shown in the hierarchy (the object and all its parents active).
inline bool IsShown(const GameObject* g) {
    return g && g->activeInHierarchy();
}

}  // namespace engine::ui
