/*
 * Runs start-up as one coroutine that polls for a connection once a second, then polls the
 * dependency check once a frame. The outcome goes to the log server whether good or bad, while
 * messaging and remote configuration are set up only after success.
 */
#include "services/analytics/FirebaseService.h"

#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "sdk/IAnalyticsSdk.h"
#include "sdk/IAttributionSdk.h"
#include "sdk/IMessagingSdk.h"
#include "sdk/Sdks.h"
#include "services/analytics/UserLogServer.h"
#include "services/remoteconfig/VantorRemoteConfig.h"

namespace reefbite {

void FirebaseService::Start() {
    StartCoroutine(Run(this));
}

bool FirebaseService::InternetAvailable() {
    return engine::Network::IsReachable();
}

void FirebaseService::OnTokenReceived(const std::string& token) {
    if (sdk::IAttributionSdk* attribution = sdk::Sdks::Current().attribution)
        attribution->UpdateUninstallToken(token);
}

engine::Routine FirebaseService::Run(FirebaseService* self) {
    co_await engine::WaitForSecondsRealtime(1);
    while (!InternetAvailable()) co_await engine::WaitForSecondsRealtime(1);

    // Stays false when no analytics SDK is present, so that case ends like a failed check.
    bool ok = false;
    if (sdk::IAnalyticsSdk* analytics = sdk::Sdks::Current().analytics) {
        auto check = analytics->CheckAndFixDependenciesAsync();
        while (!check->IsCompleted()) co_await engine::NextFrame();
        // The order matters: Result() is read only once the task is known to be neither faulted
        // nor canceled.
        ok = !check->IsFaulted() && !check->IsCanceled() &&
             check->Result() == sdk::DependencyStatus::Available;
    }
    self->_fixResult = ok;
    // Comes before the remote-configuration fetch, so queued events are released first.
    UserLogServer::LogServer().InitComplete(ok);
    engine::Debug::Log(std::string("Firebase initialize : ") + (ok ? "True" : "False"));
    if (ok) {
        if (sdk::IMessagingSdk* messaging = sdk::Sdks::Current().messaging)
            messaging->SetTokenReceivedHandler([](const std::string& token) { OnTokenReceived(token); });
        (void)VantorRemoteConfig::FetchData();
    }
    self->done_ = true;
}

}  // namespace reefbite
