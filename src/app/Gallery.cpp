#include "app/Gallery.h"

#include "engine/core/Log.h"

namespace reefbite {

int Gallery::Render(const std::string& pngPath) {
    engine::Debug::LogError("Gallery: cannot write " + pngPath + " yet");
    return 1;
}

}  // namespace reefbite
