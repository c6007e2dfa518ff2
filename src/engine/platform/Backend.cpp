/*
 * Chooses the concrete backend for a run, gives backends a common way to report failure, and
 * unpacks single pixels of a captured frame.
 */
#include "engine/platform/Backend.h"

#include "engine/core/Log.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/SdlBackend.h"

namespace engine {

std::unique_ptr<Backend> Backend::Create(bool headless) {
    if (headless) return std::make_unique<HeadlessBackend>();
    return std::make_unique<SdlBackend>();
}

bool Backend::Fail(const std::string& message) {
    lastError_ = message;
    Debug::LogError(message);
    return false;
}

FramePixels::Rgba FramePixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Rows lie one after another without padding: at width 540, pixel (3, 2) is element 2 * 540 +
    // 3 = 1083.
    const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    // Memory order R, G, B, A whatever the byte order of the machine.
    const auto* b = reinterpret_cast<const unsigned char*>(&p);
    return {b[0], b[1], b[2], b[3]};
}

}  // namespace engine
