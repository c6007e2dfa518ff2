/*
 * Turns each logging call into a closure that needs only an SDK reference, then either runs it or
 * stores it. SendOrQueue makes that choice from IsCompleted, which InitComplete sets, and the
 * first successful InitComplete empties the queue through Flush. Closures capture their arguments
 * by value, because a stored one runs after the caller's strings may be gone.
 */
#include "services/analytics/FirebaseLogServer.h"

#include "engine/platform/MainThreadDispatcher.h"

namespace reefbite {
namespace {

// The result can be shorter than the input: a parameter without an SDK form is left out, and the
// rest keep their order.
std::vector<sdk::AnalyticsParameter> Convert(const std::vector<LogParameter>& parameters) {
    std::vector<sdk::AnalyticsParameter> out;
    out.reserve(parameters.size());
    for (auto& p : parameters)
        if (auto fp = p.GetFirebaseParameter()) out.push_back(std::move(*fp));
    return out;
}

}  // namespace

void FirebaseLogServer::SendOrQueue(Send send) {
    if (IsCompleted) {
        // Without an SDK the send is dropped here and not queued, since nothing could ever take
        // it.
        if (sdk_) send(*sdk_);
        return;
    }
    queueEvent.push_back(std::move(send));
}

void FirebaseLogServer::LogEvent(const std::string& key) {
    SendOrQueue([key](sdk::IAnalyticsSdk& s) { s.LogEvent(key); });
}

void FirebaseLogServer::LogEvent(const std::string& name, const std::vector<LogParameter>& parameters) {
    // Converted now, so a queued send carries the parameters as they were when the call was made.
    SendOrQueue([name, ps = Convert(parameters)](sdk::IAnalyticsSdk& s) { s.LogEvent(name, ps); });
}

void FirebaseLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                                 int parameterValue) {
    // The value is widened to int64_t, the integer width LogParameter also uses.
    SendOrQueue([=](sdk::IAnalyticsSdk& s) {
        s.LogEvent(name, parameterName, static_cast<int64_t>(parameterValue));
    });
}

void FirebaseLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    SendOrQueue([=](sdk::IAnalyticsSdk& s) { s.LogEvent(name, parameterName, parameterValue); });
}

void FirebaseLogServer::LogEvent(const std::string& name, const std::string& param1,
                                 const std::string& value1, const std::string& param2,
                                 const std::string& value2) {
    std::vector<sdk::AnalyticsParameter> ps{{param1, value1}, {param2, value2}};
    SendOrQueue([name, ps](sdk::IAnalyticsSdk& s) { s.LogEvent(name, ps); });
}

// Scene names are neither sent nor queued by this back end; MockLogServer does print them.
void FirebaseLogServer::LogScene(const std::string&) {}

void FirebaseLogServer::SetUserProperty(const std::string& name, const std::string& val) {
    SendOrQueue([=](sdk::IAnalyticsSdk& s) { s.SetUserProperty(name, val); });
}

void FirebaseLogServer::InitComplete(bool isComplete) {
    IsCompleted = isComplete;
    // A failed start-up leaves the queue untouched, so a later InitComplete(true) can still
    // release it.
    if (!isComplete || subjectClosed_) return;
    subjectClosed_ = true;  // the flush fires once for the life of the server
    Flush();
}

void FirebaseLogServer::Flush() {
    engine::MainThreadDispatcher* dispatcher = engine::MainThreadDispatcher::Current();
    while (!queueEvent.empty()) {
        // Taken off the queue before anything else, so the loop also ends when the null check
        // below skips the send.
        Send send = std::move(queueEvent.front());
        queueEvent.pop_front();
        sdk::IAnalyticsSdk* target = sdk_;
        if (!target) continue;
        // The posted closure copies the SDK pointer and the send but not this server, so the SDK
        // object must outlive the posted work. With no dispatcher the send runs at once.
        if (dispatcher)
            dispatcher->Post([target, send] { send(*target); });
        else
            send(*target);
    }
}

}  // namespace reefbite
