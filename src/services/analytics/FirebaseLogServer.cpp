/*
 * Passes analytics calls to the SDK, holding back those made before start-up completes.
 * SendOrQueue decides: a call is sent at once, or joins queueEvent and is saved under its own
 * store key. RestoreKept first queues what an earlier run left. On completion Flush deletes the
 * keys and moves the queue to released_, and SendReleased sends each call once the store has saved
 * that deletion. Calls still unsent at destruction are written back.
 */
#include "services/analytics/FirebaseLogServer.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/storage/KeyValueStore.h"

namespace reefbite {
namespace {

std::vector<sdk::AnalyticsParameter> Convert(const std::vector<LogParameter>& parameters) {
    std::vector<sdk::AnalyticsParameter> out;
    out.reserve(parameters.size());
    // A parameter with no SDK form is left out, so the result can be shorter than the input.
    for (auto& p : parameters)
        if (auto fp = p.GetFirebaseParameter()) out.push_back(std::move(*fp));
    return out;
}

}  // namespace

FirebaseLogServer::FirebaseLogServer(sdk::IAnalyticsSdk* sdk) : sdk_(sdk) {
    // Runs before any new call can be queued, so older calls stay ahead and new keys do not reuse
    // their numbers.
    RestoreKept();
}

FirebaseLogServer::~FirebaseLogServer() {
    engine::KeyValueStore* store = engine::KeyValueStore::Current();
    if (!store) return;
    // Flush has already deleted the keys of these calls, so they are written again for the next
    // run. Calls still in queueEvent need nothing, as their keys were never deleted. A call
    // without a key was made with no store and is not kept.
    for (const Waiting& waiting : *released_)
        if (!waiting.key.empty()) store->SetString(waiting.key, waiting.call.ToText());
    released_->clear();  // a send still posted finds nothing to send
}

void FirebaseLogServer::RestoreKept() {
    engine::KeyValueStore* store = engine::KeyValueStore::Current();
    if (!store) return;
    // Ordering by number matters because as text "10" sorts before "9". Collecting first also
    // means that DeleteKey below does not change the key list being walked.
    std::map<long long, std::string> kept;  // by number: the order they were made in
    for (const std::string& key : store->Keys()) {
        if (key.rfind(KEPT_PREFIX, 0) != 0) continue;
        long long n = -1;
        const char* digits = key.data() + KEPT_PREFIX.size();
        const auto [end, ec] = std::from_chars(digits, key.data() + key.size(), n);
        // The whole rest of the key must be a non-negative number: with "12x" parsing stops early,
        // and the key is left alone.
        if (ec == std::errc() && end == key.data() + key.size() && n >= 0) kept[n] = key;
    }
    for (const auto& [n, key] : kept) {
        std::optional<AnalyticsCall> call = AnalyticsCall::FromText(store->GetString(key));
        if (!call) {
            engine::Debug::Report("Store " + store->path() + ": key \"" + key +
                                  "\" does not hold an analytics event the game wrote; it is dropped");
            store->DeleteKey(key);
            continue;
        }
        queueEvent.push_back({std::move(*call), key});
        // The map ascends, so this ends one past the highest restored number: keys 3 and 7 give 8.
        nextKept_ = n + 1;
    }
}

void FirebaseLogServer::SendOrQueue(AnalyticsCall call) {
    if (IsCompleted) {
        if (sdk_) call.SendTo(*sdk_);
        return;
    }
    Waiting waiting{std::move(call), {}};
    if (engine::KeyValueStore* store = engine::KeyValueStore::Current()) {
        // Saved as soon as it is queued, so a run that ends before start-up completes still leaves
        // it for the next one. With no store the key stays empty and the call lives in memory
        // only.
        waiting.key = KEPT_PREFIX + std::to_string(nextKept_++);
        store->SetString(waiting.key, waiting.call.ToText());
    }
    queueEvent.push_back(std::move(waiting));
}

void FirebaseLogServer::LogEvent(const std::string& key) {
    SendOrQueue({AnalyticsCall::Kind::Event, key, {}});
}

void FirebaseLogServer::LogEvent(const std::string& name, const std::vector<LogParameter>& parameters) {
    // Converted now, so a queued send carries the parameters as they were when the call was made.
    SendOrQueue({AnalyticsCall::Kind::ParamsEvent, name, Convert(parameters)});
}

void FirebaseLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                                 int parameterValue) {
    // Widened to int64_t because SendTo sends an IntEvent only when its parameter holds that type.
    SendOrQueue(
        {AnalyticsCall::Kind::IntEvent, name, {{parameterName, static_cast<int64_t>(parameterValue)}}});
}

void FirebaseLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    SendOrQueue({AnalyticsCall::Kind::TextEvent, name, {{parameterName, parameterValue}}});
}

void FirebaseLogServer::LogEvent(const std::string& name, const std::string& param1,
                                 const std::string& value1, const std::string& param2,
                                 const std::string& value2) {
    SendOrQueue({AnalyticsCall::Kind::ParamsEvent, name, {{param1, value1}, {param2, value2}}});
}

void FirebaseLogServer::LogScene(const std::string&) {}

void FirebaseLogServer::SetUserProperty(const std::string& name, const std::string& val) {
    // The name goes in twice, since SendTo reads it from the parameter.
    SendOrQueue({AnalyticsCall::Kind::UserProperty, name, {{name, val}}});
}

void FirebaseLogServer::InitComplete(bool isComplete) {
    IsCompleted = isComplete;
    if (!isComplete || subjectClosed_) return;
    subjectClosed_ = true;  // the flush fires once for the life of the server
    Flush();
}

void FirebaseLogServer::Flush() {
    engine::KeyValueStore* store = engine::KeyValueStore::Current();
    while (!queueEvent.empty()) {
        Waiting waiting = std::move(queueEvent.front());
        queueEvent.pop_front();
        // Deleting the key only changes the store; SendReleased waits until that change is saved
        // before the call goes out.
        if (store && !waiting.key.empty()) store->DeleteKey(waiting.key);
        released_->push_back(std::move(waiting));
    }
    engine::MainThreadDispatcher* dispatcher = engine::MainThreadDispatcher::Current();
    if (!dispatcher) {
        SendReleased(released_, sdk_);
        return;
    }
    // The task shares the list and does not capture this, so it may run after the server is gone
    // and then finds the list emptied. The SDK pointer is a plain one and must still be valid.
    dispatcher->Post([released = released_, sdk = sdk_] { SendReleased(released, sdk); });
}

void FirebaseLogServer::SendReleased(const std::shared_ptr<Released>& released, sdk::IAnalyticsSdk* sdk) {
    const engine::KeyValueStore* store = engine::KeyValueStore::Current();
    // binary_search needs these names in ascending order.
    const std::vector<std::string> unsaved = store ? store->UnsavedKeys() : std::vector<std::string>{};
    while (!released->empty()) {
        const Waiting& next = released->front();
        // Sent only once the save has forgotten it: a run killed now does not send it again.
        if (!next.key.empty() && std::binary_search(unsaved.begin(), unsaved.end(), next.key)) break;
        if (sdk) next.call.SendTo(*sdk);
        released->pop_front();
    }
    if (released->empty()) return;
    // Tries again from a later dispatcher task. The shared pointer passed along keeps the list
    // alive between tries.
    if (engine::MainThreadDispatcher* dispatcher = engine::MainThreadDispatcher::Current())
        dispatcher->Post([released, sdk] { SendReleased(released, sdk); });
}

}  // namespace reefbite
