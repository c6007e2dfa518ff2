#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
Button* FindIn(GameObject& g, const std::string& name, bool includeHidden) {
    if (!includeHidden && !g.activeSelf()) return nullptr;
    if (g.name == name)
        if (Button* b = g.GetComponent<Button>()) return b;
    for (Transform* ch : g.transform().children())
        if (Button* b = FindIn(*ch->gameObject(), name, includeHidden)) return b;
    return nullptr;
}
}  // namespace

void Button::Invoke() {
    // A listener may add or remove listeners; run the ones there were at the click.
    const auto listeners = listeners_;
    for (const auto& fn : listeners)
        if (fn) fn();
}

bool Button::Click() {
    if (IsInteractable()) {
        Invoke();
        return true;
    }
    if (CanRefuse()) {
        const auto refused = refused_;
        for (const auto& fn : refused)
            if (fn) fn();
    }
    return false;
}

bool Button::CanRefuse() const {
    return !interactable && !refused_.empty() && isActiveAndEnabled() && CanvasGroup::InteractableAt(*this);
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(*this);
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
}

const Button::Lookups& Button::CachedLookups() {
    // Still right when the walk up meets the same objects with the same components.
    size_t i = 0;
    const GameObject* g = gameObject();
    for (; g && i < lookups_.chain.size(); g = g->parent(), ++i)
        if (lookups_.chain[i].object != g || lookups_.chain[i].version != g->componentsVersion()) break;
    if (!g && i == lookups_.chain.size()) return lookups_;
    lookups_.chain.clear();
    lookups_.groups.clear();
    for (g = gameObject(); g; g = g->parent()) {
        lookups_.chain.push_back({g, g->componentsVersion()});
        if (const CanvasGroup* group = g->GetComponent<CanvasGroup>()) lookups_.groups.push_back(group);
    }
    lookups_.rect = GetComponent<RectTransform>();
    lookups_.graphics = gameObject()->GetComponents<Graphic>();
    return lookups_;
}

void Button::LateUpdate() {
    // Called on every button every frame: the lookups are cached (the same ones IsInteractable makes).
    const Lookups& found = CachedLookups();
    // Press feedback eases towards its target in real time, so it also works while the game is paused.
    if (RectTransform* rt = found.rect) {
        const float target = pressed_ ? pressedScale : 1.0f;
        const float step = Time::Current().unscaledDeltaTime * 2.5f;
        rt->feedbackScale = Mathf::MoveTowards(rt->feedbackScale, target, step > 0 ? step : 1.0f);
    }
    bool live = interactable && isActiveAndEnabled();
    for (const CanvasGroup* group : found.groups) live = live && group->interactable;
    const float dim = live ? 1.0f : disabledDim;
    for (Graphic* g : found.graphics) g->stateTint = Color{dim, dim, dim, 1};
}

Button* Button::Find(const std::string& name, bool includeHidden) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    for (GameObject* root : scene->roots())
        if (Button* b = FindIn(*root, name, false)) return b;
    if (includeHidden)
        for (GameObject* root : scene->roots())
            if (Button* b = FindIn(*root, name, true)) return b;
    return nullptr;
}

}  // namespace engine::ui
