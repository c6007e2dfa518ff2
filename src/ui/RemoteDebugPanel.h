#pragma once
// The remote-configuration debug panel: a dialog over the settings that shows the remote values the
// game reads now ("cappingtimeinter" as text, "isturnonads" as True or False, through the canvas
// scaler's labels) and a "Fetch now" button that asks the service for fresh values at once. The
// settings carry the button that opens it only in debug builds or when the game runs with
// --remote-debug.
//
//   "btnRemoteDebug"        in the settings, under its panel
//   "dialogRemoteDebug"     the dialog: "remoteCappingTimeInter", "remoteIsTurnOnAds" (the values),
//                           "remoteFetchStatus", and the buttons "btnRemoteShow" (show the values),
//                           "btnRemoteFetch" (fetch now) and "btnCloseRemoteDebug"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace reefbite {

class CanvasScalerUI;

class RemoteDebugPanel : public engine::Component {
public:
    static inline RemoteDebugPanel* instance = nullptr;
#ifdef NDEBUG
    static constexpr bool IN_DEBUG_BUILD = false;
#else
    static constexpr bool IN_DEBUG_BUILD = true;
#endif
    /// Whether the settings offer the panel (read when the scene is built): on in debug builds, and
    /// with --remote-debug.
    static bool enabled;

    /// Builds the dialog on `root` (the HUD canvas) and its opening button under `settingsPanel`;
    /// the values go to `scaler`'s labels.
    static RemoteDebugPanel* Build(engine::GameObject* root, engine::GameObject* settingsPanel,
                                   CanvasScalerUI* scaler);

    engine::GameObject* dialog = nullptr;
    engine::GameObject* openButton = nullptr;
    engine::GameObject* settings = nullptr;
    CanvasScalerUI* scaler = nullptr;
    engine::ui::Text* status = nullptr;
    int fetches = 0;

    bool IsShown() const;
    void Open(bool isOpen);
    /// "Fetch now": asks the service, and says so.
    void Fetch();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace reefbite
