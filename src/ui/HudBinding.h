#pragma once
// The HUD's values bound to the UI elements that show them. Setting a value updates its element at
// once, so the screen always shows what the HUD holds and nothing copies values onto the view by
// name every frame. Each value is bound once, when the view is built; a value whose element the view
// lacks (a test's stripped view) only keeps its value. The elements are held by weak handles: a value
// set while the scene is torn down (an ad answering late) touches nothing that is gone.
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Visibility.h"

namespace reefbite {

/// A button's switches as the play controller sets them.
struct ButtonState {
    bool active = true;
    bool interactable = true;
};

/// A screen, panel or banner that shows while the flag is set.
class ShownFlag {
public:
    explicit ShownFlag(bool on = false) : on_(on) {}
    void Bind(engine::GameObject* element) {
        element_ = element ? element->ref() : engine::Ref<engine::GameObject>();
        Apply();
    }
    void Set(bool on) {
        on_ = on;
        Apply();
    }
    bool get() const { return on_; }

private:
    void Apply() const { engine::ui::SetShown(element_.get(), on_); }
    engine::Ref<engine::GameObject> element_;
    bool on_;
};

/// A label's text.
class BoundText {
public:
    explicit BoundText(std::string text = {}) : text_(std::move(text)) {}
    void Bind(engine::ui::Text* label) {
        label_ = label ? label->ref<engine::ui::Text>() : engine::Ref<engine::ui::Text>();
        Apply();
    }
    void Set(std::string text) {
        text_ = std::move(text);
        Apply();
    }
    const std::string& get() const { return text_; }

private:
    void Apply() const {
        if (engine::ui::Text* label = label_.get(); label && label->text != text_) label->SetText(text_);
    }
    engine::Ref<engine::ui::Text> label_;
    std::string text_;
};

/// A button that the game shows or hides and switches on or off.
class BoundButton {
public:
    void Bind(engine::ui::Button* button) {
        button_ = button ? button->ref<engine::ui::Button>() : engine::Ref<engine::ui::Button>();
        Apply();
    }
    void SetShown(bool shown) {
        state_.active = shown;
        Apply();
    }
    void SetInteractable(bool interactable) {
        state_.interactable = interactable;
        Apply();
    }
    ButtonState get() const { return state_; }

private:
    void Apply() const {
        engine::ui::Button* button = button_.get();
        if (!button) return;
        button->interactable = state_.interactable;
        engine::ui::SetShown(button, state_.active);
    }
    engine::Ref<engine::ui::Button> button_;
    ButtonState state_;
};

/// A bar's value, 0..1, on its slider and the slider's fill image.
class BoundBar {
public:
    explicit BoundBar(float value = 0) : value_(value) {}
    void Bind(engine::ui::Slider* bar, engine::ui::Image* fill) {
        bar_ = bar ? bar->ref<engine::ui::Slider>() : engine::Ref<engine::ui::Slider>();
        fill_ = fill ? fill->ref<engine::ui::Image>() : engine::Ref<engine::ui::Image>();
        Apply();
    }
    void Set(float value) {
        value_ = value;
        Apply();
    }
    float get() const { return value_; }

private:
    void Apply() const {
        engine::ui::Slider* bar = bar_.get();
        if (!bar) return;
        bar->SetValueWithoutNotify(value_);
        if (engine::ui::Image* fill = fill_.get()) fill->fillAmount = bar->normalizedValue();
    }
    engine::Ref<engine::ui::Slider> bar_;
    engine::Ref<engine::ui::Image> fill_;
    float value_;
};

}  // namespace reefbite
