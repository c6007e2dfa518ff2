#pragma once
// A button: press on it, release on it, and its listeners run. Pressing shrinks it a little. Code can
// run its listeners with Invoke (as a handler bound to it would be triggered), or press it as a
// player would with Click, which does nothing while it is not interactable or not shown. A shown
// button whose own flag is off may still answer a press through its refused listeners, so a locked
// or unaffordable control can say why it does not work.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;

class Button : public Component {
public:
    bool interactable = true;
    /// Scale while held down.
    float pressedScale = 0.92f;
    /// Colour multiplier of the button's image while not interactable.
    float disabledDim = 0.6f;

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    /// Runs on a player's press while the button is shown but its own `interactable` is off.
    void AddRefusedListener(std::function<void()> fn) { refused_.push_back(std::move(fn)); }

    /// Runs every listener, whatever the state.
    void Invoke();
    /// A player's press: runs the listeners when shown and interactable. Returns whether it did.
    /// Shown with its own flag off, it runs the refused listeners instead (and returns false).
    bool Click();
    /// Own flag, the groups above and shown in the hierarchy.
    bool IsInteractable() const;
    /// Shown, under groups that take touches, with its own flag off and a refused listener.
    bool CanRefuse() const;

    bool isPressed() const { return pressed_; }
    /// The event system marks the press (and the feedback scale).
    void SetPressed(bool pressed);

    void LateUpdate() override;

    /// The button on the object named `name` in the current scene (shown ones first), or nullptr.
    static Button* Find(const std::string& name, bool includeHidden = false);

private:
    /// What LateUpdate looks up every frame, kept while no object from the button up to the root has
    /// changed its components or its parent (see GameObject::componentsVersion).
    struct Lookups {
        struct Link {
            const GameObject* object = nullptr;
            uint64_t version = 0;
        };
        std::vector<Link> chain;  // the button's object first, then its parents
        std::vector<const CanvasGroup*> groups;
        RectTransform* rect = nullptr;
        std::vector<Graphic*> graphics;
    };
    const Lookups& CachedLookups();

    std::vector<std::function<void()>> listeners_;
    std::vector<std::function<void()>> refused_;
    bool pressed_ = false;
    Lookups lookups_;
};

}  // namespace engine::ui
