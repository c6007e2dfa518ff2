#pragma once
// A clip is decoded sound held in memory: interleaved signed 16-bit samples at a given rate.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    /// 1 = mono, 2 = stereo (samples interleaved left, right).
    int channels = 1;
    /// Must not change once the clip has been played: the SDL mixer reads it in place.
    std::vector<int16_t> pcm;

    /// Number of sample frames (one sample per channel each).
    size_t frames() const { return channels > 0 ? pcm.size() / static_cast<size_t>(channels) : 0; }
    /// Duration in seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames()) / sampleRate) : 0.0f;
    }
};

}  // namespace engine
