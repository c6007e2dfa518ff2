#pragma once
// One call to the analytics SDK, as data: which of the SDK's operations, the event or property name
// and the parameters. Calls made before analytics start-up has completed wait as these, and are kept
// in the save as one JSON text each ({"k":kind,"n":name,"p":[[name,"i"|"d"|"s",value],...]}) so that a run
// that ends offline sends them on a later run.
#include <optional>
#include <string>
#include <vector>

#include "sdk/IAnalyticsSdk.h"

namespace reefbite {

struct AnalyticsCall {
    /// The SDK operation: an event with no parameter, with one integer, with one text, with a list of
    /// parameters, or a user property (its one parameter holds the value as text).
    enum class Kind { Event = 0, IntEvent = 1, TextEvent = 2, ParamsEvent = 3, UserProperty = 4 };
    Kind kind = Kind::Event;
    std::string name;
    std::vector<sdk::AnalyticsParameter> parameters;

    /// Makes the call on `sdk`.
    void SendTo(sdk::IAnalyticsSdk& sdk) const;
    /// The call as compact JSON text.
    std::string ToText() const;
    /// The call written by ToText, or nullopt for a text that is not one (a damaged or hand-edited save).
    static std::optional<AnalyticsCall> FromText(const std::string& text);
};

}  // namespace reefbite
