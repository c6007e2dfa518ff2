#pragma once
// The analytics back end. The SDK may be used only once the analytics service has passed its start-up
// check, so every call made before then is held in a queue of deferred sends; InitComplete(true)
// releases them through the main-thread dispatcher, oldest first, so they all reach the SDK on the next
// frame in the order they were made. From then on calls go straight to the SDK.
#include <deque>
#include <functional>

#include "sdk/IAnalyticsSdk.h"
#include "services/analytics/IUserLog.h"

namespace reefbite {

class FirebaseLogServer : public IUserLog {
public:
    /// `sdk` may be null: sends are then dropped where they would reach the SDK.
    explicit FirebaseLogServer(sdk::IAnalyticsSdk* sdk) : sdk_(sdk) {}

    void LogEvent(const std::string& key) override;
    void LogEvent(const std::string& name, const std::vector<LogParameter>& parameters) override;
    void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;
    void LogEvent(const std::string& name, const std::string& param1, const std::string& value1,
                  const std::string& param2, const std::string& value2) override;
    void LogScene(const std::string& sceneName) override;
    void SetUserProperty(const std::string& name, const std::string& val) override;
    void InitComplete(bool isComplete) override;

    bool IsCompleted = false;
    /// Sends waiting for start-up to complete (for tests and state dumps).
    size_t queuedCount() const { return queueEvent.size(); }

private:
    using Send = std::function<void(sdk::IAnalyticsSdk&)>;
    /// Sends now when start-up is complete, else queues.
    void SendOrQueue(Send send);
    void Flush();

    sdk::IAnalyticsSdk* sdk_;
    std::deque<Send> queueEvent;
    bool subjectClosed_ = false;  // the one-shot flush has fired
};

}  // namespace reefbite
