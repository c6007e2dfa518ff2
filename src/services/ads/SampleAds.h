#pragma once
// The ad test panel (shown with --ads-panel): one button per ad operation, all with placement "test".
#include <string>

#include "engine/core/Component.h"

namespace reefbite {

class SampleAds : public engine::Component {
public:
    static inline SampleAds* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void VideoReward();
    void INterReward();
    void Inter();
    void OnBanner();
    void OffBanner();

    /// Presses the panel button with this object name ("SampleAds.VideoReward", ...); false when the
    /// name is not one of the panel's.
    bool Press(const std::string& buttonName);
};

}  // namespace reefbite
