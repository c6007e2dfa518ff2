/*
 * Holds what the game sends to attribution in public fields for a test to read: single values keep
 * the latest call, events pile up in order. Messaging runs the other way: the game registers a
 * handler and the test pushes a token through it.
 */
#pragma once
// Scriptable attribution and messaging SDKs for tests.
#include <map>
#include <string>
#include <vector>

#include "sdk/IAttributionSdk.h"
#include "sdk/IMessagingSdk.h"

namespace reefbite::sdk {

class FakeAttributionSdk : public IAttributionSdk {
public:
    void SetAppId(const std::string& id) override { appId = id; }
    void SetDevKey(const std::string& key) override { devKey = key; }
    void SetConversionDataReporting(bool on) override { conversionData = on; }
    // Only raises the flag; SendEvent records events whether or not this was called.
    void Start() override { started = true; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        events.push_back({name, values});
    }
    void UpdateUninstallToken(const std::string& token) override { uninstallToken = token; }

    struct Event {
        std::string name;
        std::map<std::string, std::string> values;
    };
    std::string appId, devKey, uninstallToken;
    bool conversionData = false, started = false;
    std::vector<Event> events;
};

class FakeMessagingSdk : public IMessagingSdk {
public:
    void SetTokenReceivedHandler(std::function<void(const std::string&)> h) override {
        handler = std::move(h);
    }
    void Deliver(const std::string& token) {
        // A token delivered before a handler is set is dropped, not kept for later.
        if (handler) handler(token);
    }
    std::function<void(const std::string&)> handler;
};

}  // namespace reefbite::sdk
