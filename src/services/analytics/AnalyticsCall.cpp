/*
 * Replays an analytics call on the SDK and converts it to and from the JSON text kept in the save.
 * ToText writes each parameter through Written and FromText reads it back through Read, so the two
 * must agree on the type letters and the layout. Reading is strict: one bad field or parameter
 * rejects the whole call, so no partly restored event is sent.
 */
#include "services/analytics/AnalyticsCall.h"

#include "engine/json/Json.h"
#include "engine/json/JsonParser.h"

namespace reefbite {
namespace {

/// A parameter as [name, type, value]: the type ("i", "d" or "s") keeps a whole double a double.
engine::Json Written(const sdk::AnalyticsParameter& p) {
    // An int64 3 named "level" becomes ["level","i",3]. Anything that is neither an integer nor a
    // double is taken as text, so a new value type would need its own branch here and in Read.
    engine::Json triple = engine::Json::Array();
    triple.MutableItems().push_back(engine::Json::String(p.name));
    if (const auto* i = std::get_if<int64_t>(&p.value)) {
        triple.MutableItems().push_back(engine::Json::String("i"));
        triple.MutableItems().push_back(engine::Json::Integer(*i));
    } else if (const auto* d = std::get_if<double>(&p.value)) {
        triple.MutableItems().push_back(engine::Json::String("d"));
        triple.MutableItems().push_back(engine::Json::Number(*d));
    } else {
        triple.MutableItems().push_back(engine::Json::String("s"));
        triple.MutableItems().push_back(engine::Json::String(std::get<std::string>(p.value)));
    }
    return triple;
}

// Accepts exactly three items, with the value matching its letter. Any other letter or a mismatch,
// such as "i" with 2.5, gives nullopt.
std::optional<sdk::AnalyticsParameter> Read(const engine::Json& triple) {
    if (!triple.is_array() || triple.size() != 3 || !triple[0].is_string() || !triple[1].is_string())
        return std::nullopt;
    const std::string& type = triple[1].AsString();
    const engine::Json& v = triple[2];
    if (type == "i" && v.is_number_integer())
        return sdk::AnalyticsParameter{triple[0].AsString(), v.AsInt64()};
    // Takes any number, whole ones included, so a double 2.0 that was written as 2 still comes
    // back as a double.
    if (type == "d" && v.is_number()) return sdk::AnalyticsParameter{triple[0].AsString(), v.AsDouble()};
    if (type == "s" && v.is_string()) return sdk::AnalyticsParameter{triple[0].AsString(), v.AsString()};
    return std::nullopt;
}

}  // namespace

void AnalyticsCall::SendTo(sdk::IAnalyticsSdk& sdk) const {
    // Null when there are no parameters. The single-parameter kinds check it and the value's type
    // before std::get, which throws on the wrong type; a call that does not fit its kind sends
    // nothing.
    const sdk::AnalyticsParameter* first = parameters.empty() ? nullptr : &parameters.front();
    switch (kind) {
        case Kind::Event:
            sdk.LogEvent(name);
            break;
        case Kind::IntEvent:
            if (first && std::holds_alternative<int64_t>(first->value))
                sdk.LogEvent(name, first->name, std::get<int64_t>(first->value));
            break;
        case Kind::TextEvent:
            if (first && std::holds_alternative<std::string>(first->value))
                sdk.LogEvent(name, first->name, std::get<std::string>(first->value));
            break;
        case Kind::ParamsEvent:
            sdk.LogEvent(name, parameters);
            break;
        case Kind::UserProperty:
            if (first && std::holds_alternative<std::string>(first->value))
                sdk.SetUserProperty(first->name, std::get<std::string>(first->value));
            break;
    }
}

// An IntEvent "level_up" with level 3 gives {"k":1,"n":"level_up","p":[["level","i",3]]}. The kind
// is stored as its number, so renumbering the enum would change the meaning of calls already
// saved.
std::string AnalyticsCall::ToText() const {
    engine::Json params = engine::Json::Array();
    for (const sdk::AnalyticsParameter& p : parameters) params.MutableItems().push_back(Written(p));
    return engine::Json::Object({{"k", engine::Json::Integer(static_cast<int>(kind))},
                                 {"n", engine::Json::String(name)},
                                 {"p", std::move(params)}})
        .Dump();
}

std::optional<AnalyticsCall> AnalyticsCall::FromText(const std::string& text) {
    engine::JsonSyntaxError error;
    const std::optional<engine::Json> doc = engine::JsonParser::Parse(text, error);
    if (!doc || !doc->is_object()) return std::nullopt;
    const engine::Json* k = doc->Find("k");
    const engine::Json* n = doc->Find("n");
    const engine::Json* p = doc->Find("p");
    // The range check comes before the cast to Kind: only 0 to 4 name an operation. It relies on
    // UserProperty staying the last value.
    if (!k || !k->is_number_integer() || k->AsInt64() < 0 ||
        k->AsInt64() > static_cast<int>(Kind::UserProperty) || !n || !n->is_string() || !p || !p->is_array())
        return std::nullopt;
    AnalyticsCall call;
    call.kind = static_cast<Kind>(k->AsInt64());
    call.name = n->AsString();
    for (const engine::Json& triple : p->Items()) {
        std::optional<sdk::AnalyticsParameter> parameter = Read(triple);
        if (!parameter) return std::nullopt;
        call.parameters.push_back(std::move(*parameter));
    }
    return call;
}

}  // namespace reefbite
