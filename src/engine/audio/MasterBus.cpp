/*
 * Turns voice volumes into mixer steps, then undoes that headroom on the summed samples, applies
 * the gain and limits the peaks.
 */
#include "engine/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace engine {

int MasterBus::VoiceSteps(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * HEADROOM * 128.0f));
}

float MasterBus::Limit(float x) {
    const float a = std::fabs(x);
    if (a <= KNEE) return x;
    // slope 1 at the knee, so the bend is not heard as a corner
    const float range = CEILING - KNEE;
    const float y = KNEE + range * std::tanh((a - KNEE) / range);
    return std::copysign(y, x);
}

void MasterBus::Process(int16_t* samples, size_t count) const {
    // At gain 1 a summed sample of 8192 scales to 0.5, exactly the knee, and is stored as 16384.
    const float scale = gain / HEADROOM / 32768.0f;
    for (size_t i = 0; i < count; ++i) {
        const float y = Limit(static_cast<float>(samples[i]) * scale);
        samples[i] = static_cast<int16_t>(std::lround(y * 32768.0f));
    }
}

}  // namespace engine
