#pragma once
// Reading back what the mixer recorded (--record-audio, Mixer::StartRecording): 16-bit stereo at
// 44.1 kHz after a 44-byte header.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace reefbite::testing {

/// The interleaved samples of the WAV file at `path`.
inline std::vector<int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> s;
    for (size_t i = 44; i + 1 < b.size(); i += 2)
        s.push_back(static_cast<int16_t>(static_cast<uint8_t>(b[i]) | (static_cast<uint8_t>(b[i + 1]) << 8)));
    return s;
}

/// Mean absolute level of the left side from `from` to `to` seconds.
inline double MeanLevel(const std::vector<int16_t>& s, double from, double to) {
    const auto a = static_cast<size_t>(std::max(0.0, from) * 44100) * 2;
    const auto b = std::min(static_cast<size_t>(to * 44100) * 2, s.size());
    double sum = 0;
    for (size_t i = a; i < b; i += 2) sum += std::abs(static_cast<double>(s[i]));
    return b > a ? sum / static_cast<double>((b - a) / 2) : 0;
}

}  // namespace reefbite::testing
