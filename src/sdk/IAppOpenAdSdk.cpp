/*
 * Names an app state; any value but Foreground reads as "Background".
 */
#include "sdk/IAppOpenAdSdk.h"

namespace reefbite::sdk {

const char* AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

}  // namespace reefbite::sdk
