#pragma once
// How a rewarded advertisement ended; only Finished earns the reward.
#include <functional>

namespace reefbite {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

inline const char* ShowResultName(ShowResult r) {
    switch (r) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    return "Failed";
}

using RewardCallback = std::function<void(ShowResult)>;

}  // namespace reefbite
