#include "audio/MusicsManager.h"

namespace reefbite {

void MusicsManager::Awake() { instance = this; }

void MusicsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace reefbite
