#include "app/ScriptRunner.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/play/LevelBuilder.h"

namespace reefbite {

using nlohmann::json;
using Kind = ScriptEvent::Kind;

namespace {

/// Events never mix two actions; these are the action keys in the order they are looked for.
const struct {
    const char* key;
    Kind kind;
} ACTIONS[] = {{"tap", Kind::Tap},         {"down", Kind::Down},       {"move", Kind::Move},
               {"up", Kind::Up},           {"tapObject", Kind::TapObject}, {"joystick", Kind::Joystick},
               {"button", Kind::Button},   {"network", Kind::Network}, {"dump", Kind::Dump},
               {"screenshot", Kind::Screenshot}};

bool ReadPoint(const json& v, engine::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

engine::GameObject* FindEntity(engine::GameObject& g, const std::string& id) {
    if (g.activeInHierarchy())
        if (const LevelEntity* e = g.GetComponent<LevelEntity>(); e && e->id == id) return &g;
    for (int i = 0; i < g.childCount(); ++i)
        if (engine::GameObject* found = FindEntity(*g.GetChild(i), id)) return found;
    return nullptr;
}

}  // namespace

bool ScriptRunner::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

bool ScriptRunner::Parse(const std::string& text, const std::string& file, std::string& error) {
    events_.clear();
    next_ = 0;
    releasePending_ = false;
    json root = json::parse(text, nullptr, false, true);
    if (root.is_discarded()) {
        error = file + ": not valid JSON";
        return false;
    }
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array()) {
        error = file + ": events: an array of events is required";
        return false;
    }
    double lastT = 0;
    for (size_t i = 0; i < root["events"].size(); ++i) {
        const json& ev = root["events"][i];
        const std::string where = file + ": events[" + std::to_string(i) + "]";
        if (!ev.is_object() || !ev.contains("t") || !ev["t"].is_number() || ev["t"].get<double>() < 0) {
            error = where + ".t: a time in seconds (a number, 0 or more) is required";
            return false;
        }
        ScriptEvent e;
        e.t = ev["t"].get<double>();
        if (e.t < lastT) {
            error = where + ".t: events must be in time order";
            return false;
        }
        lastT = e.t;
        const char* action = nullptr;
        for (const auto& a : ACTIONS) {
            if (!ev.contains(a.key)) continue;
            if (action) {
                error = where + ": one action per event (found '" + action + "' and '" + a.key + "')";
                return false;
            }
            action = a.key;
            e.kind = a.kind;
        }
        for (const auto& [key, value] : ev.items()) {
            bool known = key == "t" || key == "space";
            for (const auto& a : ACTIONS) known = known || key == a.key;
            if (!known) {
                error = where + "." + key + ": unknown field";
                return false;
            }
            (void)value;
        }
        if (!action) {
            error = where + ": no action (tap, down, move, up, tapObject, joystick, button, network, dump, screenshot)";
            return false;
        }
        const json& v = ev[action];
        const std::string field = where + "." + action;
        switch (e.kind) {
            case Kind::Tap:
            case Kind::Down:
            case Kind::Move:
            case Kind::Joystick:
                if (!ReadPoint(v, e.point)) {
                    error = field + ": a point [x, y] is required";
                    return false;
                }
                break;
            case Kind::Up:
                if (!v.is_boolean() || !v.get<bool>()) {
                    error = field + ": must be true";
                    return false;
                }
                break;
            case Kind::Network:
                if (!v.is_boolean()) {
                    error = field + ": true or false is required";
                    return false;
                }
                e.flag = v.get<bool>();
                break;
            case Kind::TapObject:
            case Kind::Button:
            case Kind::Dump:
            case Kind::Screenshot:
                if (!v.is_string() || v.get<std::string>().empty()) {
                    error = field + ": a non-empty text is required";
                    return false;
                }
                e.text = v.get<std::string>();
                break;
        }
        if (ev.contains("space")) {
            const json& s = ev["space"];
            if (!s.is_string() || (s != "world" && s != "screen")) {
                error = where + ".space: \"world\" or \"screen\" is required";
                return false;
            }
            e.screen = s == "screen";
        }
        events_.push_back(std::move(e));
    }
    return true;
}

engine::Vec2 ScriptRunner::WorldToScreen(engine::Vec2 world) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return world;
    return cam->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

engine::Vec2 ScriptRunner::ScriptScreenToScreen(engine::Vec2 pixels) {
    return {pixels.x, static_cast<float>(engine::Screen::height) - pixels.y};
}

engine::Vec2 ScriptRunner::ToScreen(const ScriptEvent& e) const {
    return e.screen ? ScriptScreenToScreen(e.point) : WorldToScreen(e.point);
}

void ScriptRunner::BeforeFrame(long long frameIndex) {
    if (releasePending_) {
        engine::Input::FeedRelease();
        releasePending_ = false;
    }
    const double now = static_cast<double>(frameIndex) / 60.0;
    while (next_ < events_.size() && events_[next_].t <= now + 1e-9) Apply(events_[next_++], frameIndex);
}

bool ScriptRunner::PictureDueAfter(long long frameIndex) const {
    const double next = static_cast<double>(frameIndex + 1) / 60.0;
    for (size_t i = next_; i < events_.size() && events_[i].t <= next + 1e-9; ++i)
        if (events_[i].kind == ScriptEvent::Kind::Screenshot) return true;
    return false;
}

void ScriptRunner::Apply(const ScriptEvent& e, long long frameIndex) {
    using engine::Input;
    switch (e.kind) {
        case Kind::Tap:
            Input::FeedPress(ToScreen(e));
            releasePending_ = true;
            break;
        case Kind::Down: Input::FeedPress(ToScreen(e)); break;
        case Kind::Move: Input::FeedMove(ToScreen(e)); break;
        case Kind::Up: Input::FeedRelease(); break;
        case Kind::TapObject: {
            engine::GameObject* found = nullptr;
            if (engine::Scene* scene = engine::Scene::Current())
                for (engine::GameObject* root : scene->roots())
                    if ((found = FindEntity(*root, e.text))) break;
            if (!found) {
                engine::Debug::LogWarning("Script: no active object for entity '" + e.text + "'");
                break;
            }
            Input::FeedPress(WorldToScreen(found->transform().position().xy()));
            releasePending_ = true;
            break;
        }
        case Kind::Joystick: Input::SetJoystick(e.point); break;
        case Kind::Button: {
            bool pressed = pressButton && pressButton(e.text);
            if (!pressed)
                if (engine::ui::Button* b = engine::ui::Button::Find(e.text)) pressed = b->Click() || true;
            if (!pressed) engine::Debug::LogWarning("Script: unknown button '" + e.text + "'");
            break;
        }
        case Kind::Network: engine::Network::reachable = e.flag; break;
        case Kind::Dump:
            if (dump) dump(e.text, frameIndex);
            break;
        case Kind::Screenshot:
            if (!screenshot || !screenshot(e.text)) engine::Debug::LogWarning("Script: no screenshot taken for " + e.text);
            break;
    }
}

}  // namespace reefbite
