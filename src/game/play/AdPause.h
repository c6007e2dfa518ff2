#pragma once
// Play stands still under a full-screen ad. On a phone such an ad covers the app; here the game would
// otherwise play on behind it: time, hunger, spawners, scroll powers and the play timer would run and
// a fish left alone would be eaten. While an ad shows, the play controller holds the time scale at 0
// (whatever the game asks for meanwhile), the mixer holds the music and sounds (the ad has its own),
// and a touch held from before the ad is nobody's: it reaches neither the buttons nor the steering,
// then or after the ad, until it is lifted. When the ad closes play goes on where it was, at the speed
// it had, and the music from where it stopped.
#include "engine/core/Component.h"

namespace reefbite {

class AdPause : public engine::Component {
public:
    static inline AdPause* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Play is held for an ad now.
    bool held() const { return held_; }

private:
    void Hold(bool showing);

    bool held_ = false;
};

}  // namespace reefbite
