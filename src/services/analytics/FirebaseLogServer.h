#pragma once
// The analytics back end. The SDK may be used only once the analytics service has passed its start-up
// check, so every call made before then waits in a queue; InitComplete(true) releases them through the
// main-thread dispatcher, oldest first, so they all reach the SDK on the next frame in the order they
// were made. From then on calls go straight to the SDK.
//
// A waiting call is also kept in the save (a text under KEPT_PREFIX + its number), so that calls made
// in a run that never got online (or was killed) are not lost: the next run starts with them at the head
// of its queue and sends them once it is online, as the SDKs this stands in for do. None is sent twice:
// on release a call's key is deleted, and the call goes to the SDK only once the save holds that
// deletion (normally the frame after; later while the save cannot be written).
#include <deque>
#include <memory>
#include <string>

#include "sdk/IAnalyticsSdk.h"
#include "services/analytics/AnalyticsCall.h"
#include "services/analytics/IUserLog.h"

namespace reefbite {

class FirebaseLogServer : public IUserLog {
public:
    /// Key prefix of a call kept in the save while it waits; its number follows in decimal.
    static inline const std::string KEPT_PREFIX = "analytics_waiting_";

    /// `sdk` may be null: sends are then dropped where they would reach the SDK. The calls an earlier
    /// run kept in the current store wait at the head of the queue.
    explicit FirebaseLogServer(sdk::IAnalyticsSdk* sdk);
    /// Calls released but not sent yet (the save had not forgotten them) are kept again for a later run.
    ~FirebaseLogServer() override;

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
    /// Calls waiting for start-up to complete (for tests and state dumps).
    size_t queuedCount() const { return queueEvent.size(); }

private:
    struct Waiting {
        AnalyticsCall call;
        std::string key;  // where the save keeps it; empty when it is not kept
    };
    using Released = std::deque<Waiting>;

    /// Sends now when start-up is complete, else queues and keeps.
    void SendOrQueue(AnalyticsCall call);
    /// Reads the calls kept by an earlier run into the queue.
    void RestoreKept();
    void Flush();
    /// Sends, oldest first, the released calls whose key the save no longer holds; the rest try again
    /// on the next frame.
    static void SendReleased(const std::shared_ptr<Released>& released, sdk::IAnalyticsSdk* sdk);

    sdk::IAnalyticsSdk* sdk_;
    std::deque<Waiting> queueEvent;
    std::shared_ptr<Released> released_ = std::make_shared<Released>();
    long long nextKept_ = 0;
    bool subjectClosed_ = false;  // the one-shot flush has fired
};

}  // namespace reefbite
