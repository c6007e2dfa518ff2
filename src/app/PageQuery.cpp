/*
 * Turns a page's question into JSON text by building a full state dump and adding a "page" object
 * to it. Fish positions are taken from the dump and mapped through the main camera, while button
 * rectangles are read from the canvases after a fresh layout. The words after the first come from
 * the same stream that gave "state", so the names are handled in the order asked.
 */
#include "app/PageQuery.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace reefbite {
namespace {
using nlohmann::json;

// Null, not an error, when there is no main camera or the position is not an array of two or more
// entries, so the caller can store the result as it is.
json ViewportOf(const json& worldXy) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || !worldXy.is_array() || worldXy.size() < 2) return nullptr;
    const engine::Vec3 v = cam->WorldToViewportPoint({worldXy[0].get<float>(), worldXy[1].get<float>(), 0});
    return {v.x, v.y};
}
}  // namespace

std::string PageQuery::Answer(const std::string& question, long long frame) {
    std::istringstream words(question);
    std::string what;
    words >> what;
    if (what != "state") return json{{"error", "questions are: state [button names]"}}.dump();

    json state = StateDump::Build(frame);
    const float w = static_cast<float>(engine::Screen::Current().width),
                h = static_cast<float>(engine::Screen::Current().height);
    const engine::Engine* running = engine::Engine::Current();
    const engine::ScreenInsets& safe = engine::Screen::Current().safeInsets;
    json page = {{"screen", {engine::Screen::Current().width, engine::Screen::Current().height}},
                 {"safeInsets", {safe.top, safe.bottom, safe.left, safe.right}},
                 {"paused", running && running->paused()},
                 {"background", running && running->background()}};
    json enemies = json::array();
    // A fish that cannot be mapped still adds a null entry, which keeps index i here the same fish
    // as index i in the dump.
    for (const json& e : state["enemies"]) enemies.push_back(ViewportOf(e["position"]));
    page["enemies"] = std::move(enemies);
    page["player"] = state["player"].is_object() ? ViewportOf(state["player"]["position"]) : json(nullptr);
    // Where the buttons are now (the canvases lay themselves out when drawn or hit-tested).
    for (engine::ui::Canvas* c : engine::ui::Canvas::Roots())
        c->Layout(engine::Screen::Current().width, engine::Screen::Current().height);
    json buttons = json::object();
    auto add = [&](const std::string& name, const engine::ui::Button* button) {
        const auto* rect = button ? button->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) return;
        const engine::Rect r = rect->screenRect();
        // Fractions of the screen: a button 200 pixels wide on a screen 1000 pixels wide has width
        // 0.2.
        buttons[name] = {r.center.x / w, r.center.y / h, r.size.x / w, r.size.y / h};
    };
    for (std::string name; words >> name;) {
        if (name != "*") {
            add(name, engine::ui::Button::Find(name));
            continue;
        }
        // Every button a player can press now, by its object's name (a second of one name gets "#2").
        for (engine::ui::Canvas* c : engine::ui::Canvas::Roots())
            for (const engine::ui::Button* b :
                 c->gameObject()->GetComponentsInChildren<engine::ui::Button>()) {
                if (!b->gameObject()->activeInHierarchy() || !b->enabled()) continue;
                std::string key = b->gameObject()->name;
                // The count restarts at 2 for each button, so three objects named btnPlay get
                // btnPlay, btnPlay#2 and btnPlay#3.
                for (int n = 2; buttons.contains(key); ++n)
                    key = b->gameObject()->name + "#" + std::to_string(n);
                add(key, b);
            }
    }
    page["buttons"] = std::move(buttons);
    state["page"] = std::move(page);
    return state.dump();
}

}  // namespace reefbite
