#pragma once
// Which SDK implementations this run uses: the desktop stand-ins, or fakes in tests. Start-up fills it;
// the services read it. Each pointer may be null (that service is then silent).
namespace reefbite::sdk {

class IAdMediationSdk;
class IAppOpenAdSdk;
class IAnalyticsSdk;
class IMessagingSdk;
class IAttributionSdk;
class IRemoteConfigSdk;

struct Sdks {
    IAdMediationSdk* ads = nullptr;
    IAppOpenAdSdk* appOpen = nullptr;
    IAnalyticsSdk* analytics = nullptr;
    IMessagingSdk* messaging = nullptr;
    IAttributionSdk* attribution = nullptr;
    IRemoteConfigSdk* remoteConfig = nullptr;

    /// The set in use (all null until start-up).
    static Sdks& Current() {
        static Sdks current;
        return current;
    }
};

}  // namespace reefbite::sdk
