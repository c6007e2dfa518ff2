/*
 * Checks a JSON input script and turns it into ScriptEvent values. Load reads the file and hands
 * its text to Parse, which checks the outer shape and the number of events and then passes the
 * array entries one by one to ParseEvent. The time of an accepted event goes into the next call,
 * which is how time order is enforced. Parsing stops at the first problem, and a failed Parse
 * leaves the output list empty.
 */
#include "app/ScriptFile.h"

#include <cmath>

#include "engine/json/JsonReader.h"
#include "engine/system/Assets.h"

namespace reefbite {

using Kind = ScriptEvent::Kind;
using engine::Json;

namespace {

/// Events never mix two actions; these are the action keys in the order they are looked for.
const struct {
    const char* key;
    Kind kind;
} ACTIONS[] = {{"tap", Kind::Tap},
               {"down", Kind::Down},
               {"move", Kind::Move},
               {"up", Kind::Up},
               {"tapObject", Kind::TapObject},
               {"joystick", Kind::Joystick},
               {"button", Kind::Button},
               {"network", Kind::Network},
               {"dump", Kind::Dump},
               {"screenshot", Kind::Screenshot}};

bool ReadPoint(const Json& v, engine::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    double x = v[0].AsDouble(), y = v[1].AsDouble();
    // Written as a negated <= so that NaN fails too. The range is checked in double, before the
    // values are narrowed to float.
    if (!(std::fabs(x) <= 1e6) || !(std::fabs(y) <= 1e6)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool ParseEvent(const Json& ev, const std::string& where, double lastT, ScriptEvent& e, std::string& error) {
    const Json* t = ev.Find("t");
    // The negated >= turns away NaN as well as negative times; 1e7 seconds is the upper end of the
    // range.
    if (!ev.is_object() || !t || !t->is_number() || !(t->AsDouble() >= 0) || t->AsDouble() > 1e7) {
        error = where + ".t: a time in seconds (a number, 0 or more) is required";
        return false;
    }
    e.t = t->AsDouble();
    // Equal times pass, and such events keep their file order: 1.0, 1.0, 2.0 is accepted, 1.0, 0.5
    // is not.
    if (e.t < lastT) {
        error = where + ".t: events must be in time order";
        return false;
    }
    const char* action = nullptr;
    // The loop goes on through the table after a match, since a second action key can be noticed
    // only that way.
    for (const auto& a : ACTIONS) {
        if (!ev.Contains(a.key)) continue;
        if (action) {
            error = where + ": one action per event (found '" + action + "' and '" + a.key + "')";
            return false;
        }
        action = a.key;
        e.kind = a.kind;
    }
    // Runs before the missing-action check, so a misspelt action such as "tapp" is reported as an
    // unknown field by its name.
    for (const auto& [key, value] : ev.Members()) {
        bool known = key == "t" || key == "space";
        for (const auto& a : ACTIONS) known = known || key == a.key;
        if (!known) {
            error = where + "." + key + ": unknown field";
            return false;
        }
    }
    if (!action) {
        error = where +
                ": no action (tap, down, move, up, tapObject, joystick, button, network, dump, screenshot)";
        return false;
    }
    const Json& v = *ev.Find(action);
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
            // A release carries no data, so only true is accepted; network below takes both values
            // because it stores the flag.
            if (!v.is_boolean() || !v.AsBool()) {
                error = field + ": must be true";
                return false;
            }
            break;
        case Kind::Network:
            if (!v.is_boolean()) {
                error = field + ": true or false is required";
                return false;
            }
            e.flag = v.AsBool();
            break;
        case Kind::TapObject:
        case Kind::Button:
        case Kind::Dump:
        case Kind::Screenshot:
            if (!v.is_string() || v.AsString().empty()) {
                error = field + ": a non-empty text is required";
                return false;
            }
            e.text = v.AsString();
            break;
    }
    // Optional with any action; without it `screen` stays false and a point is in world units.
    if (const Json* s = ev.Find("space")) {
        if (!s->is_string() || (s->AsString() != "world" && s->AsString() != "screen")) {
            error = where + ".space: \"world\" or \"screen\" is required";
            return false;
        }
        e.screen = s->AsString() == "screen";
    }
    return true;
}

}  // namespace

bool ScriptFile::Parse(const std::string& text, const std::string& file, std::vector<ScriptEvent>& out,
                       std::string& error) {
    out.clear();
    std::vector<engine::JsonError> errors;
    std::optional<Json> root;
    {
        engine::JsonReport report(file, errors);
        root = engine::JsonParseReported(text, report);
    }
    if (!root) {
        error = errors.empty() ? file + ": not valid JSON" : errors.front().ToString();
        return false;
    }
    const Json* events = root->Find("events");
    if (!root->is_object() || !events || !events->is_array()) {
        error = file + ": events: an array of events is required";
        return false;
    }
    // Checked before the loop, so an oversized script is refused without any event being parsed.
    if (events->size() > MAX_EVENTS) {
        error = file + ": events: too many events (" + std::to_string(events->size()) + "; at most " +
                std::to_string(MAX_EVENTS) + ")";
        return false;
    }
    double lastT = 0;
    for (size_t i = 0; i < events->size(); ++i) {
        ScriptEvent e;
        // The prefix makes messages such as "run.json: events[2].t: events must be in time order".
        if (!ParseEvent((*events)[i], file + ": events[" + std::to_string(i) + "]", lastT, e, error)) {
            out.clear();
            return false;
        }
        lastT = e.t;
        out.push_back(std::move(e));
    }
    return true;
}

// A failed read returns before Parse, so `out` then keeps whatever the caller had in it.
bool ScriptFile::Load(const std::string& path, std::vector<ScriptEvent>& out, std::string& error) {
    std::string why;
    auto text = engine::Assets::ReadFile(path, engine::JsonLimits{}.maxBytes, &why);
    if (!text) {
        error = path + ": " + why;
        return false;
    }
    return Parse(*text, path, out, error);
}

}  // namespace reefbite
