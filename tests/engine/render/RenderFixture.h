#pragma once
// A small scene for drawing tests: an engine, a main camera at the origin (5 world units half
// height, so 96 pixels a unit on a 540x960 frame) and helpers to place coloured squares.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace rendertest {

using namespace engine;

inline constexpr Color kBackground{0, 0, 1, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};

/// A square of side `side` centred on the origin, one colour.
inline Mesh Square(float side, Color c) {
    const float h = side * 0.5f;
    Mesh m;
    m.vertices = {{{-h, -h}, c, {0, 1}}, {{h, -h}, c, {1, 1}}, {{h, h}, c, {1, 0}}, {{-h, h}, c, {0, 0}}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Current().width = 540;
        Screen::Current().height = 960;
        camera = engine.scene().CreateObject("Main Camera")->AddComponent<Camera>();
        camera->backgroundColor = kBackground;
        Camera::SetMain(camera);
    }

    SpriteRenderer* AddSquare(const std::string& name, Vec2 at, float side, Color c) {
        GameObject* g = engine.scene().CreateObject(name);
        g->transform().SetPosition({at.x, at.y, 0});
        auto* s = g->AddComponent<SpriteRenderer>();
        s->SetMesh(Square(side, c));
        return s;
    }

    /// Builds this frame's draw list as the app does.
    DrawList& BuildFrame() {
        RenderPass::BuildFrame(list, Camera::main());
        return list;
    }

    Engine engine;
    Camera* camera = nullptr;
    DrawList list;
};

}  // namespace rendertest
