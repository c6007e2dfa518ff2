/*
 * Lets several back ends stand behind one IUserLog, so callers need not know how many there are.
 */
#pragma once
// Repeats every call to each back end of its list, in list order.
#include <memory>
#include <vector>

#include "services/analytics/IUserLog.h"

namespace reefbite {

class MultiLogServer : public IUserLog {
public:
    using ServerList = std::vector<std::shared_ptr<IUserLog>>;
    // The list is shared and not copied, so a back end added later through another owner also
    // receives calls. It must not be null, as ForEach dereferences it unchecked.
    explicit MultiLogServer(std::shared_ptr<ServerList> serverList) : _serverList(std::move(serverList)) {}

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

private:
    // An empty list makes the call do nothing, and entries must not be null. A back end must not
    // add to the list during a call, since growing the vector invalidates the loop's iterators.
    template <class Fn>
    void ForEach(Fn fn) {
        for (auto& s : *_serverList) fn(*s);
    }
    std::shared_ptr<ServerList> _serverList;
};

}  // namespace reefbite
