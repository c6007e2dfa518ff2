#pragma once
// A small UI scene for the UI tests: an engine, a 540x960 screen and helpers that add elements.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Current().width = 540;
        engine::Screen::Current().height = 960;
        root = engine.scene().CreateObject("Canvas");
        canvas = root->AddComponent<engine::ui::Canvas>();
    }

    /// A fixed-size element anchored at `anchor` of `parent` (canvas units).
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                                engine::Vec2 size, engine::Vec2 pos = {}) {
        engine::GameObject* g = engine.scene().CreateObject(name, parent ? parent : root);
        g->AddComponent<engine::ui::RectTransform>()->SetFixed(anchor, size, pos);
        return g;
    }
    engine::ui::Image* ImageAt(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                               engine::Vec2 size, engine::Vec2 pos = {}) {
        return Element(name, parent, anchor, size, pos)->AddComponent<engine::ui::Image>();
    }
    void Layout() { canvas->Layout(engine::Screen::Current().width, engine::Screen::Current().height); }
    /// Screen point (pixels, origin bottom left) of a canvas point, for the 540x960 screen.
    static engine::Vec2 ScreenOf(engine::Vec2 canvasPoint) { return canvasPoint * 0.5f; }

    engine::Engine engine;
    engine::GameObject* root = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace uitest
