/*
 * Plays parsed script events into the engine's input, the network flag and the callbacks, frame by
 * frame. BeforeFrame first releases a finger left down by a tap, then applies the due events and
 * moves next_ past them; it can stop at the first later event because ScriptFile refuses a list
 * out of time order. PictureDueAfter looks ahead from the same next_, so it belongs after
 * BeforeFrame for that frame. Loading a new script resets the position and drops a pending
 * release.
 */
#include "app/ScriptRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/play/LevelBuilder.h"

namespace reefbite {

using Kind = ScriptEvent::Kind;

namespace {

// Depth first, a parent before its children; the first active match ends the search.
engine::GameObject* FindEntity(engine::GameObject& g, const std::string& id) {
    if (g.activeInHierarchy())
        if (const LevelEntity* e = g.GetComponent<LevelEntity>(); e && e->id == id) return &g;
    for (int i = 0; i < g.childCount(); ++i)
        if (engine::GameObject* found = FindEntity(*g.GetChild(i), id)) return found;
    return nullptr;
}

}  // namespace

bool ScriptRunner::Load(const std::string& path, std::string& error) {
    Reset();
    return ScriptFile::Load(path, events_, error);
}

bool ScriptRunner::Parse(const std::string& text, const std::string& file, std::string& error) {
    Reset();
    return ScriptFile::Parse(text, file, events_, error);
}

void ScriptRunner::Reset() {
    events_.clear();
    next_ = 0;
    releasePending_ = false;
}

engine::Vec2 ScriptRunner::WorldToScreen(engine::Vec2 world) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return world;
    return cam->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

engine::Vec2 ScriptRunner::ScriptScreenToScreen(engine::Vec2 pixels) {
    // On a screen 1000 pixels high, a script y of 100 becomes 900.
    return {pixels.x, static_cast<float>(engine::Screen::Current().height) - pixels.y};
}

engine::Vec2 ScriptRunner::ToScreen(const ScriptEvent& e) const {
    return e.screen ? ScriptScreenToScreen(e.point) : WorldToScreen(e.point);
}

void ScriptRunner::BeforeFrame(long long frameIndex) {
    // Comes before the new events so that a tap in the next frame starts from a released finger. A
    // tap at 0.05 s is pressed before frame 3 (3 / 60) and released before frame 4.
    if (releasePending_) {
        engine::Input::FeedRelease();
        releasePending_ = false;
    }
    const double now = static_cast<double>(frameIndex) / 60.0;
    while (next_ < events_.size() && events_[next_].t <= now + 1e-9) Apply(events_[next_++], frameIndex);
}

bool ScriptRunner::PictureDueAfter(long long frameIndex) const {
    // For frame 5 this is 6 / 60 = 0.1 s, so a screenshot at 0.1 s counts: it is applied before
    // frame 6, while frame 5 is the last one drawn. The 1e-9 below absorbs rounding in the
    // division.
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
        case Kind::Down:
            Input::FeedPress(ToScreen(e));
            break;
        case Kind::Move:
            Input::FeedMove(ToScreen(e));
            break;
        case Kind::Up:
            Input::FeedRelease();
            break;
        case Kind::TapObject: {
            engine::GameObject* found = nullptr;
            if (engine::Scene* scene = engine::Scene::Current())
                for (engine::GameObject* root : scene->roots())
                    if ((found = FindEntity(*root, e.text))) break;
            if (!found) {
                engine::Debug::Report("script: at " + engine::FormatJsonNumber(e.t) + " s, tapObject \"" +
                                      e.text + "\" names no active object of the level");
                break;
            }
            // The position is read when the event fires, so a moving object is pressed where it is
            // now.
            Input::FeedPress(WorldToScreen(found->transform().position().xy()));
            releasePending_ = true;
            break;
        }
        case Kind::Joystick:
            Input::SetJoystick(e.point);
            break;
        case Kind::Button: {
            // The callback goes first. In the lookup after it, finding the button is enough to
            // count as pressed, whatever Click returns.
            bool pressed = pressButton && pressButton(e.text);
            if (!pressed)
                if (engine::ui::Button* b = engine::ui::Button::Find(e.text)) pressed = b->Click() || true;
            if (!pressed)
                engine::Debug::Report("script: at " + engine::FormatJsonNumber(e.t) + " s, button \"" +
                                      e.text + "\" names no button on screen");
            break;
        }
        case Kind::Network:
            engine::Network::reachable = e.flag;
            break;
        case Kind::Dump:
            if (dump) dump(e.text, frameIndex);
            break;
        case Kind::Screenshot:
            if (!screenshot || !screenshot(e.text))
                engine::Debug::Report("script: no screenshot written to " + e.text);
            break;
    }
}

}  // namespace reefbite
