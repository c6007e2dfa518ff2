#pragma once
// A clip is decoded sound held in memory: interleaved signed 16-bit samples at a given rate. A clip may
// be known by its length alone (its samples not made yet, or never needed, as in a headless run): it
// then plays silently for that long, so the playing state is the same as with its samples.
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
    /// Length in sample frames while `pcm` is empty (the samples are made later, or not at all).
    size_t pendingFrames = 0;

    /// Number of sample frames (one sample per channel each).
    size_t frames() const {
        if (pcm.empty()) return pendingFrames;
        return channels > 0 ? pcm.size() / static_cast<size_t>(channels) : 0;
    }
    /// True when the samples are there to be heard.
    bool audible() const { return !pcm.empty(); }
    /// Duration in seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames()) / sampleRate) : 0.0f;
    }
};

}  // namespace engine
