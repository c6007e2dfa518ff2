#pragma once
// A slider between minValue and maxValue (0..1 by default). The fill rectangle's right anchor (or top,
// when vertical) follows the value, and an optional handle sits at the value. Interactable sliders can
// be dragged.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool vertical = false;
    bool interactable = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    float value() const { return value_; }
    /// Clamps into [minValue, maxValue]; listeners run when the value changes.
    void SetValue(float v);
    /// Sets the value without telling the listeners.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void AddListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }

    /// Moves the value to where a finger at this screen point is along the slider.
    void DragTo(Vec2 screen);

    void Awake() override;
    void LateUpdate() override { Apply(); }

private:
    void Apply();
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine::ui
