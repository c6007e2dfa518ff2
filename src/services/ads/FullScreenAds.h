#pragma once
// Whether a full-screen ad (interstitial, rewarded video, rewarded interstitial, app-open) covers the
// game: from the moment an ad controller asks its SDK to show one until the SDK reports it closed or
// failed to show. On a phone such an ad covers the app; the game pauses play under it.
//
// The controllers own the truth (each knows whether its show is on screen); this class only reads it
// and tells one listener, the game's ad pause, when the answer changes. The controllers call Changed()
// at once when they put an ad up and when it goes, so the pause takes effect in the same frame.
#include <functional>

#include "engine/core/Routine.h"

namespace reefbite {

class FullScreenAds {
public:
    /// A full-screen ad is on screen now.
    static bool Showing();
    /// Called by the ad controllers after a show starts or ends; tells the listener when Showing()
    /// changed since it last heard.
    static void Changed();
    /// The one listener (empty to stop), told true when the first ad goes up and false when the last
    /// one closes. It hears the state at once when it is set.
    static void SetListener(std::function<void(bool showing)> listener);
    /// Waits `seconds` of real time, leaving out the time under full-screen ads: for what runs on
    /// real time but belongs to play (a screen change that the ad interrupted).
    static engine::Routine WaitRealtime(double seconds);

private:
    static inline std::function<void(bool)> listener_;
    static inline bool told_ = false;
};

}  // namespace reefbite
